#pragma once
// A 3D particle effect's state: it plays and stops, and a finite one stops by itself after its
// duration of frame time. The renderer may draw something while it plays.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class ParticleEmitter : public Component {
public:
    std::string effectName;
    float duration = 0.0f;     // seconds; 0 or less: plays until stopped
    bool playOnAwake = false;  // plays each time it is enabled

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    int PlayCount() const { return plays_; }

    void OnEnable() override;
    void OnDisable() override { playing_ = false; }
    void Update() override;


private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    int plays_ = 0;
};

}  // namespace engine
