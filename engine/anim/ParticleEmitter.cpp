/*
 * Tracks whether an effect is playing: each play restarts the clock and is counted, and frame time
 * ends it once a positive duration is reached.
 */
#include "engine/anim/ParticleEmitter.h"

#include "engine/core/Time.h"

namespace engine {

void ParticleEmitter::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    ++plays_;
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Update() {
    if (!playing_ || duration <= 0.0f) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= duration) playing_ = false;
}

}  // namespace engine
