#pragma once

#include "platform/base/Resources.h"
#include "services/TempFolder.h"

#include <string>

// Asset roots for a test: a temporary folder with its own settings records
// first, then the shipped and the generated assets.
class AdSettingsFolder {
public:
    static constexpr const char* KEY = "SECRET-KEY-1234";

    AdSettingsFolder()
        : m_folder("bp_ads_settings")
    {
        Resources::SetRoots({ m_folder.Path().string(), BP_ASSETS_DIR, BP_BUILD_ASSETS_DIR });
    }

    // Distinctive ids per kind and platform, so a test can look for them in the log.
    void WriteSdkSettings(bool isEnableLog) const
    {
        m_folder.Write("Settings/SDKSettings.json", std::string(R"({
  "isEnableLog": )") + (isEnableLog ? "true" : "false") + R"(,
  "isTestAds": true,
  "mediationSdkKey": ")" + KEY + R"(",
  "nativeAdAppID": { "ID_iOS": "app-ios-77", "ID_AOS": "app-aos-77" },
  "nativeAdUnitID": [ { "ID_iOS": "native-ios-77", "ID_AOS": "native-aos-77" } ],
  "bannerUnitID": [ { "ID_iOS": "banner-ios-77", "ID_AOS": "banner-aos-77" } ],
  "interstitialUnitID": [ { "ID_iOS": "inter-ios-77", "ID_AOS": "inter-aos-77" } ],
  "rewardUnitID": [ { "ID_iOS": "reward-ios-77", "ID_AOS": "reward-aos-77" } ]
})");
    }

    void Write(const std::string& relative, const std::string& text) const { m_folder.Write(relative, text); }

private:
    TempFolder m_folder;
};
