#pragma once

#include <string>

// A picture asset. The engine knows its path and pixel size; a backend
// uploads the pixels when it first draws it and keeps its texture in
// `backendData`.
struct Sprite {
    std::string path;   // resource path, e.g. "Sprites/Tiles/tile_a_0"
    std::string file;   // file on disk
    int width = 0;
    int height = 0;
    mutable void* backendData = nullptr;
};
