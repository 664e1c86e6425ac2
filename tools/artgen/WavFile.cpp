/*
 * Converts sounds to and from 16-bit PCM WAV bytes held wholly in memory. Write builds a fixed
 * 44-byte header and the dithered samples, then saves them in one go; Read walks the chunks until
 * it meets the sample data. Both use the little-endian helpers, so the result does not depend on
 * the machine's byte order.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace art {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

// The top byte is widened to unsigned before the shift, since shifting it as an int could run into
// the sign bit.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

bool WavFile::Write(const std::string& file, const Sound& sound)
{
    uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), { 'R', 'I', 'F', 'F' });
    // The RIFF size leaves out its own 8-byte tag and size field: 44 - 8 = 36 plus the samples.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<uint16_t>(sound.channels));
    Put32(out, kSampleRate);
    Put32(out, static_cast<uint32_t>(kSampleRate * sound.channels * 2));
    Put16(out, static_cast<uint16_t>(sound.channels * 2));
    Put16(out, 16);
    out.insert(out.end(), { 'd', 'a', 't', 'a' });
    Put32(out, dataBytes);
    // The seed restarts on each call, so no state carries over from one file to the next.
    uint32_t seed = 0x1234567u;
    auto noise = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        // Keeping the top 24 bits lets a float hold the value exactly, so the result stays below
        // 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (float s : sound.samples) {
        float dither = noise() - noise();
        float v = std::round(s * 32767.0f + dither);
        // Clamping must come before the cast, as a float outside the int16 range has no defined
        // conversion. A sample of 1.0 with dither 0.6 rounds to 32768 and becomes 32767.
        int16_t q = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
        Put16(out, static_cast<uint16_t>(q));
    }
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open ends up here as well, because the stream is then already in a failed state.
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

std::optional<Sound> WavFile::Read(const std::string& file, int* rate)
{
    std::ifstream f(file, std::ios::binary);
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int channels = 0, bits = 0, format = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        uint32_t size = Get32(&bytes[pos + 4]);
        const uint8_t* body = &bytes[pos + 8];
        // A chunk claiming more bytes than remain rejects the whole file, which keeps the reads
        // below inside the buffer.
        if (pos + 8 + size > bytes.size()) return std::nullopt;
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
            format = Get16(body);
            channels = Get16(body + 2);
            // The rate is stored as soon as the format chunk is seen, so it may be set even when
            // the result is nullopt. Samples are not resampled to kSampleRate.
            if (rate) *rate = static_cast<int>(Get32(body + 4));
            bits = Get16(body + 14);
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            // Format fields still at zero fail here, so a data chunk ahead of the format chunk is
            // refused.
            if (format != 1 || bits != 16 || channels < 1) return std::nullopt;
            Sound s;
            s.channels = channels;
            s.samples.resize(size / 2);
            for (size_t i = 0; i < s.samples.size(); ++i)
                s.samples[i] = static_cast<int16_t>(Get16(body + 2 * i)) / 32768.0f;
            return s;
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace art
