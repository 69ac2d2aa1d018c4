/*
 * Keeps synthesised clips on disk so that later starts can load them instead of making them again.
 * The folder comes from the environment or the user's home, and Open must succeed before Load or
 * Store does anything. The caller computes a key from the recipe and rate; Store writes it into
 * the file and Load passes it to the decoder to be checked.
 */
#include "engine/audio/SoundCache.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/audio/ClipWav.h"
#include "engine/storage/AtomicFile.h"

namespace engine::audio {

namespace fs = std::filesystem;

namespace {

// Far above any clip the game makes; a bigger file is not read at all.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

std::optional<std::string> NonEmpty(const EnvLookup& env, const char* name) {
    auto value = env(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

fs::path DefaultSoundCacheFolder(const EnvLookup& envIn) {
    // A lookup passed in replaces the process environment entirely; without one, getenv is used.
    const EnvLookup env = envIn ? envIn : EnvLookup([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
    if (auto dir = NonEmpty(env, "ZK_CACHE_DIR")) return fs::path(*dir) / "sounds";
    // A relative path is skipped and the search goes on to the home folder.
    if (auto xdg = NonEmpty(env, "XDG_CACHE_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "zephon-kart" / "sounds";
    }
    fs::path home;
    if (auto value = NonEmpty(env, "HOME")) {
        home = *value;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        home = pw->pw_dir;
    }
    // An empty path makes SoundCache::Open fail, which leaves the cache unused.
    if (home.empty()) return {};
    return home / ".cache" / "zephon-kart" / "sounds";
}

std::uint64_t SoundCacheKey(std::string_view recipeContent, int sampleRate) {
    // FNV-1a: a cache name, not a defence against anyone.
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::string_view bytes) {
        for (char c : bytes) {
            // Without the cast, a negative char would sign-extend and flip the high bits too, so
            // keys would depend on whether char is signed.
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ull;
        }
    };
    // Version and rate are hashed ahead of the recipe, so changing either changes the key even
    // when the text is the same.
    mix("synthesiser " + std::to_string(kSynthesiserVersion) + " at " + std::to_string(sampleRate) + "\n");
    mix(recipeContent);
    return h;
}

bool SoundCache::Open(std::string* error) {
    // Reset first, so a failed second Open does not leave the cache marked usable.
    open_ = false;
    if (folder_.empty()) {
        if (error) *error = "no cache folder";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Catches a path that exists but is something other than a folder.
    if (!ec && !fs::is_directory(folder_, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    open_ = true;
    return true;
}

fs::path SoundCache::FileFor(std::string_view name) const { return folder_ / (std::string(name) + ".wav"); }

std::optional<Clip> SoundCache::Load(std::string_view name, std::uint64_t key, int sampleRate,
                                     std::string* problem) const {
    if (!open_) return std::nullopt;
    const fs::path file = FileFor(name);
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    std::string why;
    std::optional<std::string> bytes = ReadWholeFile(file, &why, kMaxFileBytes);
    if (!bytes) {
        if (problem) *problem = "cannot be read: " + why;
        return std::nullopt;
    }
    DecodedClip decoded = DecodeClipWav(*bytes, sampleRate, key);
    if (!decoded.clip && problem) *problem = decoded.error;
    // A member of a local is not moved implicitly on return; without the move the samples would be
    // copied.
    return std::move(decoded.clip);
}

bool SoundCache::Store(std::string_view name, std::uint64_t key, const Clip& clip, std::string* error) const {
    if (!open_) return false;
    const fs::path file = FileFor(name);
    RemoveLeftoverTemps(file);
    return WriteFileAtomic(file, EncodeClipWav(clip, key), error);
}

}  // namespace engine::audio
