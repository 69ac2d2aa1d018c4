#pragma once
// An RGBA picture with its top row first: what a screenshot reads back, and what tests inspect.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    bool Empty() const { return width <= 0 || height <= 0; }
    // (0, 0) is the top-left corner; outside the picture gives a transparent black pixel.
    Pixel At(int x, int y) const;
};

// Writes a PNG, replacing the file through a temporary so a reader never sees half a picture.
bool WritePng(const Image& image, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
