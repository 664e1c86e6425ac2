/*
 * Compares the generated assets with the shipped ones, with the generated manifest as the list of
 * what to look for. Pictures must decode to equal pixels, and sounds must have become Ogg Vorbis
 * of the length the manifest gives. The manifest and two fonts must match byte for byte. Sound
 * lengths come from walking the Ogg pages directly, without decoding audio.
 */
#include "PngFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kGenerated = BP_BUILD_ASSETS_DIR;
const fs::path kShipped = BP_SHIPPED_ASSETS_DIR;

json Manifest()
{
    std::ifstream in(kGenerated / "manifest.json");
    // Without a manifest this gives an empty object, so the size assertions in the tests fail with
    // their message instead of parse throwing.
    return in ? json::parse(in) : json::object();
}

std::vector<std::uint8_t> ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Reads `bytes` bytes with the lowest first: 44 AC 00 00 in hex gives 0xAC44, which is 44100. The
// caller must make sure that they lie inside b.
std::uint64_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// The length in seconds of an Ogg Vorbis file, read from its pages: the
// sample rate from the identification header of the first page, the sample
// count from the granule position of the last; nullopt when it is not one.
std::optional<double> OggVorbisSeconds(const std::vector<std::uint8_t>& b)
{
    auto isPage = [&](std::size_t at) {
        // 27 bytes is the fixed part of an Ogg page header; its last byte, at offset 26, counts
        // the entries of the segment table that follows.
        return at + 27 <= b.size() && b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S';
    };
    if (!isPage(0))
        return std::nullopt;
    // The first packet starts after the segment table: with one segment that is 27 + 1 = 28, which
    // puts the sample rate at byte 40.
    const std::size_t packet = 27 + b[26];
    const std::string ident = "\x01vorbis";
    if (packet + 16 > b.size() || std::string(b.begin() + static_cast<long>(packet), b.begin() + static_cast<long>(packet + 7)) != ident)
        return std::nullopt;
    const auto rate = Little(b, packet + 12, 4);
    std::uint64_t samples = 0;
    // Hops from page to page, and each page overwrites the count, so the last one decides. With
    // two segments of 255 and 10 bytes the next page starts 27 + 2 + 265 = 294 bytes further on.
    for (std::size_t at = 0; isPage(at);) {
        samples = Little(b, at + 6, 8);
        std::size_t body = 0;
        for (std::size_t i = 0; i < b[at + 26]; ++i)
            body += b[at + 27 + i];
        at += 27 + b[at + 26] + body;
    }
    if (rate == 0)
        return std::nullopt;
    return static_cast<double>(samples) / static_cast<double>(rate);
}

TEST(ShippedAssets, EveryPictureShipsWithTheSamePixelsAndNoLarger)
{
    const json manifest = Manifest();
    // The const manifest must hold the key before operator[] is used on it below, so this has to
    // be a fatal assertion.
    ASSERT_GT(manifest.value("sprites", json::array()).size(), 100u) << "no manifest in " << kGenerated;
    std::uintmax_t drawn = 0, shipped = 0;
    for (const json& sprite : manifest["sprites"]) {
        const std::string path = sprite.at("path").get<std::string>() + ".png";
        SCOPED_TRACE(path);
        const auto a = art::PngFile::Read((kGenerated / path).string());
        const auto b = art::PngFile::Read((kShipped / path).string());
        // Fatal, because both pictures are dereferenced next.
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->Width(), b->Width());
        ASSERT_EQ(a->Height(), b->Height());
        // Every channel of every pixel, the colours under full transparency
        // included (edge filtering blends them in).
        EXPECT_TRUE(a->ToRgba8() == b->ToRgba8()) << "the squeeze changed pixels";
        const auto before = fs::file_size(kGenerated / path), after = fs::file_size(kShipped / path);
        EXPECT_LE(after, before);
        drawn += before;
        shipped += after;
    }
    // The squeeze does work: the pictures as a whole shrink by a tenth at least.
    EXPECT_LT(shipped, drawn - drawn / 10) << drawn << " bytes drawn, " << shipped << " shipped";
}

TEST(ShippedAssets, EverySoundShipsAsOggVorbisOfTheSameLength)
{
    const json manifest = Manifest();
    ASSERT_GT(manifest.value("sounds", json::array()).size(), 15u) << "no manifest in " << kGenerated;
    for (const json& sound : manifest["sounds"]) {
        const std::string path = sound.at("path").get<std::string>();
        SCOPED_TRACE(path);
        EXPECT_FALSE(fs::exists(kShipped / (path + ".wav"))) << "a WAV would be found before the Ogg";
        const auto bytes = ReadAll(kShipped / (path + ".ogg"));
        const auto seconds = OggVorbisSeconds(bytes);
        ASSERT_TRUE(seconds) << "not Ogg Vorbis";
        // The manifest's length may differ by up to a hundredth of a second.
        EXPECT_NEAR(*seconds, sound.at("seconds").get<double>(), 0.01);
        EXPECT_LT(bytes.size(), fs::file_size(kGenerated / (path + ".wav")) / 3);
    }
}

TEST(ShippedAssets, EverythingElseShipsAsItIs)
{
    for (const char* path : { "manifest.json", "Fonts/NotoSansCJK-Latin-Regular.otf", "Fonts/NotoSansCJK-KR-Bold.otf" }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ReadAll(kShipped / path), ReadAll(kGenerated / path));
    }
}

} // namespace
