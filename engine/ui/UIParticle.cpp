/*
 * Times an effect's playback: Play restarts the clock and counts the start, and Update ends it
 * once a positive duration has passed.
 */
#include "engine/ui/UIParticle.h"

#include "engine/core/Time.h"

namespace engine {

void UIParticle::OnEnable() {
    if (playOnAwake) Play();
}

void UIParticle::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    ++plays_;
}

void UIParticle::Stop() { playing_ = false; }

void UIParticle::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (duration > 0.0f && elapsed_ >= duration) playing_ = false;
}

}  // namespace engine
