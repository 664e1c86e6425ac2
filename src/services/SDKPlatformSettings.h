#pragma once

#include "platform/base/Json.h"

#include <string>

// One identifier that differs between the two phone platforms.
class SDKPlatformSettings {
public:
    SDKPlatformSettings() = default;
    SDKPlatformSettings(std::string idIOS, std::string idAOS)
        : m_ID_iOS(std::move(idIOS))
        , m_ID_AOS(std::move(idAOS))
    {
    }

    // Used on every platform other than Android (also on desktop).
    const std::string& ID_iOS() const { return m_ID_iOS; }
    const std::string& ID_AOS() const { return m_ID_AOS; }
    // The identifier of the running platform; an empty one is returned as it is.
    const std::string& GetID() const;

    friend void from_json(const Json& json, SDKPlatformSettings& settings);

private:
    std::string m_ID_iOS;
    std::string m_ID_AOS;
};
