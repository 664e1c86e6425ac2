/*
 * Lets tests see what reaches the three analytics services. RecordAnalytics makes one record,
 * gives each client a share of it and moves the clients into ServiceClients; from then on an event
 * sent to any of them becomes a line in the record the test got back. One common list also shows
 * the order of events across services.
 */
#pragma once

#include "services/IAppAnalyticsClient.h"
#include "services/IEngineAnalyticsClient.h"
#include "services/IEventTrackerClient.h"
#include "services/ServiceClients.h"

#include <memory>
#include <string>
#include <vector>

// Analytics clients that write what they are sent into one shared list, in
// arrival order, as "client|event" lines the tests compare with text.
struct AnalyticsRecord {
    std::vector<std::string> lines;
};

class RecordingEventTracker : public IEventTrackerClient {
public:
    explicit RecordingEventTracker(std::shared_ptr<AnalyticsRecord> record)
        : m_record(std::move(record))
    {
    }
    void Initialize() override { m_record->lines.push_back("tracker|init"); }
    void AddDesignEvent(const std::string& eventId) override { m_record->lines.push_back("tracker|" + eventId); }

private:
    std::shared_ptr<AnalyticsRecord> m_record;
};

class RecordingEngineAnalytics : public IEngineAnalyticsClient {
public:
    explicit RecordingEngineAnalytics(std::shared_ptr<AnalyticsRecord> record)
        : m_record(std::move(record))
    {
    }
    // "engine|Name|key=value,..." with text values quoted.
    void CustomEvent(const std::string& name, const Parameters& parameters) override
    {
        // An event Start with level 3 and mode classic, iterated in that order, gives
        // engine|Start|level=3,mode="classic". Without parameters the line still ends in the
        // second bar. Quotes inside a text value are not escaped.
        std::string line = "engine|" + name + "|";
        bool first = true;
        for (const auto& [key, value] : parameters) {
            // The comma goes in front of every pair but the first, so no line ends in one.
            line += (first ? "" : ",") + key + "=";
            if (const long long* n = std::get_if<long long>(&value))
                line += std::to_string(*n);
            else
                line += "\"" + std::get<std::string>(value) + "\"";
            first = false;
        }
        m_record->lines.push_back(line);
    }

private:
    std::shared_ptr<AnalyticsRecord> m_record;
};

class RecordingAppAnalytics : public IAppAnalyticsClient {
public:
    explicit RecordingAppAnalytics(std::shared_ptr<AnalyticsRecord> record)
        : m_record(std::move(record))
    {
    }
    void LogEvent(const std::string& name) override { m_record->lines.push_back("app|" + name); }

private:
    std::shared_ptr<AnalyticsRecord> m_record;
};

// Installs the three recording clients and answers their shared record.
inline std::shared_ptr<AnalyticsRecord> RecordAnalytics()
{
    // Shared ownership keeps the lines readable after the clients are gone, and the clients can
    // still write after the test drops its pointer.
    auto record = std::make_shared<AnalyticsRecord>();
    ServiceClients& clients = ServiceClients::Instance();
    clients.SetEventTracker(std::make_unique<RecordingEventTracker>(record));
    clients.SetEngineAnalytics(std::make_unique<RecordingEngineAnalytics>(record));
    clients.SetAppAnalytics(std::make_unique<RecordingAppAnalytics>(record));
    return record;
}
