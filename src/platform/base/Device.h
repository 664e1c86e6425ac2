#pragma once

#include "platform/base/SystemLanguage.h"

#include <functional>
#include <string>
#include <vector>

// A result worth showing: a picture of the final board with the score and
// the game's name, composed by the backend.
struct SharePicture {
    // The game's name, drawn as its logo picture (a sprite's file) and, for
    // a reader of the picture's text, as words.
    std::string logoFile;
    std::string title;
    // The score line under the board ("New best: 12,345").
    std::string caption;
    int columns = 0;
    int rows = 0;
    // Row by row from the top: each cell's tile picture file, "" when empty.
    std::vector<std::string> cells;
    // A short name for the file the picture is kept in ("best-12345").
    std::string name;
};

// What became of a share, for the popup to say.
struct ShareOutcome {
    enum class Kind {
        Failed,   // nothing was shared; `detail` says why
        Saved,    // the picture is in a file (`detail`), the text on the clipboard
        Sheet,    // the device's share sheet offers the picture and the text
        TextOnly, // the share sheet offers the text alone (no files there)
        Copied,   // no share sheet: the text is on the clipboard
    };
    Kind kind = Kind::Failed;
    std::string detail;
};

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
    // Whether the device can buzz (a phone's browser with the Vibration
    // API; not the desktop, not a browser without it).
    virtual bool CanVibrate() const { return canVibrate; }
    // Buzzes in a pattern: on, off, on, ... in milliseconds. Silently
    // nothing where the device cannot.
    virtual void Vibrate(const std::vector<int>& pattern)
    {
        if (canVibrate)
            vibrations.push_back(pattern);
    }
    // Offers a picture and a line of text to the player's other apps. The
    // headless device records the request and answers `shareAnswer`.
    virtual ShareOutcome Share(const SharePicture& picture, const std::string& text)
    {
        shares.push_back({ picture, text });
        return shareAnswer;
    }

    std::vector<std::string> openedLinks;
    bool quitRequested = false;
    bool screenNeverSleeps = false;
    bool multiTouchEnabled = true;
    bool canVibrate = false;
    std::vector<std::vector<int>> vibrations;
    struct ShareRequest {
        SharePicture picture;
        std::string text;
    };
    std::vector<ShareRequest> shares;
    ShareOutcome shareAnswer { ShareOutcome::Kind::Saved, "shares/best.png" };
};
