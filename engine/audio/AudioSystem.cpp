/*
 * Keeps the books on named clips and playing instances, and hands the playing itself to a backend.
 * Recipes become clips through the sound cache or the synthesiser. Play finds a clip by name,
 * takes a new id, and enters the instance under that id both in the backend and in instances_. An
 * instance leaves the table when it is stopped, when the backend reports its end, or when Update
 * finds it long overdue. recipes_ remembers which clips can be made again, which UseBackend needs
 * when the sample rate changes.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/RecipeFolder.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine::audio {

namespace {
// A device that stops calling back (unplugged, suspended) would leave one-shots "playing" for
// ever and block new ones; past their length plus this much frame time they are retired anyway.
constexpr double kLateEndGrace = 0.5;
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(std::make_unique<NullBackend>()) {}

// A null argument becomes the null backend, here as in UseBackend, so the other methods use
// backend_ without checking it.
AudioSystem::AudioSystem(std::unique_ptr<Backend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullBackend>()),
      soundCacheFolder_(DefaultSoundCacheFolder()) {
    // Update clears and refills this vector every frame; clearing keeps the capacity, so up to 32
    // endings a frame need no allocation.
    ended_.reserve(32);
}

AudioSystem::~AudioSystem() { StopAll(); }

int AudioSystem::LoadRecipes(const std::filesystem::path& folder) {
    std::map<std::string, FolderRecipe> recipes = ReadRecipeFolder(folder);
    // Gives each recipe an index the threads can share. The pointers stay good because the map is
    // not changed after this, and its order makes the index order the name order.
    std::vector<const std::pair<const std::string, FolderRecipe>*> work;
    for (const auto& entry : recipes) work.push_back(&entry);

    // One set of clips per sample rate, so that starts at two rates (a sound device and a run
    // without one) each find their own instead of making the other's again.
    const int rate = SampleRate();
    // At 44100 the clips go into a subfolder called 44100. An empty path has to stay empty: with
    // the rate appended it would become a relative folder instead of meaning no cache.
    SoundCache cache(soundCacheFolder_.empty() ? soundCacheFolder_ : soundCacheFolder_ / std::to_string(rate));
    if (!soundCacheFolder_.empty() && !work.empty()) {
        std::string why;
        if (!cache.Open(&why)) {
            Log::Warning("Audio: cannot use the sound cache folder " + cache.Folder().string() + " (" + why +
                         "); synthesising every clip");
        }
    }

    struct Outcome {
        Clip clip;
        bool cached = false;
        std::string problem;      // a cache file that was there but not trusted
        std::string writeError;
    };
    // Each recipe is independent, so start-up spreads them over a few threads; the clips come out
    // the same whatever the split. Lines are logged afterwards, in name order.
    std::vector<Outcome> outcomes(work.size());
    // hardware_concurrency gives 0 when it cannot tell; the clamp turns that into one thread.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to one worker, so no two threads write the same
        // Outcome and the slots need no lock. A worker that drew a slow recipe does not hold up
        // the others.
        for (std::size_t i = next++; i < work.size(); i = next++) {
            const auto& [name, entry] = *work[i];
            Outcome& out = outcomes[i];
            const std::uint64_t key = SoundCacheKey(entry.content, rate);
            if (std::optional<Clip> clip = cache.Load(name, key, rate, &out.problem)) {
                out.clip = std::move(*clip);
                // The recipe decides whether the clip loops, replacing whatever flag came with the
                // cached clip.
                out.clip.loops = entry.recipe.loop;
                out.cached = true;
                continue;
            }
            out.clip = Synthesise(entry.recipe, rate);
            if (cache.IsOpen()) cache.Store(name, key, out.clip, &out.writeError);
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread does a share of the work too; with one thread the
    // pool stays empty.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // Every worker must be done before the loop below moves clips out of the outcomes. The workers
    // also hold references to locals of this function.
    for (std::thread& thread : pool) thread.join();

    int cached = 0, unwritten = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        Outcome& out = outcomes[i];
        if (!out.problem.empty()) {
            Log::Warning(cache.FileFor(work[i]->first).string() + ": " + out.problem + "; synthesised again");
        }
        // A read-only cache would otherwise give one line per clip.
        if (!out.writeError.empty() && unwritten++ == 0) Log::Warning("Audio: sound cache not written: " + out.writeError);
        cached += out.cached ? 1 : 0;
        // AddClip forgets the recipe stored under the name, so the recipe is entered after it. In
        // the other order it would be lost, and UseBackend could not make the clip again at a new
        // rate.
        AddClip(work[i]->first, std::move(out.clip));
        recipes_[work[i]->first] = work[i]->second.recipe;
    }
    if (cache.IsOpen()) {
        Log::Info("Audio: " + std::to_string(work.size()) + " clips, " + std::to_string(cached) + " from the sound cache " +
                  cache.Folder().string() + (unwritten > 1 ? ", " + std::to_string(unwritten) + " not written" : ""));
    }
    return static_cast<int>(work.size());
}

int AudioSystem::LoadRecipes() { return LoadRecipes(Resources::Root() / "Audio"); }

void AudioSystem::AddRecipe(const std::string& name, const Recipe& recipe) {
    AddClip(name, Synthesise(recipe, SampleRate()));
    recipes_[name] = recipe;
}

void AudioSystem::AddClip(const std::string& name, Clip clip) {
    // Playing instances keep the old clip alive through their own reference.
    clips_[name] = std::make_shared<const Clip>(std::move(clip));
    // A clip given directly takes the place of one made from a recipe. If the old recipe stayed, a
    // later change of rate would overwrite this clip with a synthesised one.
    recipes_.erase(name);
}

void AudioSystem::UseBackend(std::unique_ptr<Backend> backend) {
    // The ids in instances_ belong to voices of the old backend, so they are stopped while it is
    // still there to be told.
    StopAll();
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
    for (Category category : {Category::Sound, Category::Music}) {
        backend_->SetCategoryVolume(category, volume_[static_cast<int>(category)]);
    }
    const int rate = SampleRate();
    for (const auto& [name, recipe] : recipes_) {
        // The lookup finds a clip for each recipe, because a recipe is entered only after AddClip
        // has stored a clip under its name. Clips without a recipe are not in this loop and keep
        // their old rate.
        if (clips_[name]->sampleRate != rate) {
            clips_[name] = std::make_shared<const Clip>(Synthesise(recipe, rate));
        }
    }
}

AudioSystem& AudioSystem::Of(Runtime& runtime) {
    AudioSystem& audio = runtime.Service<AudioSystem>();
    // A non-zero frameHook_ marks the hook as installed, so repeated calls add no second one,
    // which would count each frame's time twice.
    if (audio.frameHook_ == 0) {
        audio.frameHook_ = runtime.AddHook(LoopPhase::FrameStart, [&runtime, &audio] {
            audio.Update(runtime.frameDelta());
        });
    }
    return audio;
}

bool AudioSystem::HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

std::vector<std::string> AudioSystem::ClipNames() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& entry : clips_) names.push_back(entry.first);
    return names;
}

std::shared_ptr<const Clip> AudioSystem::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

Handle AudioSystem::Play(std::string_view name, Category category, std::optional<bool> loop,
                         float volume) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::Warning("Audio: no clip named \"" + std::string(name) + "\"");
        return {};
    }
    // Done after the lookup, so an unknown name leaves the current track playing.
    if (category == Category::Music) StopCategory(Category::Music);

    std::uint32_t id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;   // 0 stays the invalid handle even after wrapping
    // std::clamp would let NaN through, so anything not finite becomes silence first; 1.5 becomes
    // 1 and -0.2 becomes 0.
    float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    backend_->Start(id, it->second, category, loop.value_or(it->second->loops), level);
    bool loops = loop.value_or(it->second->loops);
    // A loop gets length -1, which Update takes as having no end. A one-shot of 22050 samples at
    // 44100 gets 0.5 seconds.
    instances_.emplace(id, Instance{it->first, category, false, loops ? -1.0 : it->second->Seconds(), 0.0});
    return Handle{id};
}

void AudioSystem::Stop(Handle handle) {
    // The backend hears only of ids still in the table, so stopping a default handle or an
    // instance already retired does nothing.
    if (instances_.erase(handle.id) > 0) backend_->Stop(handle.id);
}

void AudioSystem::StopIf(const std::function<bool(const Instance&)>& match) {
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (match(it->second)) {
            // The id is read before erase makes the iterator invalid; erase then returns the next
            // entry to look at.
            backend_->Stop(it->first);
            it = instances_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::StopAll(std::string_view name) {
    StopIf([name](const Instance& i) { return i.name == name; });
}

void AudioSystem::StopAll() {
    StopIf([](const Instance&) { return true; });
}

void AudioSystem::StopCategory(Category category) {
    StopIf([category](const Instance& i) { return i.category == category; });
}

int AudioSystem::PlayingCount(std::string_view name) const {
    return static_cast<int>(std::count_if(instances_.begin(), instances_.end(),
                                          [name](const auto& e) { return e.second.name == name; }));
}

int AudioSystem::PlayingCount(Category category) const {
    return static_cast<int>(std::count_if(instances_.begin(), instances_.end(), [category](const auto& e) {
        return e.second.category == category;
    }));
}

bool AudioSystem::IsPlaying(Handle handle) const { return instances_.count(handle.id) > 0; }

bool AudioSystem::IsPaused(Handle handle) const {
    auto it = instances_.find(handle.id);
    return it != instances_.end() && it->second.paused;
}

std::optional<std::string> AudioSystem::NameOf(Handle handle) const {
    auto it = instances_.find(handle.id);
    if (it == instances_.end()) return std::nullopt;
    return it->second.name;
}

void AudioSystem::PauseWhere(Category category, bool paused) {
    for (auto& [id, instance] : instances_) {
        // Instances already in the wanted state are passed over, so pausing twice tells the
        // backend once.
        if (instance.category != category || instance.paused == paused) continue;
        instance.paused = paused;
        backend_->SetPaused(id, paused);
    }
}

void AudioSystem::Pause(Category category) { PauseWhere(category, true); }
void AudioSystem::Resume(Category category) { PauseWhere(category, false); }

void AudioSystem::PauseAll() {
    Pause(Category::Sound);
    Pause(Category::Music);
}

void AudioSystem::ResumeAll() {
    Resume(Category::Sound);
    Resume(Category::Music);
}

void AudioSystem::SetVolume(Category category, float volume) {
    float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    volume_[static_cast<int>(category)] = level;
    backend_->SetCategoryVolume(category, level);
}

float AudioSystem::Volume(Category category) const { return volume_[static_cast<int>(category)]; }

void AudioSystem::Update(float deltaSeconds) {
    // Advancing before collecting lets a voice that ends within this frame's time be retired in
    // the same frame.
    backend_->Advance(deltaSeconds);
    ended_.clear();
    backend_->TakeEnded(ended_);
    // Ids of instances already stopped by hand come back here too; erasing them is harmless.
    for (std::uint32_t id : ended_) instances_.erase(id);

    // Written as a negated comparison so that NaN leaves here as well. Endings the backend
    // reported are already handled; only the ageing below is skipped.
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) return;
    for (auto it = instances_.begin(); it != instances_.end();) {
        Instance& instance = it->second;
        if (!instance.paused) instance.played += deltaSeconds;
        // A one-shot of 2 seconds is dropped once played passes 2.5. Paused time does not count
        // towards that, and loops are left out by their negative length.
        if (instance.length >= 0.0 && instance.played > instance.length + kLateEndGrace) {
            backend_->Stop(it->first);
            it = instances_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::audio
