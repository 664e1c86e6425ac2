/*
 * Converts between the in-memory Image and PNG files through libpng's simplified png_image API,
 * using tightly packed 8-bit RGBA rows in both directions.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace art {

bool PngFile::Write(const std::string& file, const Image& image, bool fast)
{
    std::vector<uint8_t> rgba = image.ToRgba8();
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = PNG_FORMAT_RGBA;
    if (fast) png.flags |= PNG_IMAGE_FLAG_FAST;
    // Row stride 0 tells libpng that the rows follow each other without padding.
    if (!png_image_write_to_file(&png, file.c_str(), 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", file.c_str(), png.message);
        return false;
    }
    return true;
}

std::optional<Image> PngFile::Read(const std::string& file)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return std::nullopt;
    // Must be set between the two read calls: libpng converts the file to this layout, and
    // PNG_IMAGE_SIZE depends on it, so 2 by 3 pixels need 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return Image::FromRgba8(static_cast<int>(png.width), static_cast<int>(png.height), rgba);
}

} // namespace art
