#include "sound/AudioManger.h"

#include <array>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "foundation/GameReport.h"

namespace zk {
namespace {

using engine::audio::AudioSystem;
using engine::audio::Category;

constexpr std::array<std::string_view, 12> kSoundNames{
    "CarCrash",   "CarCrashFly", "Stun",          "Drifting",  "ButtonClick", "CloseBtClick",
    "ZephonDeath", "WinCheer",   "CompleteLevel", "CountDown", "StartGo",     "LastLap",
};

// The sound system of the running loop, if its clips are loaded (headless runs load none).
AudioSystem* Sound(std::string_view clip) {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    AudioSystem& audio = AudioSystem::Of(engine::Runtime::Current());
    return audio.HasClip(clip) ? &audio : nullptr;
}

}  // namespace

std::string_view AudioManger::SoundText(SoundName name) {
    const auto i = static_cast<std::size_t>(name);
    return i < kSoundNames.size() ? kSoundNames[i] : std::string_view{};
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
    const std::string_view clip = SoundText(name);
    GameReport::Current().SoundPlayed(clip);
    if (AudioSystem* audio = Sound(clip); audio && audio->PlayingCount(clip) < kMaxInstancesPerSound)
        audio->Play(clip, Category::Sound, false);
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
