#pragma once

#include "Sound.h"

#include <optional>
#include <string>

namespace art {

// 16-bit PCM WAV files at 44100 Hz.
class WavFile {
public:
    // Samples beyond full scale are clamped; quantisation uses a fixed
    // triangular dither so that quiet tails stay smooth and files repeat
    // byte for byte.
    static bool Write(const std::string& file, const Sound& sound);
    // Reads back what Write writes (and any 16-bit PCM file); nullopt when
    // the file is missing or not in that format. `rate` receives its sample rate.
    static std::optional<Sound> Read(const std::string& file, int* rate = nullptr);
};

} // namespace art
