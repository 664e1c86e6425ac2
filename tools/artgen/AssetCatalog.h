#pragma once

#include "Image.h"
#include "Sound.h"

#include <string>
#include <vector>

namespace art {

// A sprite with its resource path ("Sprites/UI/button_play", no extension).
struct SpriteAsset {
    std::string path;
    Image image;
    std::string note;      // what the sprite is for, shown in the manifest
    int slice = 0;         // border width for nine-slice scaling, 0 when fixed-size
};

struct SoundAsset {
    std::string path;      // "Sounds/Effects/block_put"
    Sound sound;
    bool loop = false;     // made to repeat seamlessly
    std::string note;
};

// Everything the generator makes, kept until it is written out together
// with the manifest.
class AssetCatalog {
public:
    void AddSprite(std::string path, Image image, std::string note = {}, int slice = 0);
    void AddSound(std::string path, Sound sound, std::string note = {}, bool loop = false);

    // Moves every asset of another catalogue to the end of this one.
    void Append(AssetCatalog&& other);

    const std::vector<SpriteAsset>& Sprites() const { return m_sprites; }
    const std::vector<SoundAsset>& Sounds() const { return m_sounds; }
    const SpriteAsset* FindSprite(const std::string& path) const;

    // Writes every file under `root` (Sprites/ and Sounds/ are emptied first
    // so that renamed assets leave nothing stale) and root/manifest.json.
    // False when any file fails.
    bool WriteAll(const std::string& root) const;

private:
    std::vector<SpriteAsset> m_sprites;
    std::vector<SoundAsset> m_sounds;
};

} // namespace art
