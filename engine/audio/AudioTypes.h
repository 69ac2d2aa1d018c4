#pragma once
// Small types shared by the sound toolkit: categories, clips and instance handles.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::audio {

// Every clip plays in one category; each category has its own volume.
enum class Category : std::uint8_t { Sound = 0, Music = 1 };
inline constexpr int kCategoryCount = 2;

// "Sound" or "Music", letter for letter.
std::string_view CategoryName(Category category);
std::optional<Category> ParseCategory(std::string_view name);

// Mono float samples at the backend's rate, ready to mix. Immutable once registered, so the mixing
// thread may read it while the main thread keeps its own reference.
struct Clip {
    int sampleRate = 44100;
    std::vector<float> samples;
    bool loops = false;   // the default when Play is not told otherwise

    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

// One playing instance. Id 0 is never handed out, so a default handle is invalid.
struct Handle {
    std::uint32_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(Handle, Handle) = default;
};

}  // namespace engine::audio
