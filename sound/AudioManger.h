#pragma once
// The game's sound manager. For now it only records what the race asks to play; playback over
// the engine's sound toolkit comes with the sound settings.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace zk {

class AudioManger : public engine::Component {
public:
    enum class SoundName {
        CarCrash, CarCrashFly, Stun, Drifting, ButtonClick, CloseBtClick,
        ZephonDeath, WinCheer, CompleteLevel, CountDown, StartGo, LastLap,
    };
    enum class MusicName { UIBackground = 0, GameBackground = 1 };

    static AudioManger* Instance() { return Slot().Get(); }
    // The instance, or a new one on an "AudioContainer" object kept across scene loads.
    static AudioManger& GetOrCreate() {
        if (AudioManger* live = Instance()) return *live;
        engine::GameObject* container = engine::GameObject::Create("AudioContainer");
        engine::GameObject::DontDestroyOnLoad(container);
        AudioManger* created = container->AddComponent<AudioManger>();
        Slot() = engine::Handle<AudioManger>(created);
        return *created;
    }
    void Awake() override { Slot() = engine::Handle<AudioManger>(this); }

    void PlaySound(SoundName name) { played.push_back(name); }
    void PlayDriftSound() { isDriftPlaying = true; }
    void StopDriftSound() { isDriftPlaying = false; }
    void PlayMusic(MusicName name) { music.push_back(name); }
    void PauseMusic() { musicPaused = true; }
    void UnPauseMusic() { musicPaused = false; }
    void PauseSound() { soundPaused = true; }
    void UnPauseSound() { soundPaused = false; }
    void StopAll() {
        ++stopAllCount;
        isDriftPlaying = false;
    }

    std::vector<SoundName> played;
    bool isDriftPlaying = false;
    std::vector<MusicName> music;
    int stopAllCount = 0;
    bool musicPaused = false;
    bool soundPaused = false;

private:
    static engine::Handle<AudioManger>& Slot() {
        static engine::Handle<AudioManger> slot;
        return slot;
    }
};

}  // namespace zk
