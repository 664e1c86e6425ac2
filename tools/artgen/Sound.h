#pragma once

#include <cstddef>
#include <vector>

namespace art {

inline constexpr int kSampleRate = 44100;

// A sound in floating point, interleaved when it has two channels; full
// scale is 1.0.
struct Sound {
    int channels = 1;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

} // namespace art
