/*
 * Plays the game's sounds and music through the engine's sound system, following the player's
 * settings. Enum names become clip names, and most sounds end in PlayClip, which reports the
 * sound, checks the player's setting and limits how many copies play at once. Coin and power
 * pick-ups go through PlayLadder, and the drift loop keeps its own flag and handle. Volumes live
 * here, in the mixer and in the player record, and the setters keep the three in step. With no
 * sound system or no such clip, calls still do their bookkeeping but make no sound.
 */
#include "sound/AudioManger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "foundation/GameReport.h"
#include "player/PlayerData.h"

namespace zk {
namespace {

using engine::audio::AudioSystem;
using engine::audio::Category;

// Turns the shared name list into text. SoundText and ParseSoundName convert between enum value
// and table index by a plain cast, so the enum must keep the same order as this list.
#define ZK_SOUND_TEXT(name) #name,
constexpr std::string_view kSoundNames[] = {ZK_SOUND_NAMES(ZK_SOUND_TEXT)};
#undef ZK_SOUND_TEXT

// The sound system of the running loop, if there is one.
AudioSystem* System() {
    return engine::Runtime::HasCurrent() ? &AudioSystem::Of(engine::Runtime::Current()) : nullptr;
}

// The sound system, if it holds the clip (headless runs load none).
AudioSystem* Sound(std::string_view clip) {
    AudioSystem* audio = System();
    return audio && audio->HasClip(clip) ? audio : nullptr;
}

// Heroes 500..599 speak with the female voice.
bool FemaleVoice() {
    const int hero = PlayerData::Instance().GetSelectedModel();
    return hero >= 500 && hero <= 599;
}

// Three sounds have a clip per voice: with hero 512 selected, Fly gives "FlyFemale". The others
// use their enum name as the clip name.
std::string_view VoiceClip(AudioManger::SoundName name) {
    using S = AudioManger::SoundName;
    switch (name) {
    case S::Fly: return FemaleVoice() ? "FlyFemale" : "FlyMale";
    case S::SecondJump: return FemaleVoice() ? "SecondJumpFemale" : "SecondJumpMale";
    case S::Exert: return FemaleVoice() ? "ExertFemale" : "ExertMale";
    default: return AudioManger::SoundText(name);
    }
}

}  // namespace

std::string_view AudioManger::SoundText(SoundName name) {
    const auto i = static_cast<std::size_t>(name);
    // A value outside the table gives an empty name instead of reading past its end.
    return i < std::size(kSoundNames) ? kSoundNames[i] : std::string_view{};
}

std::string_view AudioManger::MusicText(MusicName name) {
    return name == MusicName::GameBackground ? "GameBackground" : "UIBackground";
}

std::optional<AudioManger::SoundName> AudioManger::ParseSoundName(std::string_view text) {
    for (std::size_t i = 0; i < std::size(kSoundNames); ++i)
        if (kSoundNames[i] == text) return static_cast<SoundName>(i);
    return std::nullopt;
}

float AudioManger::ClampVolume(float volume) {
    // NaN needs its own case because clamp's comparisons are all false for it and would let it
    // through.
    if (std::isnan(volume)) return 1.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

AudioManger& AudioManger::GetOrCreate() {
    if (AudioManger* live = Instance()) return *live;
    engine::GameObject* container = engine::GameObject::Create("AudioContainer");
    // The container survives scene loads, so one manager and its volumes serve the whole run.
    engine::GameObject::DontDestroyOnLoad(container);
    AudioManger* created = container->AddComponent<AudioManger>();
    return *created;
}

void AudioManger::Awake() {
    PlayerData& player = PlayerData::Instance();
    const float music = player.GetMusicVolume();
    const float sound = player.GetSoundVolume();
    musicVolume_ = ClampVolume(music);
    // The unequal test also catches NaN, which differs from everything: it becomes 1 here and is
    // written back like any out-of-range value, such as 1.5 stored as 1.
    soundVolume_ = ClampVolume(sound);
    // A hand-edited or old record may hold a volume the mixer cannot take; keep it in range for good.
    if (musicVolume_ != music) {
        engine::Log::Warning(player.DataFileName() + ": \"MusicVolume\" " + std::to_string(music) + " is outside 0..1");
        player.SetMusicVolume(musicVolume_);
    }
    if (soundVolume_ != sound) {
        engine::Log::Warning(player.DataFileName() + ": \"SoundVolume\" " + std::to_string(sound) + " is outside 0..1");
        player.SetSoundVolume(soundVolume_);
    }
    ApplyVolumes();
}

// Switching audio off sends 0 to the mixer but leaves the two volumes alone, so switching it on
// again restores them.
void AudioManger::ApplyVolumes() {
    if (AudioSystem* audio = System()) {
        audio->SetVolume(Category::Music, audioEnabled_ ? musicVolume_ : 0.0f);
        audio->SetVolume(Category::Sound, audioEnabled_ ? soundVolume_ : 0.0f);
    }
}

void AudioManger::SetMusicVolume(float volume) {
    musicVolume_ = ClampVolume(volume);
    ApplyVolumes();
    PlayerData::Instance().SetMusicVolume(musicVolume_);
}

void AudioManger::SetSoundVolume(float volume) {
    soundVolume_ = ClampVolume(volume);
    ApplyVolumes();
    PlayerData::Instance().SetSoundVolume(soundVolume_);
}

// Unlike the volumes, this switch is not written to the player record.
void AudioManger::SetGameAudioEnabled(bool enabled) {
    audioEnabled_ = enabled;
    ApplyVolumes();
}

// The two pick-up sounds each have their own step and time, so a run of coins does not raise the
// power sound. The last argument is the highest step the ladder may reach.
void AudioManger::PlaySound(SoundName name) {
    switch (name) {
    case SoundName::Get: PlayLadder("Get", coinSoundNum, currentTime, coinSoundQuantity); return;
    case SoundName::GetPower: PlayLadder("GetPower", powerSoundNum, currentPowerTime, powerSoundQuantity - 1); return;
    default: PlayClip(VoiceClip(name));
    }
}

// The result says whether the name is known, not whether anything was heard: a known sound that is
// switched off still returns true.
bool AudioManger::PlaySoundByName(std::string_view soundName) {
    const std::optional<SoundName> name = ParseSoundName(soundName);
    if (!name) {
        engine::Log::Error("sound \"" + std::string(soundName) + "\" is not a sound name; nothing played");
        return false;
    }
    PlaySound(*name);
    return true;
}

void AudioManger::PlaySound(std::string_view audioId, float volumn, float /*delay*/) {
    PlayClip(audioId, ClampVolume(volumn));
}

void AudioManger::PlayClip(std::string_view clip, float volume) {
    // Reported before the checks, so the report also holds sounds that were switched off or had no
    // clip.
    GameReport::Current().SoundPlayed(clip);
    if (!PlayerData::Instance().GetSoundState()) return;
    // Once MaxSoundNum copies of a clip are playing, a further one is dropped, not queued.
    if (AudioSystem* audio = Sound(clip); audio && audio->PlayingCount(clip) < MaxSoundNum)
        audio->Play(clip, Category::Sound, false, volume);
}

// Plays numbered clips that climb while pick-ups follow each other closely. A lastTime of 0 means
// no timed run. If step starts at 0, quick pick-ups play 0, 1, 2 and so on, then repeat topStep. A
// pause of repeatSoundTimeGap or longer plays 0 again.
void AudioManger::PlayLadder(std::string_view stem, int& step, float& lastTime, int topStep) {
    // Fixed buffers: a coin run plays a clip every few frames and must not allocate for its name.
    char clip[24];
    auto play = [&](int n) {
        // The length is used unchecked, so the name must fit: "GetPower" with the longest int
        // takes 19 characters plus the end mark, within 24. A much longer stem needs a bigger
        // buffer.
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
        // A second pick-up at the very same time matches no branch, so it plays nothing and does
        // not climb.
        step = 1;
    } else if (now - lastTime > 0.0f) {
        play(step);
        if (step < topStep) ++step;
        lastTime = now;
    }
}

// Goes through VoiceClip like PlaySound, so it stops the clip of the voice that the currently
// selected hero uses.
void AudioManger::StopSound(SoundName name) { StopSound(VoiceClip(name)); }

void AudioManger::StopSound(std::string_view audioId) {
    if (!PlayerData::Instance().GetSoundState()) return;
    if (AudioSystem* audio = System()) audio->StopAll(audioId);
}

void AudioManger::PlayDriftSound(SoundName name) {
    // May be called again and again during a drift: the flag lets only the first call through
    // until StopDriftSound or StopAll clears it. It is set even when sound is off, so a drift is
    // reported once.
    if (isPlayDriftSound) return;
    isPlayDriftSound = true;
    const std::string_view clip = SoundText(name);
    GameReport::Current().SoundPlayed(clip);
    if (!PlayerData::Instance().GetSoundState()) return;
    AudioSystem* audio = Sound(clip);
    if (audio && !audio->IsPlaying(drift_)) drift_ = audio->Play(clip, Category::Sound, true);
}

// Does not look at the player's sound setting, so a loop started before sound was switched off
// still ends. It stops the kept handle and then any other copy of the clip.
void AudioManger::StopDriftSound(SoundName name) {
    isPlayDriftSound = false;
    if (AudioSystem* audio = Sound(SoundText(name))) {
        audio->Stop(drift_);
        audio->StopAll(SoundText(name));
    }
    drift_ = {};
}

void AudioManger::PlayMusic(MusicName name) { PlayMusic(MusicText(name)); }

// As with sounds, the report comes first and the player's music setting is checked after it.
void AudioManger::PlayMusic(std::string_view audioId) {
    GameReport::Current().MusicPlayed(audioId);
    if (!PlayerData::Instance().GetMusicState()) return;
    if (AudioSystem* audio = Sound(audioId)) audio->PlayMusic(audioId);
}

// The flag is set even with no sound system, so it records the request and not what the mixer did.
void AudioManger::PauseMusic() {
    musicPaused = true;
    if (AudioSystem* audio = System()) audio->Pause(Category::Music);
}

void AudioManger::UnPauseMusic() {
    musicPaused = false;
    if (AudioSystem* audio = System()) audio->Resume(Category::Music);
}

void AudioManger::StopMusic() {
    if (AudioSystem* audio = System()) audio->StopMusic();
}

void AudioManger::PauseSound() {
    soundPaused = true;
    if (AudioSystem* audio = System()) audio->Pause(Category::Sound);
}

void AudioManger::UnPauseSound() {
    soundPaused = false;
    if (AudioSystem* audio = System()) audio->Resume(Category::Sound);
}

void AudioManger::StopAll() {
    // Without clearing the flag, the next PlayDriftSound would return at once and the drift would
    // stay silent.
    isPlayDriftSound = false;
    drift_ = {};
    if (AudioSystem* audio = System()) audio->StopAll();
}

void AudioManger::PauseAll() {
    // Sets both flags, so they agree with what the separate music and sound calls would have left.
    musicPaused = soundPaused = true;
    if (AudioSystem* audio = System()) audio->PauseAll();
}

void AudioManger::UnPauseAll() {
    musicPaused = soundPaused = false;
    if (AudioSystem* audio = System()) audio->ResumeAll();
}

}  // namespace zk
