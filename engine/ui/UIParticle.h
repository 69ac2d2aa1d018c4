#pragma once
// Stands in for a particle effect on the UI: it plays and stops, and a finite one stops by itself
// after its duration. The renderer may draw something while it plays.
#include <string>

#include "engine/ui/UIWidget.h"

namespace engine {

class UIParticle : public UIWidget {
public:
    std::string effectName;
    float duration = 1.0f;      // seconds; 0 or less: plays until stopped
    bool playOnAwake = false;   // plays each time it is enabled

    UIWidgetKind kind() const override { return UIWidgetKind::Particle; }

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    float Elapsed() const { return elapsed_; }
    int PlayCount() const { return plays_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override { playing_ = false; }

    static void Register(ComponentRegistry& r);

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    int plays_ = 0;
};

}  // namespace engine
