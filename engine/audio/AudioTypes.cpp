/*
 * Converts between a category and its exact, case-sensitive name; parsing any other text gives
 * nothing.
 */
#include "engine/audio/AudioTypes.h"

namespace engine::audio {

std::string_view CategoryName(Category category) {
    return category == Category::Music ? "Music" : "Sound";
}

std::optional<Category> ParseCategory(std::string_view name) {
    if (name == "Sound") return Category::Sound;
    if (name == "Music") return Category::Music;
    return std::nullopt;
}

}  // namespace engine::audio
