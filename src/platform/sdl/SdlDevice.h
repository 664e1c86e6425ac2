#pragma once

#include "platform/base/Device.h"

// The desktop device. It answers like the editor (the game components treat
// the desktop build as their development platform), takes the language and
// country from the OS locale and opens links in the browser. Quit is the
// base class's request, which the frame loop watches.
class SdlDevice : public Device {
public:
    SdlDevice();

    // Language and country from SDL's preferred locales, then the POSIX
    // locale variables (LC_ALL, LC_MESSAGES, LANG). Fields stay at their
    // defaults when the system says nothing.
    void ReadSystemLocale();

    void OpenURL(const std::string& url) override;
    void SetNeverSleep(bool neverSleep) override;
};
