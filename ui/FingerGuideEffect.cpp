/*
 * Plays a pointing finger for as long as its object is enabled. OnEnable checks the player's
 * state, lets Prepare find or load the finger and match it to the object's render layer, then
 * starts an endless tween that OnDisable kills. Prepare must come before the start, because it
 * fills the Finger handle that starting and stopping work on.
 */
#include "ui/FingerGuideEffect.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UIWidget.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"

namespace zk {
namespace {

struct LayerRow {
    int layer;
    FingerGuideEffect::LayerOrders orders;
};
// Render layer, then the orders of finger, circle and background. The ranges don't overlap: on
// layer 11 even the lower background part, at 31 - 8 = 23, stays above layer 5's finger at 19.
constexpr std::array<LayerRow, 5> kLayerOrders{{
    {5, {19, 18, 1}}, {11, {39, 38, 31}}, {12, {59, 58, 51}}, {13, {79, 78, 71}}, {14, {99, 98, 91}}}};

// The background's lower part draws this far under the rest of it.
constexpr int kBgParticleBelow = 8;

void SetOrders(engine::GameObject* node, int order) {
    if (!node) return;
    for (engine::UIWidget* widget : node->GetComponentsInChildren<engine::UIWidget>(true)) widget->SetSortingOrder(order);
}

}  // namespace

std::optional<FingerGuideEffect::LayerOrders> FingerGuideEffect::OrdersFor(int renderLayer) {
    for (const LayerRow& row : kLayerOrders)
        if (row.layer == renderLayer) return row.orders;
    return std::nullopt;
}

void FingerGuideEffect::OnEnable() {
    // The first start of the game has its own pointers; the finger waits until it is over.
    if (GlobalConst::FirstIn) return;
    // IgnoreVisibleConfig overrides the player's state, but not the first-start check above.
    if (!PlayerData::Instance().GetPlayFingerGuideState() && !IgnoreVisibleConfig) return;
    Prepare();
    StartFingerGuideEffect();
}

void FingerGuideEffect::OnDisable() { StopFingerGuideEffect(); }

void FingerGuideEffect::Prepare() {
    // A finger left from an earlier enable is used again, so toggling the object does not stack up
    // copies.
    engine::GameObject* finger = gameObject()->FindChild("FingerGuide");
    if (!finger) {
        finger = engine::Templates::Instantiate("UIScene/FingerGuide", gameObject());
        if (!finger) return;  // the template loader logged why
        finger->transform().SetLocalPosition(engine::Vec3(0.0f));
    }
    // Done on each enable, so an object that changed its layer in between gets the matching layer
    // and orders.
    finger->SetLayerRecursively(gameObject()->layer());
    if (const std::optional<LayerOrders> orders = OrdersFor(gameObject()->layer())) {
        // A row wins over orders set in the template: layer 12 gives 59, 58 and 51 whatever the
        // fields held.
        FingerLayer = orders->finger;
        CircleLayer = orders->circle;
        BgLayer = orders->background;
    }
    Finger = engine::Handle<engine::GameObject>(finger->FindChild("Finger"));
    CirclePS = engine::Handle<engine::GameObject>(finger->FindChild("CirclePS"));
    BgPS = engine::Handle<engine::GameObject>(finger->FindChild("BgPS"));
    if (engine::GameObject* f = Finger.Get())
        if (auto* widget = f->GetComponent<engine::UIWidget>()) widget->SetSortingOrder(FingerLayer);
    SetOrders(CirclePS.Get(), CircleLayer);
    if (engine::GameObject* bg = BgPS.Get()) {
        bg->SetActive(IsShowBgPS);
        if (IsShowBgPS) {
            SetOrders(bg, BgLayer);
            // Has to follow the call above, which covers the whole background and would set this
            // part back to BgLayer.
            SetOrders(bg->FindChild("Particle System (3)"), BgLayer - kBgParticleBelow);
        }
    }
}

void FingerGuideEffect::StartFingerGuideEffect() {
    engine::GameObject* finger = Finger.Get();
    if (!finger) return;
    // Without this a second start would leave two tweens pulling at the same finger.
    engine::Tween::KillTarget(finger);
    finger->transform().SetLocalPosition(StartPos);
    // Duration is one leg: with the defaults 0.55 seconds out and 0.55 back, a cycle of 1.1
    // seconds.
    engine::Tween::LocalMove(finger, EndPos, Duration).SetEase(EaseType).SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
}

void FingerGuideEffect::StopFingerGuideEffect() {
    if (engine::GameObject* finger = Finger.Get()) engine::Tween::KillTarget(finger);
}

void FingerGuideEffect::Register(engine::ComponentRegistry& r) {
    r.Add<FingerGuideEffect>("FingerGuideEffect")
        .Field("IgnoreVisibleConfig", &FingerGuideEffect::IgnoreVisibleConfig)
        .Field("IsShowBgPS", &FingerGuideEffect::IsShowBgPS)
        .Field("FingerLayer", &FingerGuideEffect::FingerLayer)
        .Field("CircleLayer", &FingerGuideEffect::CircleLayer)
        .Field("BgLayer", &FingerGuideEffect::BgLayer)
        .Field("Duration", &FingerGuideEffect::Duration)
        .Field("EaseType", &FingerGuideEffect::EaseType)
        .Field("StartPos", &FingerGuideEffect::StartPos)
        .Field("EndPos", &FingerGuideEffect::EndPos);
}

}  // namespace zk
