/*
 * Settles the behaviour of the desktop build's ads by layering three sources: the defaults in the
 * struct, then the settings file, then the command line. Load runs the layers in that order, and a
 * value that fails its check is logged and leaves the layer below in place. The file-local helpers
 * write through a reference only after their check has passed.
 */
#include "ads/LocalAdConfig.h"

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Resources.h"
#include "services/LocalServiceOverrides.h"

#include <string>

std::optional<LocalAdConfig::Fill> LocalAdConfig::ParseFill(std::string_view text)
{
    // The match is exact and case-sensitive, so "Fill" gives nullopt.
    if (text == "fill")
        return Fill::Fill;
    if (text == "nofill")
        return Fill::NoFill;
    if (text == "fail")
        return Fill::Fail;
    return std::nullopt;
}

const char* LocalAdConfig::Name(Fill fill)
{
    switch (fill) {
    case Fill::Fill: return "fill";
    case Fill::NoFill: return "nofill";
    case Fill::Fail: return "fail";
    }
    return "fill";
}

namespace {

void ReadSeconds(const Json& json, const char* key, float& out)
{
    float value = out;
    JsonUtil::ReadField(json, key, value);
    // A negative or absurd delay would make the network answer at once or never.
    if (!(value >= 0.0f && value <= 600.0f)) {
        // The negated test also catches NaN, which compares false with both bounds. 0 and 600
        // themselves are accepted.
        Log::Error(std::string("LocalAdNetwork: setting ") + key + " is out of range; keeping " + std::to_string(out));
        return;
    }
    out = value;
}

void ApplyFill(const std::string& text, LocalAdConfig::Fill& out, const char* source)
{
    if (auto fill = LocalAdConfig::ParseFill(text))
        out = *fill;
    else
        Log::Error(std::string("LocalAdNetwork: ") + source + " fill \"" + text + "\" is not fill, nofill or fail; keeping "
            + LocalAdConfig::Name(out));
}

} // namespace

LocalAdConfig LocalAdConfig::Load()
{
    LocalAdConfig config;
    if (const std::optional<Json> json = Resources::LoadSettings(SETTINGS_NAME); json && json->is_object()) {
        std::string fill;
        JsonUtil::ReadField(*json, "fill", fill);
        // An empty text counts as not set, so it isn't reported as a bad value.
        if (!fill.empty())
            ApplyFill(fill, config.fill, "setting");
        ReadSeconds(*json, "loadDelaySeconds", config.loadDelaySeconds);
        ReadSeconds(*json, "interstitialCloseAfterSeconds", config.interstitialCloseAfterSeconds);
        ReadSeconds(*json, "rewardSeconds", config.rewardSeconds);
    } else {
        Log::Info("LocalAdNetwork: no Settings/LocalAdNetwork; using the built-in behaviour");
    }
    // Applied last so that it wins; an unknown word here keeps what the settings file chose.
    if (const auto& fill = LocalServiceOverrides::Instance().adFill)
        ApplyFill(*fill, config.fill, "command-line");
    return config;
}
