/*
 * Answers the game's device requests through SDL: the system's language and country, links, the
 * screen saver and the sharing of a picture. The locale is read when asked for and left in fields
 * of the base class. A share is one pass: the request is recorded, the picture composed on a
 * surface, the surface saved as a PNG, and the result handed to the page or left on disk,
 * depending on the platform compiled for. Failures are logged, and a share also reports them in
 * its outcome.
 */
#include "platform/sdl/SdlDevice.h"

#include "platform/base/Log.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlSharePicture.h"
#include "platform/sdl/SystemLocale.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace {

// Hands the picture and the text to the page's share function (pre.js),
// which chooses between the share sheet and the clipboard.
EM_JS(int, bp_share, (const unsigned char* bytes, int length, const char* text, const char* name), {
    if (!Module.bpShare)
        return 0;
    return Module.bpShare(HEAPU8.slice(bytes, bytes + length), UTF8ToString(text), UTF8ToString(name));
});

} // namespace
#endif

SdlDevice::SdlDevice() { platform = RuntimePlatform::Editor; }

// Language and country are settled separately, each by the first source that names it. With SDL
// giving "en" and then "de" with "AT", the names parsed are "en" and "de_AT", so the language can
// come from the first and the country from the second.
void SdlDevice::ReadSystemLocale()
{
    SystemLocale::Locale language;
    SystemLocale::Locale country;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null; the country may be null in any
        // entry.
        for (const SDL_Locale* l = locales; l->language; ++l) {
            std::string name = l->language;
            if (l->country)
                name += std::string("_") + l->country;
            const SystemLocale::Locale parsed = SystemLocale::Parse(name);
            if (language.language.empty() && !parsed.language.empty())
                language = parsed;
            if (country.country.empty() && !parsed.country.empty())
                country = parsed;
        }
        SDL_free(locales);
    }
    // These fill just what SDL left open, the earlier variable winning. An unset and an empty
    // variable are both passed over.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const SystemLocale::Locale parsed = SystemLocale::Parse(value);
        if (language.language.empty() && !parsed.language.empty())
            language = parsed;
        if (country.country.empty() && !parsed.country.empty())
            country = parsed;
    }
    // The whole locale that named the language is kept, so LanguageOf also sees that entry's own
    // country, not the one found separately.
    if (!language.language.empty()) {
        languageCode = language.language;
        systemLanguage = SystemLocale::LanguageOf(language);
    }
    // A region such as the "419" of "es_419" has three characters and leaves countryCode as it
    // was.
    if (country.country.size() == 2)
        countryCode = country.country;
}

void SdlDevice::OpenURL(const std::string& url)
{
    Device::OpenURL(url);
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Error("Device: cannot open " + url + ": " + SDL_GetError());
}

void SdlDevice::SetNeverSleep(bool neverSleep)
{
    Device::SetNeverSleep(neverSleep);
    if (neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Defined here because the header only declares SdlFonts, and the unique_ptr needs the complete
// type to delete it.
SdlDevice::~SdlDevice() = default;

namespace {

// The text takes 15 characters and a terminator; strftime answers 0 when a result does not fit,
// and "now" stands in.
std::string Stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    return std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) ? text : "now";
}

} // namespace

// The surface from Compose belongs to this function, so every return after it must free it first.
ShareOutcome SdlDevice::Share(const SharePicture& picture, const std::string& text)
{
    // Recorded before anything can fail, so a failed share is listed too.
    shares.push_back({ picture, text });
    if (!m_fonts) {
        m_fonts = std::make_unique<SdlFonts>();
        m_fonts->Load();
    }
    std::string error;
    SDL_Surface* surface = SdlSharePicture::Compose(picture, *m_fonts, error);
    if (!surface) {
        Log::Error("Share: cannot draw the picture: " + error);
        return { ShareOutcome::Kind::Failed, error };
    }
    namespace fs = std::filesystem;
#if defined(__EMSCRIPTEN__)
    // The page's memory file system holds the PNG for the moment it takes
    // to hand its bytes over.
    const std::string file = "/tmp/share.png";
    std::error_code ignored;
    fs::create_directories("/tmp", ignored);
    const bool written = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        Log::Error(std::string("Share: cannot make the picture: ") + IMG_GetError());
        return { ShareOutcome::Kind::Failed, IMG_GetError() };
    }
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this a variable; without them it would declare a function.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file, ignored);
    const int answer = bp_share(bytes.data(), static_cast<int>(bytes.size()), text.c_str(), picture.name.c_str());
    switch (answer) {
    case 1: return { ShareOutcome::Kind::Sheet, "" };
    case 2: return { ShareOutcome::Kind::TextOnly, "" };
    case 3: return { ShareOutcome::Kind::Copied, "" };
    default: return { ShareOutcome::Kind::Failed, "the browser offers no way to share" };
    }
#else
    const fs::path folder = fs::path(dataFolder.empty() ? "." : dataFolder) / "shares";
    std::error_code problem;
    fs::create_directories(folder, problem);
    if (problem) {
        SDL_FreeSurface(surface);
        Log::Error("Share: cannot make " + folder.string() + ": " + problem.message());
        return { ShareOutcome::Kind::Failed, problem.message() };
    }
    // Two shares within a second keep both pictures.
    const std::string base = (picture.name.empty() ? std::string("share") : picture.name) + "-" + Stamp();
    fs::path file = folder / (base + ".png");
    // A taken base.png leads to base-2.png, then base-3.png; base-99.png is the last name tried.
    for (int n = 2; fs::exists(file) && n < 100; ++n)
        file = folder / (base + "-" + std::to_string(n) + ".png");
    const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        Log::Error("Share: cannot write " + file.string() + ": " + IMG_GetError());
        return { ShareOutcome::Kind::Failed, IMG_GetError() };
    }
    // The picture is already on disk, so a clipboard failure is logged and the outcome stays
    // Saved.
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Error(std::string("Share: cannot put the text on the clipboard: ") + SDL_GetError());
    Log::Info("Share: " + file.string());
    return { ShareOutcome::Kind::Saved, file.string() };
#endif
}
