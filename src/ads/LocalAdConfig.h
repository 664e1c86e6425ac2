#pragma once

#include <optional>
#include <string_view>

// How the local ad network of the desktop build behaves, from the shipped
// settings "Settings/LocalAdNetwork" and the command line's choice
// (LocalServiceOverrides::adFill), which wins.
struct LocalAdConfig {
    enum class Fill {
        Fill,   // every load fills and every ad shows
        NoFill, // every load answers "no fill", so the units keep retrying
        Fail,   // loads fill but interstitials and rewarded ads fail to display
    };

    static constexpr const char* SETTINGS_NAME = "LocalAdNetwork";

    Fill fill = Fill::Fill;
    // Real seconds from a load request to its answer.
    float loadDelaySeconds = 1.5f;
    // An interstitial can be closed after this many seconds.
    float interstitialCloseAfterSeconds = 3.0f;
    // A rewarded ad pays only once it has been watched this long.
    float rewardSeconds = 10.0f;

    // "fill", "nofill" or "fail"; nullopt for anything else.
    static std::optional<Fill> ParseFill(std::string_view text);
    static const char* Name(Fill fill);
    // The settings with the command line's choice applied; a missing or
    // odd setting keeps its default (logged).
    static LocalAdConfig Load();
};
