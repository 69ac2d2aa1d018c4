/*
 * Turns race events into pooled coin icons and labels on the UI canvas, and picks random box props
 * by weight. Awake subscribes to the events, Start fills the pool, and OnDestroy unsubscribes with
 * the stored tokens. A coin drop goes through GetUIPos to find its canvas point, and DropCoinItem
 * then flies each icon on. Prop draws roll against whole percent tables that are built on first
 * use and kept.
 */
#include "items/DropItemManage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "engine/ui/UISpace.h"
#include "items/DropCoinItem.h"
#include "race/CarCameraFollow.h"
#include "race/RaceEvents.h"
#include "tables/ModelData.h"
#include "tables/PropConfigData.h"
#include "ui/ShowLabel.h"
#include "ui/GameUIManager.h"

namespace zk {

void DropItemManage::Awake() {
    // The handlers capture a handle and test it before use, and their tokens are kept because
    // OnDestroy needs them to remove the handlers again.
    engine::Handle<DropItemManage> self(this);
    coinsToken_ = RaceEvents::coinsDropped.Add([self](const engine::Vec3& at, int count) {
        if (self) self->DropCoin(at, count);
    });
    weedOutToken_ = RaceEvents::carWeededOut.Add([self](int heroId) {
        if (self) self->ShowWeedOut(heroId);
    });
    lapToken_ = RaceEvents::lapBegun.Add([self](int lap) {
        if (self) self->ShowCircleCount(lap);
    });
}

void DropItemManage::Start() {
    // A burst of coin icons and a label or two at a time, ready before the race.
    engine::Pool& pool = engine::Pools().Get(kPoolName);
    // Only the shortfall is built: with 25 icons already free 15 more are made, and with 40 or
    // more none.
    pool.Prewarm(kCoinTemplate, std::max(0, kCoinIconsReady - pool.FreeCount(kCoinTemplate)));
    pool.Prewarm(kLabelTemplate, std::max(0, 2 - pool.FreeCount(kLabelTemplate)));
    // The canvas takes them as children while they fly: room for all of them at once.
    if (engine::GameObject* canvas = Canvas())
        canvas->transform().ReserveChildren(canvas->transform().children().size() + kCoinIconsReady + 2);
}

void DropItemManage::OnDestroy() {
    RaceEvents::coinsDropped.Remove(coinsToken_);
    RaceEvents::carWeededOut.Remove(weedOutToken_);
    RaceEvents::lapBegun.Remove(lapToken_);
}

// Returns the first row whose running sum reaches the roll. With weights 10, 20 and 30, a roll of
// 10 gives the first id, 11 to 30 the second and 31 to 60 the third; a roll above the total gives
// the fallback. A row of weight zero adds nothing to the sum, so a roll of 1 or more cannot land
// on it.
int DropItemManage::DrawProp(int roll, const std::array<int, 12>& percents) {
    int sum = 0;
    for (int i = 0; i < static_cast<int>(percents.size()); ++i) {
        sum += percents[static_cast<std::size_t>(i)];
        if (sum >= roll) return kFirstRandomBoxProp + i;
    }
    return kFallbackPropId;
}

const std::array<int, 12>& DropItemManage::Percents(bool isPlayer) {
    if (!percentsReady_) {
        // Whole percents once, so float sums cannot skip a row and tiny weights are not lost
        // between rolls.
        const PropConfigData& props = PropConfigData::Instance();
        for (int id = kFirstRandomBoxProp; id <= kLastRandomBoxProp; ++id) {
            const auto i = static_cast<std::size_t>(id - kFirstRandomBoxProp);
            // Rates are fractions scaled to percents and rounded to the nearest: 0.126 becomes 13.
            // A negative rate counts as 0, which keeps the running sum in DrawProp from falling.
            playerPercents_[i] = std::max(0, static_cast<int>(std::lround(props.GetPropRate(id) * 100.0f)));
            npcPercents_[i] = std::max(0, static_cast<int>(std::lround(props.GetNPCPropRate(id) * 100.0f)));
        }
        percentsReady_ = true;
    }
    return isPlayer ? playerPercents_ : npcPercents_;
}

int DropItemManage::GetRandomPropId(bool isPlayer) { return DrawProp(engine::Random::Range(1, 101), Percents(isPlayer)); }

engine::GameObject* DropItemManage::Canvas() const {
    GameUIManager* ui = GameUIManager::Instance();
    return ui ? ui->UICanvas.Get() : nullptr;
}

// Rebuilds the race camera's view and projection, then maps the point into canvas units. The zero
// vector comes back when there is no follow camera or WorldToUI gives no point.
engine::Vec3 DropItemManage::GetUIPos(const engine::Vec3& worldPos) const {
    const CarCameraFollow* follow = CarCameraFollow::Instance();
    if (!follow) return engine::Vec3(0.0f);
    const engine::Transform& eye = follow->transform();
    // These values stand when the follow camera has no CameraView to read from.
    float fov = 60.0f, nearClip = 0.3f, farClip = 1000.0f;
    if (const auto* view = follow->GetComponent<engine::CameraView>()) {
        fov = view->fieldOfView;
        nearClip = view->nearClip;
        farClip = view->farClip;
    }
    const engine::UISpace space = engine::UISpace::Current();
    const float aspect = space.screenHeight() > 0 ? static_cast<float>(space.screenWidth()) / space.screenHeight() : 16.0f / 9.0f;
    // The view matrix is the inverse of the eye's placement, built from position and rotation
    // alone, so a scale on the camera's transform has no effect.
    const engine::Mat4 view = glm::inverse(glm::translate(engine::Mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
    const engine::Mat4 projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
    const std::optional<engine::Vec2> ui = space.WorldToUI(projection * view, worldPos);
    return ui ? engine::Vec3(ui->x, ui->y, 0.0f) : engine::Vec3(0.0f);
}

void DropItemManage::DropCoin(const engine::Vec3& worldPos, int count) {
    engine::GameObject* canvas = Canvas();
    if (!canvas || count <= 0) return;
    const engine::Vec3 from = GetUIPos(worldPos);
    engine::Pool& pool = engine::Pools().Get(kPoolName);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = pool.Spawn(kCoinTemplate, canvas);
        // A failed spawn ends the drop early; the icons launched before it keep flying.
        if (!icon) return;
        // The position is set before the flight starts, because ShowOneAndMoveToBar takes it as
        // the starting point.
        icon->transform().SetLocalPosition(from);
        if (auto* coin = icon->GetComponent<DropCoinItem>()) coin->ShowOneAndMoveToBar(coinBarPos);
    }
}

void DropItemManage::ShowLabel(const std::string& text) {
    engine::GameObject* canvas = Canvas();
    if (!canvas) return;
    engine::GameObject* node = engine::Pools().Get(kPoolName).Spawn(kLabelTemplate, canvas);
    if (!node) return;
    // The zk:: prefix is needed here: inside this class the plain name ShowLabel means the method,
    // not the component type.
    if (auto* label = node->GetComponent<zk::ShowLabel>()) label->Show(text);
}

void DropItemManage::ShowWeedOut(int heroId) { ShowLabel("Passed " + ModelData::Instance().GetName(heroId)); }
void DropItemManage::ShowCircleCount(int circle) { ShowLabel(std::to_string(circle)); }
void DropItemManage::ShowGetColorEgg() { ShowLabel("Egg treasure"); }

void DropItemManage::Recycle(engine::GameObject* node) {
    if (node) engine::Pools().Despawn(node);
}

void DropItemManage::Register(engine::ComponentRegistry& r) {
    r.Add<DropItemManage>("DropItemManage").Field("coinBarPos", &DropItemManage::coinBarPos);
}

}  // namespace zk
