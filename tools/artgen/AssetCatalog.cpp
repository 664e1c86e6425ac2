/*
 * Gathers generated pictures and sounds in memory and writes them out as PNG and WAV files with a
 * JSON manifest. An asset's path is its key: it must be unique within its kind, and it gives both
 * the file name under the root and the manifest entry. Nothing reaches the disk before WriteAll,
 * which encodes the files in parallel and waits for them all before it returns.
 */
#include "AssetCatalog.h"

#include "PngFile.h"
#include "WavFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <stdexcept>

namespace art {

namespace fs = std::filesystem;

void AssetCatalog::AddSprite(std::string path, Image image, std::string note, int slice)
{
    // The check has to come before the moves below, which empty the path. Two sprites with one
    // path would write to the same file.
    if (FindSprite(path)) throw std::logic_error("sprite made twice: " + path);
    m_sprites.push_back({ std::move(path), std::move(image), std::move(note), slice });
}

void AssetCatalog::AddSound(std::string path, Sound sound, std::string note, bool loop)
{
    for (const SoundAsset& s : m_sounds)
        if (s.path == path) throw std::logic_error("sound made twice: " + path);
    m_sounds.push_back({ std::move(path), std::move(sound), loop, std::move(note) });
}

// Goes through the checked Add methods, so a path present in both catalogues throws partway, with
// the earlier assets already moved. The final clears drop the moved-from shells.
void AssetCatalog::Append(AssetCatalog&& other)
{
    for (SpriteAsset& s : other.m_sprites) AddSprite(std::move(s.path), std::move(s.image), std::move(s.note), s.slice);
    for (SoundAsset& s : other.m_sounds) AddSound(std::move(s.path), std::move(s.sound), std::move(s.note), s.loop);
    other.m_sprites.clear();
    other.m_sounds.clear();
}

const SpriteAsset* AssetCatalog::FindSprite(const std::string& path) const
{
    for (const SpriteAsset& s : m_sprites)
        if (s.path == path) return &s;
    return nullptr;
}

bool AssetCatalog::WriteAll(const std::string& root) const
{
    std::error_code ec;
    fs::remove_all(fs::path(root) / "Sprites", ec);
    fs::remove_all(fs::path(root) / "Sounds", ec);
    bool ok = true;
    nlohmann::ordered_json manifest;
    manifest["sprites"] = nlohmann::ordered_json::array();
    manifest["sounds"] = nlohmann::ordered_json::array();
    // Files are encoded side by side; the manifest keeps the catalogue's order.
    std::vector<std::future<bool>> writes;
    for (const SpriteAsset& s : m_sprites) {
        fs::path file = fs::path(root) / (s.path + ".png");
        fs::create_directories(file.parent_path());
        // The task holds a reference to the asset, so m_sprites must not change until its future
        // is done; the path is a loop local and is copied. The folder is made before the task
        // starts, as the writer may run at once.
        writes.push_back(std::async(std::launch::async, [file, &s] { return PngFile::Write(file.string(), s.image); }));
        nlohmann::ordered_json entry { { "path", s.path }, { "width", s.image.Width() }, { "height", s.image.Height() } };
        if (s.slice > 0) entry["slice"] = s.slice;
        if (!s.note.empty()) entry["note"] = s.note;
        manifest["sprites"].push_back(entry);
    }
    for (const SoundAsset& s : m_sounds) {
        fs::path file = fs::path(root) / (s.path + ".wav");
        fs::create_directories(file.parent_path());
        writes.push_back(std::async(std::launch::async, [file, &s] { return WavFile::Write(file.string(), s.sound); }));
        // Seconds are rounded to milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
        nlohmann::ordered_json entry { { "path", s.path }, { "seconds", std::round(s.sound.Seconds() * 1000.0) / 1000.0 },
            { "channels", s.sound.channels }, { "loop", s.loop } };
        if (!s.note.empty()) entry["note"] = s.note;
        manifest["sounds"].push_back(entry);
    }
    // get() stands left of the && so that each write is still waited for after one has failed.
    for (auto& w : writes) ok = w.get() && ok;
    std::ofstream out(fs::path(root) / "manifest.json");
    out << manifest.dump(2) << '\n';
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s/manifest.json\n", root.c_str());
        ok = false;
    }
    return ok;
}

} // namespace art
