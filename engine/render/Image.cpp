/*
 * Reads single pixels from a tightly packed RGBA picture and saves one as PNG, refusing a picture
 * whose buffer size does not match its dimensions.
 */
#include "engine/render/Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <system_error>

namespace engine {

Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool WritePng(const Image& image, const std::filesystem::path& path, std::string* error) {
    if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    std::filesystem::path temp = path;
    temp += ".part";
    if (!stbi_write_png(temp.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "cannot write " + temp.string();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // This reuses ec, so a failed clean-up goes unreported and the caller hears about the
        // rename.
        std::filesystem::remove(temp, ec);
        if (error) *error = "cannot replace " + path.string();
        return false;
    }
    return true;
}

}  // namespace engine
