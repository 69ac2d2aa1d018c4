#include "boot/VorlinMain.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "online/AndroidPackage.h"

namespace zk {

void VorlinMain::Awake() {
    if (started) return;
    started = true;
    // Desktop and headless runs are the developer's: logging stays on. A device build turns it off.
    engine::Log::SetEnabled(true);
    AndroidPackage::Instance().ProcessFirstTimeEnterGame();
}

void VorlinMain::Register(engine::ComponentRegistry& r) { r.Add<VorlinMain>("VorlinMain"); }

}  // namespace zk
