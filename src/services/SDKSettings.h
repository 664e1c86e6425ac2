#pragma once

#include "services/SDKPlatformSettings.h"

#include <string>
#include <vector>

// The identifiers the advertising and game-services adapters hand to their
// SDKs, and their logging switch, from the shipped settings record
// "SDKSettings". Read-only: the adapters fetch it when they need it.
//
// NOTE: the key and the ids are configuration, never diagnostics. Nothing
// that reads this record writes them to the log.
class SDKSettings {
public:
    static constexpr const char* SETTINGS_NAME = "SDKSettings";

    // The shipped record. A missing or unreadable record is logged and
    // answered with an empty one (logging off, no key, no units), so the
    // adapters start with nothing to load instead of failing.
    static SDKSettings Fetch();

    bool isEnableLog() const { return m_isEnableLog; }
    bool isTestAds() const { return m_isTestAds; }
    const std::string& mediationSdkKey() const { return m_mediationSdkKey; }
    const SDKPlatformSettings& nativeAdAppID() const { return m_nativeAdAppID; }
    const std::vector<SDKPlatformSettings>& nativeAdUnitID() const { return m_nativeAdUnitID; }
    const std::vector<SDKPlatformSettings>& bannerUnitID() const { return m_bannerUnitID; }
    const std::vector<SDKPlatformSettings>& interstitialUnitID() const { return m_interstitialUnitID; }
    const std::vector<SDKPlatformSettings>& rewardUnitID() const { return m_rewardUnitID; }

    friend void from_json(const Json& json, SDKSettings& settings);

private:
    bool m_isEnableLog = false;
    bool m_isTestAds = false;
    std::string m_mediationSdkKey;
    SDKPlatformSettings m_nativeAdAppID;
    std::vector<SDKPlatformSettings> m_nativeAdUnitID;
    std::vector<SDKPlatformSettings> m_bannerUnitID;
    std::vector<SDKPlatformSettings> m_interstitialUnitID;
    std::vector<SDKPlatformSettings> m_rewardUnitID;
};
