#pragma once

#include "platform/base/SystemLanguage.h"

#include <string>
#include <vector>

// What the game asks of the device. This base class is the headless device:
// it answers with its settable fields and records links and quit requests,
// which is what tests assert on. A backend overrides what it does for real.
class Device {
public:
    virtual ~Device() = default;

    static Device& Current();

    RuntimePlatform platform = RuntimePlatform::Editor;
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string countryCode = "US";  // ISO 3166-1 alpha-2, upper case
    std::string languageCode = "en"; // ISO 639-1, lower case

    virtual void OpenURL(const std::string& url) { openedLinks.push_back(url); }
    virtual void Quit() { quitRequested = true; }
    virtual void SetNeverSleep(bool neverSleep) { screenNeverSleeps = neverSleep; }
    virtual void SetMultiTouch(bool enabled) { multiTouchEnabled = enabled; }

    std::vector<std::string> openedLinks;
    bool quitRequested = false;
    bool screenNeverSleeps = false;
    bool multiTouchEnabled = true;
};
