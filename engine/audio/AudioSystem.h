#pragma once
// The sound toolkit the game talks to: clips by name, instances in the categories "Sound" and
// "Music" with a volume each, counts of what is playing, pause and resume, one music track at a
// time. Main thread only; the backend decides whether anything is heard.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/Backend.h"
#include "engine/audio/Recipe.h"
#include "engine/core/Runtime.h"

namespace engine::audio {

class AudioSystem {
public:
    // Starts silent, on the null backend; a driver with a sound device swaps in its backend.
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<Backend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Synthesises every recipe of the folder (default: the assets' "Audio" folder) and registers
    // it under its file name. Gives the number of clips added; bad recipes are logged and skipped.
    // Clips are taken from the sound cache when it holds them for the same recipe and rate, and
    // stored there when synthesised.
    int LoadRecipes(const std::filesystem::path& folder);
    int LoadRecipes();
    // Where synthesised clips are kept between runs; an empty path keeps none. Starts as
    // DefaultSoundCacheFolder(), read from the environment.
    void SetSoundCacheFolder(std::filesystem::path folder) { soundCacheFolder_ = std::move(folder); }
    const std::filesystem::path& SoundCacheFolder() const { return soundCacheFolder_; }
    void AddRecipe(const std::string& name, const Recipe& recipe);
    // The clip should be at SampleRate(); it is played as it is.
    void AddClip(const std::string& name, Clip clip);
    bool HasClip(std::string_view name) const;
    std::vector<std::string> ClipNames() const;
    std::shared_ptr<const Clip> FindClip(std::string_view name) const;

    // Starts an instance. Without `loop` the clip's own default applies (engine, drift and music
    // clips loop). A Music instance replaces the music track that is playing. An unknown name logs
    // one line naming it and gives an invalid handle.
    Handle Play(std::string_view name, Category category, std::optional<bool> loop = std::nullopt,
                float volume = 1.0f);
    Handle PlayMusic(std::string_view name) { return Play(name, Category::Music); }

    void Stop(Handle handle);
    void StopAll(std::string_view name);
    void StopAll();
    void StopCategory(Category category);
    void StopMusic() { StopCategory(Category::Music); }

    // Instances started and not yet ended or stopped; paused ones count, they are still there.
    int PlayingCount(std::string_view name) const;
    int PlayingCount(Category category) const;
    bool IsPlaying(Handle handle) const;
    bool IsPaused(Handle handle) const;
    // The name and category a live handle plays; nothing once it has ended.
    std::optional<std::string> NameOf(Handle handle) const;

    // Pausing holds the instances that are playing now; instances started later play normally
    // (a button in the pause box must still click).
    void Pause(Category category);
    void Resume(Category category);
    void PauseAll();
    void ResumeAll();

    // 0..1; applies at once to playing instances too.
    void SetVolume(Category category, float volume);
    float Volume(Category category) const;

    // Once a frame: moves the backend on by the frame time (only the null backend uses it) and
    // retires the instances that ended.
    void Update(float deltaSeconds);

    int SampleRate() const { return backend_->SampleRate(); }
    Backend& GetBackend() { return *backend_; }
    // Moves to another backend: playing instances stop, volumes carry over, and clips made from
    // recipes are synthesised again if the new backend runs at another rate.
    void UseBackend(std::unique_ptr<Backend> backend);

    // The runtime's sound system (one per runtime), updated by the runtime at the start of every
    // frame with that frame's time.
    static AudioSystem& Of(Runtime& runtime);

private:
    struct Instance {
        std::string name;
        Category category;
        bool paused = false;
        double length = -1.0;   // seconds of a one-shot; below 0 for loops
        double played = 0.0;    // unpaused frame time since it started
    };
    void StopIf(const std::function<bool(const Instance&)>& match);
    void PauseWhere(Category category, bool paused);

    std::unique_ptr<Backend> backend_;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
    std::map<std::string, Recipe, std::less<>> recipes_;   // to synthesise again at a new rate
    std::unordered_map<std::uint32_t, Instance> instances_;
    std::array<float, kCategoryCount> volume_{1.0f, 1.0f};
    std::uint32_t nextId_ = 1;
    std::vector<std::uint32_t> ended_;
    int frameHook_ = 0;
    std::filesystem::path soundCacheFolder_;
};

}  // namespace engine::audio
