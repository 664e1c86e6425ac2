#pragma once

#include "platform/base/Device.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SdlFonts;

// The desktop device. It answers like the editor (the game components treat
// the desktop build as their development platform), takes the language and
// country from the OS locale and opens links in the browser. Quit is the
// base class's request, which the frame loop watches.
//
// A share makes the picture itself: on the desktop it goes into the data
// folder's shares/ and the text onto the clipboard; on the page the
// browser's share sheet offers both (the text alone where it cannot share
// files, the clipboard where it has no sheet).
class SdlDevice : public Device {
public:
    SdlDevice();
    ~SdlDevice() override;

    // The player's data folder; shared pictures are kept in its shares/.
    std::string dataFolder;

    // Language and country from SDL's preferred locales, then the POSIX
    // locale variables (LC_ALL, LC_MESSAGES, LANG). Fields stay at their
    // defaults when the system says nothing.
    void ReadSystemLocale();

    void OpenURL(const std::string& url) override;
    void SetNeverSleep(bool neverSleep) override;

    // How the platform buzzes, where it can: the page sets it when its
    // browser has the Vibration API. Without it the device cannot vibrate.
    std::function<void(const std::vector<int>&)> vibrator;
    bool CanVibrate() const override { return static_cast<bool>(vibrator); }
    void Vibrate(const std::vector<int>& pattern) override
    {
        if (vibrator)
            vibrator(pattern);
    }
    ShareOutcome Share(const SharePicture& picture, const std::string& text) override;

private:
    // The faces the picture's words are drawn with, opened at the first share.
    std::unique_ptr<SdlFonts> m_fonts;
};
