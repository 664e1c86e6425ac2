#include "platform/sdl/SdlDevice.h"

#include "platform/base/Log.h"
#include "platform/sdl/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>

SdlDevice::SdlDevice() { platform = RuntimePlatform::Editor; }

void SdlDevice::ReadSystemLocale()
{
    SystemLocale::Locale language;
    SystemLocale::Locale country;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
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
    if (!language.language.empty()) {
        languageCode = language.language;
        systemLanguage = SystemLocale::LanguageOf(language);
    }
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
