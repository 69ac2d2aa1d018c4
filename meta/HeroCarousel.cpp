/*
 * Puts pooled hero models under one container and shows one at a time. Build sizes the model,
 * animator and voice lists alike, so one index serves all three; a slot may stay empty, and Model
 * and Anim then give null. Show switches the visible model and its voice together, and Drop lets a
 * model fall into place. Build may run again and keeps models that are still in place.
 */
#include "meta/HeroCarousel.h"

#include "ui/PagePoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/resources/PoolManager.h"
#include "race/AnimatorManager.h"
#include "race/RaceVisuals.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"

namespace zk {
void HeroCarousel::Build(engine::GameObject* container, const std::vector<int>& stateIds, int layer) {
    container_ = engine::Handle<engine::GameObject>(container);
    const ModelData& heroes = ModelData::Instance();
    modelTranArr.resize(stateIds.size());
    modelAnimArr.resize(stateIds.size());
    voices_.resize(stateIds.size());
    for (std::size_t i = 0; i < stateIds.size(); ++i) {
        // An id that is a multiple of 100 is moved to the next one: 1200 becomes 1201, while 1203
        // stays.
        const int id = stateIds[i] % 100 == 0 ? stateIds[i] + 1 : stateIds[i];
        voices_[i] = heroes.GetZephonSound(id);
        // A model the pool took back (a race's reset may take back the whole pool) is spawned again.
        const engine::GameObject* have = modelTranArr[i].Get();
        // Being alive is not enough: the model must still be spawned and still hang under this
        // container, or the slot is filled anew.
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
        // A pooled model may still carry the pose of its last use, so position, rotation and scale
        // are all set again.
        t.SetLocalPosition(engine::Vec3(0.0f));
        t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
        t.SetLocalScale(engine::Vec3(modelScale));
        model->SetLayerRecursively(layer);
        DressStandingModel(*model, id);
        // Models stay hidden until Show picks one.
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
        // An index that matches no slot, such as -1, hides every model and stops every voice.
        const bool shown = i == index;
        if (engine::GameObject* model = modelTranArr[at].Get()) {
            model->SetActive(shown);
            if (shown) model->transform().SetLocalPosition(engine::Vec3(0.0f));
        }
        // Voices are handled apart from models, so a slot without a model can still speak.
        if (!audio || voices_[at].empty()) continue;
        if (shown) audio->PlaySoundByName(voices_[at]);
        else audio->StopSoundByName(voices_[at]);
    }
}

void HeroCarousel::Drop(int index, float height, float seconds) {
    engine::GameObject* model = Model(index);
    if (!model) return;
    // A tween still running from an earlier move would fight the new one over the position. With a
    // height of 3 the model starts at y = 3 and reaches 0 after the given seconds.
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

void HeroCarousel::ShowPages(engine::GameObject& screen, int count, int index) {
    engine::GameObject* node = screen.FindChild("Hero/Pages");
    PagePoint* pages = node ? node->GetComponent<PagePoint>() : nullptr;
    // The last argument is true only when the number of pages differs from what the node holds, as
    // when 5 becomes 6.
    if (pages) pages->Init(count, index, pages->PageNum() != count);
}

}  // namespace zk
