#include "sound/AudioManger.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "foundation/GameReport.h"

namespace zk {
namespace {

using engine::audio::AudioSystem;
using engine::audio::Category;

#define ZK_SOUND_TEXT(name) #name,
constexpr std::string_view kSoundNames[] = {ZK_SOUND_NAMES(ZK_SOUND_TEXT)};
#undef ZK_SOUND_TEXT

// The sound system of the running loop, if its clips are loaded (headless runs load none).
AudioSystem* Sound(std::string_view clip) {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    AudioSystem& audio = AudioSystem::Of(engine::Runtime::Current());
    return audio.HasClip(clip) ? &audio : nullptr;
}

}  // namespace

std::string_view AudioManger::SoundText(SoundName name) {
    const auto i = static_cast<std::size_t>(name);
    return i < std::size(kSoundNames) ? kSoundNames[i] : std::string_view{};
}

std::string_view AudioManger::MusicText(MusicName name) {
    return name == MusicName::GameBackground ? "GameBackground" : "UIBackground";
}

AudioManger& AudioManger::GetOrCreate() {
    if (AudioManger* live = Instance()) return *live;
    engine::GameObject* container = engine::GameObject::Create("AudioContainer");
    engine::GameObject::DontDestroyOnLoad(container);
    AudioManger* created = container->AddComponent<AudioManger>();
    return *created;
}

void AudioManger::Awake() {
    if (engine::Runtime::HasCurrent()) AudioSystem::Of(engine::Runtime::Current());
}

void AudioManger::PlaySound(SoundName name) {
    switch (name) {
    case SoundName::Get: PlayLadder("Get", coinSoundNum, currentTime, coinSoundQuantity); return;
    case SoundName::GetPower: PlayLadder("GetPower", powerSoundNum, currentPowerTime, powerSoundQuantity - 1); return;
    default: PlayClip(SoundText(name));
    }
}

void AudioManger::PlayClip(std::string_view clip) {
    GameReport::Current().SoundPlayed(clip);
    if (AudioSystem* audio = Sound(clip); audio && audio->PlayingCount(clip) < kMaxInstancesPerSound)
        audio->Play(clip, Category::Sound, false);
}

void AudioManger::PlayLadder(std::string_view stem, int& step, float& lastTime, int topStep) {
    // Fixed buffers: a coin run plays a clip every few frames and must not allocate for its name.
    char clip[24];
    auto play = [&](int n) {
        const int length = std::snprintf(clip, sizeof clip, "%.*s%d", static_cast<int>(stem.size()), stem.data(), n);
        PlayClip(std::string_view(clip, static_cast<std::size_t>(length)));
    };
    const float now = engine::Time::time();
    if (lastTime == 0.0f) {
        play(step);
        lastTime = now;
        step = std::min(step + 1, topStep);
    } else if (now - lastTime >= repeatSoundTimeGap) {
        // Back to the bottom; the time stays cleared, so the next pick-up takes the second step.
        step = 0;
        lastTime = 0.0f;
        play(0);
        step = 1;
    } else if (now - lastTime > 0.0f) {
        play(step);
        if (step < topStep) ++step;
        lastTime = now;
    }
}

void AudioManger::PlayDriftSound() {
    isDriftPlaying = true;
    AudioSystem* audio = Sound("Drifting");
    if (audio && !audio->IsPlaying(drift_)) drift_ = audio->Play("Drifting", Category::Sound, true);
}

void AudioManger::StopDriftSound() {
    isDriftPlaying = false;
    if (AudioSystem* audio = Sound("Drifting")) audio->Stop(drift_);
    drift_ = {};
}

void AudioManger::PlayMusic(MusicName name) {
    GameReport::Current().MusicPlayed(MusicText(name));
    if (AudioSystem* audio = Sound(MusicText(name))) audio->PlayMusic(MusicText(name));
}

void AudioManger::PauseMusic() {
    musicPaused = true;
    if (engine::Runtime::HasCurrent()) AudioSystem::Of(engine::Runtime::Current()).Pause(Category::Music);
}

void AudioManger::UnPauseMusic() {
    musicPaused = false;
    if (engine::Runtime::HasCurrent()) AudioSystem::Of(engine::Runtime::Current()).Resume(Category::Music);
}

void AudioManger::PauseSound() {
    soundPaused = true;
    if (engine::Runtime::HasCurrent()) AudioSystem::Of(engine::Runtime::Current()).Pause(Category::Sound);
}

void AudioManger::UnPauseSound() {
    soundPaused = false;
    if (engine::Runtime::HasCurrent()) AudioSystem::Of(engine::Runtime::Current()).Resume(Category::Sound);
}

void AudioManger::StopAll() {
    isDriftPlaying = false;
    drift_ = {};
    if (engine::Runtime::HasCurrent()) AudioSystem::Of(engine::Runtime::Current()).StopAll();
}

}  // namespace zk
