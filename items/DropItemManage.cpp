#include "items/DropItemManage.h"

#include "race/RaceEvents.h"

namespace zk {

void DropItemManage::Awake() {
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

void DropItemManage::OnDestroy() {
    RaceEvents::coinsDropped.Remove(coinsToken_);
    RaceEvents::carWeededOut.Remove(weedOutToken_);
    RaceEvents::lapBegun.Remove(lapToken_);
}

// The coin icons and labels are drawn by the HUD's widgets; a race without a screen shows nothing.
void DropItemManage::DropCoin(const engine::Vec3& /*worldPos*/, int /*count*/) {}
void DropItemManage::ShowWeedOut(int /*heroId*/) {}
void DropItemManage::ShowCircleCount(int /*circle*/) {}

}  // namespace zk
