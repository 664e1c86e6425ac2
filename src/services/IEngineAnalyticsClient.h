#pragma once

#include <map>
#include <string>
#include <variant>

// The engine's analytics service, by the role the game uses.
class IEngineAnalyticsClient {
public:
    using Value = std::variant<long long, std::string>;
    using Parameters = std::map<std::string, Value>;

    virtual ~IEngineAnalyticsClient() = default;

    // Sends one named custom event with a dictionary of values.
    virtual void CustomEvent(const std::string& name, const Parameters& parameters) = 0;
};
