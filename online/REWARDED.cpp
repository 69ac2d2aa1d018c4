#include "online/REWARDED.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "online/Adcontrol.h"

namespace zk {

void REWARDED::Start() {
    engine::UIButton* button = GetComponent<engine::UIButton>();
    if (!button) {
        engine::Log::Error("REWARDED on \"" + gameObject()->name() + "\" has no UIButton beside it");
        return;
    }
    engine::Handle<REWARDED> self(this);
    // Like the menu's own offer, it plays no click: the card takes over the screen at once.
    button->onClick.Add([self] {
        if (REWARDED* offer = self.Get()) offer->showit();
    });
}

void REWARDED::showit() {
    if (Adcontrol* ads = Adcontrol::instance()) ads->ShowRewardBasedVideo();
    else engine::Log::Warning("REWARDED: no ads in this run");
}

void REWARDED::Register(engine::ComponentRegistry& r) { r.Add<REWARDED>("REWARDED"); }

}  // namespace zk
