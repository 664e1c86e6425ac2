/*
 * Fills one table of SDL_mixer functions and hands out a pointer to it. Which Load is built
 * depends on BP_MIXER_LOADED_AT_RUN_TIME: one opens the shared library and looks each function up
 * by name, the other takes the addresses of the linked functions. Get runs Load on its first call
 * and keeps the outcome, good or bad, in a static, so a failed load is not tried again and later
 * calls report the same error.
 */
#include "platform/sdl/SdlMixer.h"

#if defined(BP_MIXER_LOADED_AT_RUN_TIME)
#include <dlfcn.h>
#endif

namespace {

struct Loaded {
    SdlMixer mixer {};
    bool ok = false;
    std::string error;
};

#if defined(BP_MIXER_LOADED_AT_RUN_TIME)

// SDL_mixer 2's name on every Linux system, whichever version.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// The pointer type is deduced from the table's field, so the cast follows the signature declared
// there. A name that is not found is added to `missing` instead of ending the search, so one error
// lists them all, as in "Mix_Pause, Mix_Resume".
template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& missing)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        missing += (missing.empty() ? "" : ", ") + std::string(name);
    return function != nullptr;
}

Loaded Load()
{
    Loaded loaded;
    // Kept for the life of the process: the device may close as late as
    // the exit.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        loaded.error = std::string("cannot load ") + kLibrary + (why ? std::string(": ") + why : std::string());
        return loaded;
    }
    SdlMixer& m = loaded.mixer;
    std::string missing;
    Find(library, "Mix_Init", m.Init, missing);
    Find(library, "Mix_Quit", m.Quit, missing);
    Find(library, "Mix_OpenAudio", m.OpenAudio, missing);
    Find(library, "Mix_CloseAudio", m.CloseAudio, missing);
    Find(library, "Mix_AllocateChannels", m.AllocateChannels, missing);
    Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, missing);
    Find(library, "Mix_FreeChunk", m.FreeChunk, missing);
    Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, missing);
    Find(library, "Mix_HaltChannel", m.HaltChannel, missing);
    Find(library, "Mix_Volume", m.Volume, missing);
    Find(library, "Mix_Playing", m.Playing, missing);
    Find(library, "Mix_Paused", m.Paused, missing);
    Find(library, "Mix_Pause", m.Pause, missing);
    Find(library, "Mix_Resume", m.Resume, missing);
    Find(library, "Mix_LoadMUS_RW", m.LoadMUS_RW, missing);
    Find(library, "Mix_FreeMusic", m.FreeMusic, missing);
    Find(library, "Mix_PlayMusic", m.PlayMusic, missing);
    Find(library, "Mix_HaltMusic", m.HaltMusic, missing);
    Find(library, "Mix_VolumeMusic", m.VolumeMusic, missing);
    Find(library, "Mix_PlayingMusic", m.PlayingMusic, missing);
    Find(library, "Mix_PausedMusic", m.PausedMusic, missing);
    Find(library, "Mix_PauseMusic", m.PauseMusic, missing);
    Find(library, "Mix_ResumeMusic", m.ResumeMusic, missing);
    // All or nothing: callers use the entries without testing each for null, so a single absent
    // function refuses the table.
    if (!missing.empty()) {
        loaded.error = std::string(kLibrary) + " lacks " + missing;
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

#else

Loaded Load()
{
    Loaded loaded;
    // Filled by position, so the order must follow the fields of SdlMixer. Neighbours such as
    // Pause and Resume share a signature, and swapping them would still compile.
    loaded.mixer = SdlMixer { &Mix_Init, &Mix_Quit, &Mix_OpenAudio, &Mix_CloseAudio, &Mix_AllocateChannels,
        &Mix_LoadWAV_RW, &Mix_FreeChunk, &Mix_PlayChannelTimed, &Mix_HaltChannel, &Mix_Volume, &Mix_Playing,
        &Mix_Paused, &Mix_Pause, &Mix_Resume, &Mix_LoadMUS_RW, &Mix_FreeMusic, &Mix_PlayMusic, &Mix_HaltMusic,
        &Mix_VolumeMusic, &Mix_PlayingMusic, &Mix_PausedMusic, &Mix_PauseMusic, &Mix_ResumeMusic };
    loaded.ok = true;
    return loaded;
}

#endif

} // namespace

const SdlMixer* SdlMixer::Get(std::string& error)
{
    // A local static is initialised once even when threads arrive together: the others wait here
    // until Load returns.
    static const Loaded loaded = Load();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.mixer;
}
