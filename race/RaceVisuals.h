#pragma once
// Gives a race scene its look. It dresses what the race builds, whoever built it: the road and
// environment templates of the chosen track (under the track's model nodes), the camera view on
// the race camera, a tinted mesh on each part of every racer's hero and mecha model (posed each
// frame by the model's animation state), bodies on traffic cars, models on track items; and it
// turns playing particle effects into billboards and active screen overlays into sprites.
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class ParticleEmitter;
class Scene;
struct RenderList;
}  // namespace engine

namespace zk {

class CarMove;
class ModelAnimatorController;
class ScreenOverlay;

class RaceVisuals : public engine::SingleInstance<RaceVisuals> {
public:
    // Frames between two looks for undressed objects (items and cars come and go).
    int dressInterval = 5;

    void OnDestroy() override;
    void LateUpdate() override;

    // One pass over the loaded scenes now.
    void Dress();
    // The billboards of every playing particle effect, at this moment of race time.
    void AddBillboards(engine::RenderList& list) const;
    // The sprites of the active screen overlays (the camera's speed and lightning effects).
    void AddOverlays(engine::RenderList& list) const;
    // Seconds of unpaused racing (game time outside a race), which the race's effects run on.
    static float RaceTime();

    static void Register(engine::ComponentRegistry& r);

private:
    void DressTrack();
    void DressCamera();
    void DressCar(CarMove& car);
    void DressRacerModel(engine::GameObject& model, const char* wholeKind, const engine::Color& tint);
    void PoseModels();
    void DressItem(engine::GameObject& item);
    void Visit(engine::GameObject& object);

    std::vector<engine::Handle<engine::ParticleEmitter>> emitters_;
    std::vector<engine::Handle<ScreenOverlay>> overlays_;
    struct Posed {
        engine::Handle<ModelAnimatorController> controller;
        engine::Handle<engine::GameObject> look;
    };
    std::vector<Posed> posed_;
    int framesToDress_ = 0;
};

// Registers the look components (road, environment, dresser) for templates.
void RegisterRaceVisuals(engine::ComponentRegistry& r);
// Adds the dresser to the race scene being built.
void AddRaceVisuals(engine::Scene& scene);
// A scene-renderer contributor: the current race's particle billboards and screen overlays
// (nothing outside a race). Added before the UI, so the overlays lie under the HUD.
void AddRaceBillboards(engine::RenderList& list);

// A hero's model standing on a screen (the menus' carousels, the final score) gets the same part
// looks as a racer; a headless run draws nothing and builds no looks.
void DressStandingModel(engine::GameObject& model, int heroId);

}  // namespace zk
