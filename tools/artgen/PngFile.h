#pragma once

#include "Image.h"

#include <optional>
#include <string>

namespace art {

// Writes and reads 8-bit RGBA PNG files with straight alpha.
class PngFile {
public:
    // False (with a message on stderr) when the file cannot be written.
    // `fast` trades file size for speed (for large previews).
    static bool Write(const std::string& file, const Image& image, bool fast = false);
    static std::optional<Image> Read(const std::string& file);
};

} // namespace art
