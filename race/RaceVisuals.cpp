/*
 * Adds drawable nodes to race objects and feeds the renderer their effects. LateUpdate calls Dress
 * at intervals, which walks the scenes, adds whatever looks are absent and rebuilds the lists of
 * emitters, overlays and animated looks. PoseModels then moves the listed looks each frame, while
 * AddRaceBillboards reads the other two lists when a frame is drawn. Dressing is repeatable
 * because each step first checks for an existing look, and the lists hold handles because their
 * objects may vanish between two passes.
 */
#include "race/RaceVisuals.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Templates.h"
#include "race/ItemBase.h"
#include "race/PropState.h"
#include "race/CarCameraFollow.h"
#include "race/CarMove.h"
#include "race/EnvironmentScenery.h"
#include "race/ModelAnimatorController.h"
#include "race/NormalCarItem.h"
#include "race/RaceLooks.h"
#include "race/RoadPathManager.h"
#include "race/RoadRibbon.h"
#include "race/ScreenOverlay.h"
#include "foundation/TimeManager.h"
#include "ui/UIRootNames.h"

namespace zk {

using engine::GameObject;

namespace {

// The node a look is drawn on, so the dressed object's own transform stays the race's.
GameObject* AddLookNode(GameObject& parent, const std::string& kind, const engine::Color& tint, float scale = 1.0f,
                        float lift = 0.0f) {
    // The name is a contract: Visit finds the nodes to animate by it and does not descend into
    // them.
    GameObject* look = GameObject::Create("Look");
    // The node takes its place relative to the parent, so lift and scale are in the parent's
    // space.
    look->transform().SetParent(&parent.transform(), false);
    look->transform().SetLocalPosition(engine::Vec3(0.0f, lift, 0.0f));
    look->transform().SetLocalScale(engine::Vec3(scale));
    auto* mesh = look->AddComponent<engine::MeshRenderer>();
    mesh->kind = kind;
    mesh->tint = tint;
    return look;
}

// Any mesh at or below the object counts, so a template that brings its own is left alone and
// nothing is dressed twice.
bool HasLook(const GameObject& object) { return object.GetComponentInChildren<engine::MeshRenderer>(true) != nullptr; }

// The track's model node carries the template's look; a missing template still gets a plain one.
template <typename Look>
void DressModel(GameObject& model, const std::string& templateName, void (*fallback)(GameObject&)) {
    // This check is what stops the next pass from adding another copy, so a template has to bring
    // a Look component of its own.
    if (model.GetComponentInChildren<Look>(true)) return;
    if (!templateName.empty() && engine::Templates::Exists(templateName) &&
        engine::Templates::Instantiate(templateName, &model))
        return;
    // An empty name means the track asked for no template, so the fallback is used without a
    // warning.
    if (!templateName.empty())
        engine::Log::Warning("RaceVisuals: no template \"" + templateName + "\"; the track gets a plain look");
    fallback(model);
}

void PlainRoad(GameObject& model) { model.AddComponent<RoadRibbon>(); }

// Gives the model scenery, atmosphere and a sun. The sun is a child node, so it can be angled
// without turning the model and goes away with it.
void PlainEnvironment(GameObject& model) {
    model.AddComponent<EnvironmentScenery>();
    model.AddComponent<engine::Atmosphere>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetParent(&model.transform(), false);
    sun->transform().SetLocalEulerAngles(engine::Vec3(50.0f, 30.0f, 0.0f));
    sun->AddComponent<engine::LightSource>();
}

// Matches by case-sensitive substring, and the first entry found wins.
engine::Color EffectColour(std::string_view name) {
    struct Entry {
        std::string_view key;
        engine::Color colour;
    };
    // ShapeSpeedUp has to stand before SpeedUp, which it contains: in the other order a name such
    // as "ShapeSpeedUp_1" would get the orange of SpeedUp instead of its pink.
    static constexpr Entry kColours[] = {
        {"ShapeSpeedUp", {1.0f, 0.55f, 0.95f, 0.8f}}, {"SpeedUp", {1.0f, 0.62f, 0.18f, 0.8f}},
        {"Shield", {0.35f, 0.75f, 1.0f, 0.6f}},       {"Magnet", {1.0f, 0.85f, 0.25f, 0.7f}},
        {"Lighting", {1.0f, 1.0f, 0.7f, 0.9f}},        {"Vertigo", {1.0f, 0.95f, 0.3f, 0.8f}},
        {"Mushroom", {0.75f, 0.4f, 1.0f, 0.7f}},       {"Explode", {1.0f, 0.4f, 0.1f, 0.9f}},
        {"Attack", {1.0f, 0.3f, 0.2f, 0.8f}},          {"Spark", {1.0f, 0.9f, 0.4f, 0.9f}},
    };
    for (const Entry& e : kColours)
        if (name.find(e.key) != std::string_view::npos) return e.colour;
    return {0.85f, 0.85f, 0.85f, 0.55f};  // dust and tyre smoke
}

}  // namespace

void RaceVisuals::OnDestroy() {
    LeaveInstance();
}

void RaceVisuals::LateUpdate() {
    // Looks are for drawing; a headless race leaves its scene undressed.
    if (!engine::SceneRenderer::AnyDrawing()) return;
    // The countdown starts at 0, so the first drawn frame dresses at once; with an interval of 5
    // the passes fall on frames 1, 6, 11. An interval of 1 or less dresses every frame.
    if (--framesToDress_ <= 0) {
        framesToDress_ = dressInterval;
        Dress();
    }
    // Runs after Dress, so a look added in this frame is already posed when it is first drawn.
    PoseModels();
}

float RaceVisuals::RaceTime() {
    // Race effects stand still while the race is paused.
    if (const TimeManager* clock = TimeManager::Instance()) return clock->RealTotaleTime();
    return engine::Time::time();
}

void RaceVisuals::PoseModels() {
    // Read once, so all models are posed for the same moment.
    const float time = RaceTime();
    for (const Posed& posed : posed_) {
        const ModelAnimatorController* controller = posed.controller.Get();
        GameObject* look = posed.look.Get();
        // A racer may have been destroyed or switched off since the last pass; its entry is
        // skipped until Dress rebuilds the list.
        if (!controller || !look || !controller->gameObject()->activeInHierarchy()) continue;
        const ModelAnimatorController::Clip* clip = controller->currentClip();
        // Without a current clip the default pose is applied, so a look does not stay stuck in its
        // last one.
        const PartPose pose = clip ? PoseFor(clip->name, controller->stateTime(), clip->length, time) : PartPose{};
        // The pose is set outright, not added to the old one, so nothing builds up over frames. It
        // goes on the look node and leaves the part's own transform alone.
        look->transform().SetLocalPosition(pose.offset);
        look->transform().SetLocalEulerAngles(engine::Vec3(pose.pitch, 0.0f, 0.0f));
        look->transform().SetLocalScale(engine::Vec3(pose.scale));
    }
}

void RaceVisuals::Dress() {
    DressTrack();
    DressCamera();
    // Visit fills these lists again from nothing, which drops objects that are gone and keeps the
    // others from being entered twice.
    emitters_.clear();
    overlays_.clear();
    posed_.clear();
    // Without a runtime there are no scenes to walk, and the lists stay empty.
    if (!engine::Runtime::HasCurrent()) return;
    // Both the persistent and the active scene may hold race objects. The UI tree is left out by
    // the name of its root.
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    for (engine::Scene* scene : {scenes.PersistentScene(), scenes.ActiveScene()})
        if (scene)
            for (GameObject* root : scene->GetRootGameObjects())
                if (root && root->name() != kUIRootName) Visit(*root);
}

void RaceVisuals::DressTrack() {
    RoadPathManager* road = RoadPathManager::Instance();
    // Nothing is lost by returning here: the next pass asks again, so a track that becomes valid
    // later is still dressed.
    if (!road || !road->IsValid()) return;
    // Without model nodes (a track built for a headless race) the looks hang under this object.
    auto nodeFor = [this](engine::Handle<GameObject>& model, const char* name) -> GameObject* {
        if (model) return model.Get();
        // Looks for the node made by an earlier pass first; otherwise each pass would create
        // another one.
        if (GameObject* own = gameObject()->FindChild(name)) return own;
        GameObject* own = GameObject::Create(name);
        own->transform().SetParent(&transform(), false);
        return own;
    };
    // The template path has the same form as the node name in RoadPathManager::LoadPathModel. An
    // empty model name is passed on as empty, not as a bare "Road/", so DressModel goes straight
    // to the plain look.
    DressModel<RoadRibbon>(*nodeFor(road->roadModel, "Road"), road->pathModelName.empty() ? "" : "Road/" + road->pathModelName,
                           PlainRoad);
    DressModel<EnvironmentScenery>(*nodeFor(road->sceneModel, "Environment"),
                                   road->sceneName.empty() ? "" : "Environment/" + road->sceneName, PlainEnvironment);
}

void RaceVisuals::DressCamera() {
    CarCameraFollow* follow = CarCameraFollow::Instance();
    // A camera that already has a view keeps its own settings; the values below are for one
    // without.
    if (!follow || follow->GetComponent<engine::CameraView>()) return;
    auto* view = follow->gameObject()->AddComponent<engine::CameraView>();
    view->fieldOfView = 60.0f;
    view->farClip = 1500.0f;
}

// Traffic is drawn as one mesh on the body, a racer as two separate models, each of which is
// checked for a look on its own.
void RaceVisuals::DressCar(CarMove& car) {
    GameObject& body = *car.gameObject();
    if (car.carType == CarMove::CarType::NormalCar) {
        if (HasLook(body)) return;
        const NormalCarItem* item = body.GetComponent<NormalCarItem>();
        // A traffic car without an item component is tinted as id 0.
        AddLookNode(body, "Car", TrafficTint(item ? item->id : 0), 1.15f);
        return;
    }
    // A racer's hero and mecha models are placed by the director; the car id is set with them.
    const PropState* props = body.GetComponent<PropState>();
    // A car id of 0 means the racer is not ready, and dressing it now would fix the wrong tint,
    // since a dressed model is never dressed again. It is tried again on the next pass.
    if (!props || car.carId == 0) return;
    const engine::Color tint = HeroTint(car.carId);
    if (GameObject* hero = props->carTrans.Get()) DressRacerModel(*hero, "Car", tint);
    if (GameObject* mecha = props->shapeShiftTrans.Get()) DressRacerModel(*mecha, "Mecha", tint);
}

void RaceVisuals::DressRacerModel(GameObject& model, const char* wholeKind, const engine::Color& tint) {
    if (HasLook(model)) return;
    bool anyPart = false;
    // Looks are hung below the parts, so the child list being walked here does not change. The
    // whole-model look, which does extend that list, is added after the loop.
    for (engine::Transform* child : model.transform().children()) {
        GameObject& part = *child->gameObject();
        const PartLook look = ModelPartLook(part.name());
        if (look.kind.empty()) continue;
        // Parts that are not marked as tinted get white instead of the hero's colour.
        AddLookNode(part, std::string(look.kind), look.tinted ? tint : engine::Color{1, 1, 1, 1});
        anyPart = true;
    }
    // A model whose template could not be built is a bare node: it is drawn whole.
    if (!anyPart) AddLookNode(model, wholeKind, tint);
}

// The look is chosen by object name. A name without one, such as that of a collider which is no
// track item, leaves the object as it is.
void RaceVisuals::DressItem(GameObject& item) {
    if (HasLook(item)) return;
    const ItemLook look = TrackItemLook(item.name());
    if (look.kind.empty()) return;
    AddLookNode(item, look.kind, look.tint, look.scale, look.lift);
}

// Walks the tree from parent to child and both dresses objects and collects them for the lists.
void RaceVisuals::Visit(GameObject& object) {
    if (object.IsDestroyed()) return;
    // Cars are tested first, so a car that also has a box collider is not treated as a track item.
    if (CarMove* car = object.GetComponent<CarMove>()) {
        DressCar(*car);
    } else if (object.GetComponent<ItemBase>() || object.GetComponent<engine::BoxCollider>()) {
        DressItem(object);
    }
    for (engine::ParticleEmitter* ps : object.GetComponents<engine::ParticleEmitter>())
        emitters_.emplace_back(ps);
    for (ScreenOverlay* overlay : object.GetComponents<ScreenOverlay>()) overlays_.emplace_back(overlay);
    // An ancestor's dressing has already run at this point, so looks it added to these parts are
    // found in the same pass.
    if (ModelAnimatorController* controller = object.GetComponent<ModelAnimatorController>())
        for (const char* part : {"Hero", "MechaBody"})
            if (GameObject* node = object.FindChild(part))
                if (GameObject* look = node->FindChild("Look"))
                    posed_.push_back({engine::Handle<ModelAnimatorController>(controller), engine::Handle<GameObject>(look)});
    // Look nodes are only for drawing; descending into them could get them dressed as objects
    // themselves.
    for (engine::Transform* child : object.transform().children())
        if (child->gameObject()->name() != "Look") Visit(*child->gameObject());
}

// Keeps no state per puff: each position follows from the race time and the puff's index, so a
// paused race clock also freezes the puffs.
void RaceVisuals::AddBillboards(engine::RenderList& list) const {
    constexpr int kPuffs = 6;
    const float now = RaceTime();
    for (const auto& handle : emitters_) {
        const engine::ParticleEmitter* ps = handle.Get();
        // The list can be a few frames old, so whether the effect still exists and plays is asked
        // again here.
        if (!ps || !ps->IsPlaying() || !ps->isActiveAndEnabled()) continue;
        const engine::Transform& t = ps->transform();
        engine::Vec3 origin = t.position();
        // Puffs trail away from the direction the source is facing.
        engine::Vec3 back = -t.forward();
        // Puffs stay with their source where the frame draws it.
        if (engine::Mat4 drawn; engine::SceneRenderer::DrawnWorld(t, drawn)) {
            // In the drawn matrix, column 3 is the position and column 2 the forward axis, which
            // still carries the scale and is therefore normalized.
            origin = engine::Vec3(drawn[3]);
            back = -glm::normalize(engine::Vec3(drawn[2]));
        }
        const engine::Color colour = EffectColour(ps->effectName);
        for (int i = 0; i < kPuffs; ++i) {
            // Each puff drifts back and up over its life, then starts again at the source.
            float life = now * 1.6f + static_cast<float>(i) / kPuffs;
            life -= std::floor(life);
            // The index shifts the phase, so the puffs of one source do not swing in step.
            const float sway = std::sin(static_cast<float>(i) * 2.4f + now * 3.0f) * 0.4f;
            engine::Billboard b;
            // At life 0.1 the puff is 0.3 back and 0.42 up from the source, its size is 0.63 and
            // its alpha 90 percent of the colour's.
            b.position = origin + back * (life * 3.0f) + engine::Vec3(sway, 0.3f + life * 1.2f, 0.0f);
            b.size = 0.5f + life * 1.3f;
            b.colour = colour;
            // Fading towards zero at the end of life hides the jump back to the source.
            b.colour.a = colour.a * (1.0f - life);
            list.billboards.push_back(b);
        }
    }
}

void RaceVisuals::AddOverlays(engine::RenderList& list) const {
    const float now = RaceTime();
    // Overlays are filtered at draw time as well, so one that was switched off since the last pass
    // disappears at once.
    for (const auto& handle : overlays_)
        if (const ScreenOverlay* overlay = handle.Get(); overlay && overlay->isActiveAndEnabled()) overlay->AddTo(list, now);
}

void RaceVisuals::Register(engine::ComponentRegistry& r) {
    r.Add<RaceVisuals>("RaceVisuals").Field("dressInterval", &RaceVisuals::dressInterval);
}

void RegisterRaceVisuals(engine::ComponentRegistry& r) {
    RoadRibbon::Register(r);
    EnvironmentScenery::Register(r);
    ScreenOverlay::Register(r);
    RaceVisuals::Register(r);
}

void AddRaceVisuals(engine::Scene& scene) { GameObject::Create("RaceVisuals", &scene)->AddComponent<RaceVisuals>(); }

// Called from outside the component, so it has to ask for the current instance and does nothing
// when there is none.
void AddRaceBillboards(engine::RenderList& list) {
    if (const RaceVisuals* visuals = RaceVisuals::Instance()) {
        visuals->AddBillboards(list);
        visuals->AddOverlays(list);
    }
}

// Uses the same part table and fallback as DressRacerModel, but needs neither a race nor a
// RaceVisuals instance.
void DressStandingModel(engine::GameObject& model, int heroId) {
    if (!engine::SceneRenderer::AnyDrawing()) return;
    // Makes a repeated call harmless, but also means that a model already dressed keeps its tint
    // when called with another hero id.
    if (model.GetComponentInChildren<engine::MeshRenderer>(true)) return;
    const engine::Color tint = HeroTint(heroId);
    auto addLook = [](engine::GameObject& part, std::string_view kind, const engine::Color& colour) {
        // Carries the same name as the racers' look nodes, so Visit passes over it too.
        engine::GameObject* look = engine::GameObject::Create("Look");
        look->transform().SetParent(&part.transform(), false);
        auto* mesh = look->AddComponent<engine::MeshRenderer>();
        mesh->kind = std::string(kind);
        mesh->tint = colour;
    };
    bool anyPart = false;
    for (engine::Transform* child : model.transform().children()) {
        const PartLook look = ModelPartLook(child->gameObject()->name());
        if (look.kind.empty()) continue;
        addLook(*child->gameObject(), look.kind, look.tinted ? tint : engine::Color{1, 1, 1, 1});
        anyPart = true;
    }
    // None of the children has a part look, so the model node itself gets one whole mesh.
    if (!anyPart) addLook(model, "Car", tint);
}

}  // namespace zk
