#pragma once
// Gives a race scene its look. It dresses what the race builds, whoever built it: the road and
// environment templates of the chosen track (under the track's model nodes), the camera view on
// the race camera, tinted car and mecha meshes on every racer, bodies on traffic cars, models on
// track items; and it turns playing particle effects into billboards for the frame.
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

class RaceVisuals : public engine::SingleInstance<RaceVisuals> {
public:
    // Frames between two looks for undressed objects (items and cars come and go).
    int dressInterval = 5;

    void OnDestroy() override;
    void LateUpdate() override;

    // One pass over the loaded scenes now.
    void Dress();
    // The billboards of every playing particle effect, at this moment of game time.
    void AddBillboards(engine::RenderList& list) const;

    static void Register(engine::ComponentRegistry& r);

private:
    void DressTrack();
    void DressCamera();
    void DressCar(CarMove& car);
    void DressItem(engine::GameObject& item);
    void Visit(engine::GameObject& object);

    std::vector<engine::Handle<engine::ParticleEmitter>> emitters_;
    int framesToDress_ = 0;
};

// Registers the look components (road, environment, dresser) for templates.
void RegisterRaceVisuals(engine::ComponentRegistry& r);
// Adds the dresser to the race scene being built.
void AddRaceVisuals(engine::Scene& scene);
// A scene-renderer contributor: the current race's particle billboards (nothing outside a race).
void AddRaceBillboards(engine::RenderList& list);

}  // namespace zk
