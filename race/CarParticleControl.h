#pragma once
// Effects attached to a car: four tyre traces and four wheel sparks, and at most one effect per
// CarParticleType, taken from the car effect pool and given back when they stop.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ComponentRegistry;
class ParticleEmitter;
}  // namespace engine

namespace zk {

class CarMove;

enum class CarParticleType {
    SpeedUp = 0, Shield = 1, Magnet = 2, Lighting = 3, Vertigo = 4, Mushroom = 5,
    ShapeSpeedUp = 6, RandomProp = 7, Attack = 8, AttackBoBi = 9, AttackExplode = 10,
};

class CarParticleControl : public engine::Component {
public:
    // The pool's name, the effect template of each type, and the wheel effect templates.
    static constexpr const char* kPoolName = "CarParticlePool";
    static const char* TemplateName(CarParticleType type);
    static constexpr const char* kTraceTemplate = "Effects/FX_taihen01";
    static constexpr const char* kSparkTemplate = "Effects/FX_huohua02";
    // Offset of the wheel effects from each wheel, by hero model type (1 to 5).
    static engine::Vec3 EffectOffset(int modelType);

    // The pool the effects come from (by name: pools belong to the runtime).
    std::string carParticlePool = kPoolName;
    std::map<CarParticleType, engine::Handle<engine::GameObject>> particleTable;
    engine::Handle<engine::GameObject> particleTran;
    engine::Handle<engine::ParticleEmitter> particlePS;
    engine::Handle<CarMove> carMove;
    int carId = 0;
    std::vector<engine::Handle<engine::GameObject>> traceList;
    std::vector<engine::Handle<engine::GameObject>> sparkList;
    bool isShowRunEffect = false;
    bool isShowSpark = false;

    void Init();
    void Start() override;
    void ShowTrace();
    void HideTrace();
    void ShowSpark();
    void HideSpark();
    // Starts the type's effect unless one is playing; with autoStop it stops after waitTime
    // seconds of race time.
    void PlayParticle(CarParticleType type, bool autoStop = false, float waitTime = 0.0f);
    void StopParticle(CarParticleType type);
    bool IsPlaying(CarParticleType type) const;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine LoadCarRunParticle();
    engine::Routine IEAutoStop(CarParticleType type, std::uint64_t instance, float waitTime);
    engine::GameObject* Spawn(std::string_view templateName, engine::GameObject* parent);
    void Despawn(engine::GameObject* effect);
    engine::GameObject* ModelNode() const;

    // Which start of an effect a pending auto-stop belongs to (0: none showing), by type.
    std::array<std::uint64_t, static_cast<std::size_t>(CarParticleType::AttackExplode) + 1> instance_{};
    std::uint64_t nextInstance_ = 1;
};

}  // namespace zk
