#pragma once

#include <string>

// The app-analytics back-end's client, by the role the game uses.
class IAppAnalyticsClient {
public:
    // The client's predefined event for the application being opened.
    static constexpr const char* EVENT_APP_OPEN = "app_open";

    virtual ~IAppAnalyticsClient() = default;

    // Logs one event by name, without parameters.
    virtual void LogEvent(const std::string& name) = 0;
};
