/*
 * Turns each analytics call into a JSON object and appends it as one line to a file in the data
 * folder. The three clients only shape their fields; Write does the rest. Each client owns its own
 * LocalAnalyticsFile, so the flags that limit logging are kept per client, while the lines of all
 * three go to the same path.
 */
#include "services/LocalAnalyticsClients.h"

#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "services/DataFiles.h"

void LocalAnalyticsFile::Write(const char* client, OrderedJson fields)
{
    const std::string path = DataFiles::PathOf(FILE_NAME);
    if (path.empty()) {
        if (!m_reportedNoFolder)
            Log::Info(std::string("Analytics: no data folder, the ") + client + " events are not recorded");
        m_reportedNoFolder = true;
        return;
    }
    OrderedJson line;
    // OrderedJson keeps insertion order, so a line reads time, client, then the event's fields; a
    // field with one of those two keys would replace its value.
    line["time"] = Time::UnixNow();
    line["client"] = client;
    for (auto& [key, value] : fields.items())
        line[key] = std::move(value);
    // A folder that cannot be written (read-only, a full disk) is reported
    // once, not at every event; once a line is written again, a later
    // failure is news.
    const bool written = DataFiles::AppendLine(path, line.dump(), !m_failing);
    if (!written && !m_failing)
        Log::Info(std::string("Analytics: the ") + client + " events are not recorded until " + path
            + " can be written again");
    m_failing = !written;
}

void LocalEventTrackerClient::Initialize() { m_file.Write("eventTracker", { { "call", "initialize" } }); }

void LocalEventTrackerClient::AddDesignEvent(const std::string& eventId)
{
    m_file.Write("eventTracker", { { "call", "designEvent" }, { "eventId", eventId } });
}

void LocalEngineAnalyticsClient::CustomEvent(const std::string& name, const Parameters& parameters)
{
    // Starting from an empty object makes an event without parameters write {} instead of null.
    OrderedJson data = OrderedJson::object();
    for (const auto& [key, value] : parameters) {
        if (const long long* number = std::get_if<long long>(&value))
            data[key] = *number;
        else
            data[key] = std::get<std::string>(value);
    }
    m_file.Write("engineAnalytics", { { "call", "customEvent" }, { "name", name }, { "data", std::move(data) } });
}

void LocalAppAnalyticsClient::LogEvent(const std::string& name)
{
    m_file.Write("appAnalytics", { { "call", "logEvent" }, { "name", name } });
}
