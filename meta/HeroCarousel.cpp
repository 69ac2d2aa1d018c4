#include "meta/HeroCarousel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/PoolManager.h"
#include "race/AnimatorManager.h"
#include "race/RaceLooks.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"

namespace zk {
namespace {

// A model in a menu is drawn by the UI's model view with the same part looks as a racer; a
// headless run draws nothing and builds no looks.
void DressModel(engine::GameObject& model, int heroId) {
    if (!engine::SceneRenderer::AnyDrawing()) return;
    if (model.GetComponentInChildren<engine::MeshRenderer>(true)) return;
    const engine::Color tint = HeroTint(heroId);
    auto addLook = [](engine::GameObject& part, std::string_view kind, const engine::Color& colour) {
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
    if (!anyPart) addLook(model, "Car", tint);
}

}  // namespace

void HeroCarousel::Build(engine::GameObject* container, const std::vector<int>& stateIds, int layer) {
    container_ = engine::Handle<engine::GameObject>(container);
    const ModelData& heroes = ModelData::Instance();
    modelTranArr.resize(stateIds.size());
    modelAnimArr.resize(stateIds.size());
    voices_.resize(stateIds.size());
    for (std::size_t i = 0; i < stateIds.size(); ++i) {
        const int id = stateIds[i] % 100 == 0 ? stateIds[i] + 1 : stateIds[i];
        voices_[i] = heroes.GetZephonSound(id);
        // A model the pool took back (a race's reset may take back the whole pool) is spawned again.
        const engine::GameObject* have = modelTranArr[i].Get();
        if (have && container && engine::Pools().IsSpawned(have) && have->transform().parent() == &container->transform())
            continue;
        if (!container || !heroes.GetIsUse(id)) continue;
        const std::string& prefab = heroes.GetPrefabName(id);
        if (prefab.empty()) {
            engine::Log::Warning("hero carousel: hero " + std::to_string(id) + " has no model name in " +
                                 heroes.GetFileName());
            continue;
        }
        engine::GameObject* model = engine::Pools().Get(poolName).Spawn("Characters/" + prefab, container);
        if (!model) continue;  // the template logged why
        engine::Transform& t = model->transform();
        t.SetLocalPosition(engine::Vec3(0.0f));
        t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
        t.SetLocalScale(engine::Vec3(modelScale));
        model->SetLayerRecursively(layer);
        DressModel(*model, id);
        model->SetActive(false);
        auto* anim = model->GetComponent<AnimatorManager>();
        if (anim) anim->Init();
        modelTranArr[i] = engine::Handle<engine::GameObject>(model);
        modelAnimArr[i] = engine::Handle<AnimatorManager>(anim);
    }
}

void HeroCarousel::Show(int index) {
    AudioManger* audio = AudioManger::Instance();
    for (int i = 0; i < count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool shown = i == index;
        if (engine::GameObject* model = modelTranArr[at].Get()) {
            model->SetActive(shown);
            if (shown) model->transform().SetLocalPosition(engine::Vec3(0.0f));
        }
        if (!audio || voices_[at].empty()) continue;
        if (shown) audio->PlaySoundByName(voices_[at]);
        else audio->StopSoundByName(voices_[at]);
    }
}

void HeroCarousel::Drop(int index, float height, float seconds) {
    engine::GameObject* model = Model(index);
    if (!model) return;
    engine::Tween::KillTarget(model);
    model->transform().SetLocalPosition(engine::Vec3(0.0f, height, 0.0f));
    engine::Tween::LocalMove(model, engine::Vec3(0.0f), seconds);
}

engine::GameObject* HeroCarousel::Model(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return modelTranArr[static_cast<std::size_t>(index)].Get();
}

AnimatorManager* HeroCarousel::Anim(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return modelAnimArr[static_cast<std::size_t>(index)].Get();
}

}  // namespace zk
