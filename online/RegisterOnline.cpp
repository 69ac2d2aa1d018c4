/*
 * Hands one registry to each online component in turn, so a new template component of this folder
 * needs its line here.
 */
#include "online/RegisterOnline.h"

#include "online/Adcontrol.h"
#include "online/HouseAdCard.h"
#include "online/PlatformSetting.h"
#include "online/REWARDED.h"
#include "online/privacyPolicy.h"

namespace zk {

void RegisterOnline(engine::ComponentRegistry& r) {
    PlatformSetting::Register(r);
    Adcontrol::Register(r);
    HouseAdCard::Register(r);
    REWARDED::Register(r);
    privacyPolicy::Register(r);
}

}  // namespace zk
