#pragma once

#include "platform/base/Json.h"
#include "services/IAppAnalyticsClient.h"
#include "services/IEngineAnalyticsClient.h"
#include "services/IEventTrackerClient.h"

#include <string>

// The analytics clients of the desktop build: each event becomes one JSON
// line appended to "analytics.jsonl" in the data folder, so a developer can
// read exactly what a phone build would have sent.
class LocalAnalyticsFile {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // Adds the time and the client's name and appends the line. Without a
    // data folder the event is dropped; that is said once in the log, and
    // so is a file that cannot be written, until it can be again.
    void Write(const char* client, OrderedJson fields);

private:
    bool m_reportedNoFolder = false;
    bool m_failing = false; // the last line could not be written
};

class LocalEventTrackerClient : public IEventTrackerClient {
public:
    void Initialize() override;
    void AddDesignEvent(const std::string& eventId) override;

private:
    LocalAnalyticsFile m_file;
};

class LocalEngineAnalyticsClient : public IEngineAnalyticsClient {
public:
    void CustomEvent(const std::string& name, const Parameters& parameters) override;

private:
    LocalAnalyticsFile m_file;
};

class LocalAppAnalyticsClient : public IAppAnalyticsClient {
public:
    void LogEvent(const std::string& name) override;

private:
    LocalAnalyticsFile m_file;
};
