#pragma once

#include <string>

// The event-tracker back-end's client, by the role the game uses.
class IEventTrackerClient {
public:
    virtual ~IEventTrackerClient() = default;

    // Starts the client; events sent before are the client's to drop.
    virtual void Initialize() = 0;
    // Sends one design event named by a colon-separated id ("AD:Loaded:BANNER:local").
    virtual void AddDesignEvent(const std::string& eventId) = 0;
};
