/*
 * Runs a car's effects in two groups with different lifetimes. The wheel traces and sparks are
 * spawned once, shortly after Start, and from then on are only switched on and off. The effects by
 * type are spawned by PlayParticle and handed back by StopParticle. particleTable holds the effect
 * now showing for a type, and instance_ holds the number of the start that put it there, which
 * lets a delayed stop tell its own effect from a later one.
 */
#include "race/CarParticleControl.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "foundation/IDTool.h"
#include "race/PropState.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/PlayerWheelsRotation.h"
#include "race/RaceWait.h"

namespace zk {

namespace {

// Walks the effect's tree in place rather than collecting it: the wheel effects start at every drift.
void PlayEffect(engine::GameObject* effect, bool play) {
    for (const auto& component : effect->components())
        if (auto* ps = dynamic_cast<engine::ParticleEmitter*>(component.get())) {
            if (play)
                ps->Play();
            else
                ps->Stop();
        }
    for (engine::Transform* child : effect->transform().children()) PlayEffect(child->gameObject(), play);
}

// Shown effects are switched on and started; one already on keeps playing (a drift asks every
// step). Hidden ones are only switched off.
void ShowEffects(const std::vector<engine::Handle<engine::GameObject>>& list, bool show) {
    for (const auto& handle : list)
        if (engine::GameObject* effect = handle.Get()) {
            if (show && effect->activeSelf()) continue;
            effect->SetActive(show);
            if (show) PlayEffect(effect, true);
        }
}

}  // namespace

const char* CarParticleControl::TemplateName(CarParticleType type) {
    switch (type) {
        case CarParticleType::SpeedUp: return "Effects/FX_SpeedUp";
        case CarParticleType::Shield: return "Effects/FX_Shield";
        case CarParticleType::Magnet: return "Effects/FX_Magnet";
        case CarParticleType::Lighting: return "Effects/FX_Lighting";
        case CarParticleType::Vertigo: return "Effects/FX_Vertigo";
        case CarParticleType::Mushroom: return "Effects/FX_Mushroom";
        case CarParticleType::ShapeSpeedUp: return "Effects/FX_ShapeSpeedUp";
        case CarParticleType::RandomProp: return "Effects/FX_RandomProp";
        case CarParticleType::Attack: return "Effects/FX_Attack";
        case CarParticleType::AttackBoBi: return "Effects/FX_AttackBoBi";
        case CarParticleType::AttackExplode: return "Effects/FX_AttackExplode";
    }
    // Reached only by a value outside the enum, since the switch has a case for each enumerator.
    return "Effects/FX_Unknown";
}

// Model type 5 has no case of its own and takes the zero default, as does any type outside 1 to 4.
engine::Vec3 CarParticleControl::EffectOffset(int modelType) {
    switch (modelType) {
        case 1: return {0.0f, -0.56f, -0.28f};
        case 2: return {0.0f, -0.45f, -0.2f};
        case 3: return {0.0f, -0.8f, -0.4f};
        case 4: return {0.0f, -0.7f, -0.35f};
        default: return {0.0f, 0.0f, 0.0f};
    }
}

void CarParticleControl::Init() {
    carParticlePool = kPoolName;
    // The table keeps a row per type once shown, emptied rather than erased, so showing an
    // effect again mid-race takes no memory.
    for (auto& [type, effect] : particleTable) {
        if (engine::GameObject* e = effect.Get()) Despawn(e);
        effect.Reset();
    }
    // Numbers handed out start at 1, so 0 matches no pending auto-stop: timers started before Init
    // wake up and do nothing.
    instance_.fill(0);
}

void CarParticleControl::Start() {
    carMove = engine::Handle<CarMove>(GetComponent<CarMove>());
    // One of each effect per car, built before the race: a car shows each at most once at a time,
    // so the race's first boost or hit builds nothing.
    engine::Pool& pool = engine::Pools().Get(carParticlePool);
    // The bound relies on AttackExplode being the last enumerator and on values without gaps. A
    // type added after it needs this loop, the child reserve below and the size of instance_ moved
    // along with it.
    for (int type = 0; type <= static_cast<int>(CarParticleType::AttackExplode); ++type) {
        pool.Prewarm(TemplateName(static_cast<CarParticleType>(type)), 1);
        // try_emplace leaves an existing row alone, so an effect started before Start keeps its
        // handle.
        particleTable.try_emplace(static_cast<CarParticleType>(type));
    }
    // The car node takes each effect as a child while it plays, and a weapon volume or two rides
    // on it: room for all of them, so none takes memory mid-race.
    constexpr std::size_t kWeaponRoom = 4;
    engine::Transform& node = transform();
    // The + 1 turns the last enumerator's value into a count: a node with 5 children reserves 5 +
    // 10 + 1 + 4 = 20.
    node.ReserveChildren(node.children().size() + static_cast<std::size_t>(CarParticleType::AttackExplode) + 1 +
                         kWeaponRoom);
    StartRoutine(LoadCarRunParticle(), "LoadCarRunParticle");
}

// Falls back to the car's own node when there is no PropState or its carTrans is empty, so callers
// can use the result unchecked.
engine::GameObject* CarParticleControl::ModelNode() const {
    if (const PropState* props = GetComponent<PropState>())
        if (engine::GameObject* model = props->carTrans.Get()) return model;
    return gameObject();
}

engine::Routine CarParticleControl::LoadCarRunParticle() {
    co_await engine::Seconds(0.1f);
    // Read after the wait rather than in Start, so an id given to the car during the first 0.1 s
    // is the one that picks the wheel offset.
    if (const CarMove* car = carMove.Get()) carId = car->carId;
    engine::GameObject* model = ModelNode();
    const std::vector<PlayerWheelsRotation*> wheels = gameObject()->GetComponentsInChildren<PlayerWheelsRotation>(true);
    // With any other number of wheels both lists stay empty; the show and hide calls then only
    // change their flags.
    if (wheels.size() != 4) co_return;
    const engine::Vec3 offset = EffectOffset(IDTool::GetModelType(carId));
    for (PlayerWheelsRotation* wheel : wheels) {
        // The effect becomes a child of the model, so the wheel's world position is first brought
        // into the model's space and the offset added there. For model type 1, a wheel at local
        // (1, 0.56, 2) gives (1, 0, 1.72).
        const engine::Vec3 at = model->transform().InverseTransformPoint(wheel->transform().position()) + offset;
        for (auto [name, list] : {std::pair{kTraceTemplate, &traceList}, std::pair{kSparkTemplate, &sparkList}}) {
            engine::GameObject* effect = Spawn(name, model);
            effect->transform().SetLocalPosition(at);
            // ShowEffects skips whatever is already active, so an effect left on here would be
            // passed over at the first drift.
            effect->SetActive(false);
            list->emplace_back(effect);
        }
    }
}

// Callers use the result without a null check, which is why a failed pool spawn is replaced by a
// plain object. That object does not belong to the pool, and Despawn has to tell the two apart.
engine::GameObject* CarParticleControl::Spawn(std::string_view templateName, engine::GameObject* parent) {
    engine::GameObject* effect = engine::Pools().Get(carParticlePool).Spawn(templateName, parent);
    if (!effect) {
        // The pool has logged the broken template; an emitter that only keeps the state stands in.
        effect = engine::GameObject::Create(std::string(templateName));
        effect->AddComponent<engine::ParticleEmitter>()->effectName = std::string(templateName);
        effect->transform().SetParent(&parent->transform(), false);
    }
    return effect;
}

void CarParticleControl::Despawn(engine::GameObject* effect) {
    PlayEffect(effect, false);
    if (engine::Pools().IsSpawned(effect))
        engine::Pools().Despawn(effect);
    else
        engine::GameObject::Destroy(effect);
}

void CarParticleControl::ShowTrace() {
    ShowEffects(traceList, true);
    isShowRunEffect = true;
}

void CarParticleControl::HideTrace() {
    ShowEffects(traceList, false);
    isShowRunEffect = false;
}

void CarParticleControl::ShowSpark() {
    ShowEffects(sparkList, true);
    isShowSpark = true;
}

void CarParticleControl::HideSpark() {
    ShowEffects(sparkList, false);
    isShowSpark = false;
}

bool CarParticleControl::IsPlaying(CarParticleType type) const {
    auto it = particleTable.find(type);
    // A row alone does not mean the effect is showing: Start creates empty rows and StopParticle
    // leaves them behind.
    return it != particleTable.end() && it->second;
}

void CarParticleControl::PlayParticle(CarParticleType type, bool autoStop, float waitTime) {
    // A repeated call does not extend the running effect. One started for 5 s and asked for again
    // at 3 s still ends at 5 s.
    if (IsPlaying(type)) return;
    engine::GameObject* effect = Spawn(TemplateName(type), gameObject());
    const float scale = transform().localScale().x;
    effect->transform().SetLocalScale(engine::Vec3(scale));
    engine::Vec3 at = CarManager::Instance() ? CarManager::Instance()->carBackOffset : engine::Vec3(0.0f, 0.0f, -1.8f);
    if (!carMove) carMove = engine::Handle<CarMove>(GetComponent<CarMove>());
    const int modelType = IDTool::GetModelType(carMove ? carMove->carId : carId);
    // With the fallback offset (0, 0, -1.8) these two model types get (0, 4.5, -1.8).
    if (type == CarParticleType::ShapeSpeedUp && (modelType == 2 || modelType == 5)) at.y += 4.5f;
    effect->transform().SetLocalPosition(at);
    effect->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    effect->SetActive(true);
    PlayEffect(effect, true);
    // One pair of handles serves all types, so it points at whichever effect was last started or
    // stopped.
    particleTran = engine::Handle<engine::GameObject>(effect);
    particlePS = engine::Handle<engine::ParticleEmitter>(effect->GetComponentInChildren<engine::ParticleEmitter>(true));
    particleTable[type] = engine::Handle<engine::GameObject>(effect);
    // Say a shield starts as number 7, is stopped early and starts again as 9: the first timer
    // wakes, finds 9 instead of 7 and leaves the new shield alone.
    const std::uint64_t instance = nextInstance_++;
    instance_[static_cast<std::size_t>(type)] = instance;
    if (autoStop) StartRoutine(IEAutoStop(type, instance, waitTime));
}

engine::Routine CarParticleControl::IEAutoStop(CarParticleType type, std::uint64_t instance, float waitTime) {
    co_await WaitRaceSeconds(waitTime);
    // A timer outlived by its effect must not stop the effect started after it.
    if (instance_[static_cast<std::size_t>(type)] == instance) StopParticle(type);
}

void CarParticleControl::StopParticle(CarParticleType type) {
    auto it = particleTable.find(type);
    if (it == particleTable.end()) return;
    engine::GameObject* effect = it->second.Get();
    // Cleared before the null check, so a type whose object has already gone can be started again
    // and its pending timer no longer matches.
    it->second.Reset();
    instance_[static_cast<std::size_t>(type)] = 0;
    if (!effect) return;
    particleTran = engine::Handle<engine::GameObject>(effect);
    particlePS = engine::Handle<engine::ParticleEmitter>(effect->GetComponentInChildren<engine::ParticleEmitter>(true));
    Despawn(effect);
}

void CarParticleControl::Register(engine::ComponentRegistry& r) { r.Add<CarParticleControl>("CarParticleControl"); }

}  // namespace zk
