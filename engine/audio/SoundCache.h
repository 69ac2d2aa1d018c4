#pragma once
// Clips synthesised on an earlier start, kept as WAV files in the user's cache folder, one file per
// recipe name (the game keeps a folder of them for each sample rate). A file is used only if it was
// made from the same recipe text, rate and synthesiser version (the key inside it); anything else is
// synthesised again and the file replaced.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioTypes.h"

namespace engine::audio {

// Raise whenever Synthesise, or a default the recipe parser fills in, changes what a recipe
// sounds like: every cached clip made before then reads as stale.
inline constexpr std::uint32_t kSynthesiserVersion = 1;

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// $ZK_CACHE_DIR/sounds, else $XDG_CACHE_HOME/zephon-kart/sounds (an absolute one only), else
// ~/.cache/zephon-kart/sounds. Empty values count as unset; empty when there is no home either.
std::filesystem::path DefaultSoundCacheFolder(const EnvLookup& env = {});

// Names the recipe's resolved content (its base merged in) at a sample rate for this synthesiser.
std::uint64_t SoundCacheKey(std::string_view recipeContent, int sampleRate);

class SoundCache {
public:
    // An empty folder is no cache: nothing is read or written.
    explicit SoundCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Creates the folder; false (with a reason) if it cannot be, and the cache is then unused.
    bool Open(std::string* error = nullptr);
    bool IsOpen() const { return open_; }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FileFor(std::string_view name) const;

    // The cached clip, or nothing. `problem` is set when a file was there but could not be trusted
    // (unreadable, damaged, stale); a missing file is an ordinary miss and leaves it empty.
    // Safe to call from several threads for different names.
    std::optional<Clip> Load(std::string_view name, std::uint64_t key, int sampleRate,
                             std::string* problem = nullptr) const;
    // Replaces the file atomically; false with a reason if it could not be written.
    bool Store(std::string_view name, std::uint64_t key, const Clip& clip, std::string* error = nullptr) const;

private:
    std::filesystem::path folder_;
    bool open_ = false;
};

}  // namespace engine::audio
