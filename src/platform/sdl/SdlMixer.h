#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

// The SDL_mixer entry points the sound output uses, reached through one
// table. On the desktop the library is loaded when the sound device opens,
// on the audio worker: it brings some twenty libraries of its own (decoders
// and synthesisers for formats the game never ships), which would otherwise
// all load before main() starts, on the way to the first frame. Where the
// game is linked statically (the web page) the table holds the linked
// functions.
struct SdlMixer {
    int (*Init)(int flags);
    void (*Quit)();
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    int (*AllocateChannels)(int channels);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*HaltChannel)(int channel);
    int (*Volume)(int channel, int volume);
    int (*Playing)(int channel);
    int (*Paused)(int channel);
    void (*Pause)(int channel);
    void (*Resume)(int channel);
    // The one music stream, decoded as it plays.
    Mix_Music* (*LoadMUS_RW)(SDL_RWops* source, int freeSource);
    void (*FreeMusic)(Mix_Music* music);
    int (*PlayMusic)(Mix_Music* music, int loops);
    int (*HaltMusic)();
    int (*VolumeMusic)(int volume);
    int (*PlayingMusic)();
    int (*PausedMusic)();
    void (*PauseMusic)();
    void (*ResumeMusic)();

    // The table, loading the library on the first call (from any thread);
    // nullptr, with the reason in `error`, when it cannot be loaded.
    static const SdlMixer* Get(std::string& error);
};
