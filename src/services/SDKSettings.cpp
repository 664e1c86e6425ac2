/*
 * Turns the settings record into an SDKSettings object. Fetch loads the JSON and converts it
 * through from_json, which reads the plain fields and hands each unit list to ReadUnits. A bad
 * list or entry is logged and passed over, so the rest of the record still loads.
 */
#include "services/SDKSettings.h"

#include "platform/base/Log.h"
#include "platform/base/Resources.h"

namespace {

// An array of id pairs; a field of another type is reported by name only.
void ReadUnits(const Json& json, const char* key, std::vector<SDKPlatformSettings>& out)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
        Log::Error(std::string("SDKSettings: ") + key + " is missing or not a list; no unit of that kind is created");
        return;
    }
    // Good entries keep their file order, but a skipped one closes the gap: if the second of three
    // is bad, the third lands at position 1.
    for (const Json& entry : *it) {
        if (!entry.is_object()) {
            Log::Error(std::string("SDKSettings: an entry of ") + key + " is not an id pair and is skipped");
            continue;
        }
        out.push_back(entry.get<SDKPlatformSettings>());
    }
}

} // namespace

SDKSettings SDKSettings::Fetch()
{
    const std::optional<Json> json = Resources::LoadSettings(SETTINGS_NAME);
    if (!json || !json->is_object()) {
        Log::Error("SDKSettings: the settings record Settings/SDKSettings is missing or not an object; "
                   "advertising starts without units and logging stays off");
        // The member defaults in the class make up this empty answer.
        return {};
    }
    return json->get<SDKSettings>();
}

void from_json(const Json& json, SDKSettings& settings)
{
    JsonUtil::ReadField(json, "isEnableLog", settings.m_isEnableLog);
    JsonUtil::ReadField(json, "isTestAds", settings.m_isTestAds);
    JsonUtil::ReadField(json, "mediationSdkKey", settings.m_mediationSdkKey);
    JsonUtil::ReadField(json, "nativeAdAppID", settings.m_nativeAdAppID);
    ReadUnits(json, "nativeAdUnitID", settings.m_nativeAdUnitID);
    ReadUnits(json, "bannerUnitID", settings.m_bannerUnitID);
    ReadUnits(json, "interstitialUnitID", settings.m_interstitialUnitID);
    ReadUnits(json, "rewardUnitID", settings.m_rewardUnitID);
}
