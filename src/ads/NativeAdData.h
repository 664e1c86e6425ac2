#pragma once

#include <string>

struct Sprite;

// The parts of one loaded native ad, as a value the game can keep.
struct NativeAdData {
    bool isEnable = false;
    float getTime = 0.0f; // real seconds since start when it was made
    const Sprite* textureIcon = nullptr;
    const Sprite* textureMain = nullptr; // none when the ad has no image
    const Sprite* textureADChoice = nullptr;
    std::string strHeadline;
    std::string strBody;
    std::string strAction;

    // A cleared record: every part empty.
    static NativeAdData Cleared(bool isEnable) { NativeAdData data; data.isEnable = isEnable; return data; }
    // A loaded ad's parts, stamped with the current real time.
    static NativeAdData FromParts(const Sprite* icon, const Sprite* main, const Sprite* adChoice,
        std::string headline, std::string body, std::string action);
};
