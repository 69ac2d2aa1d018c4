#include "online/RegisterOnline.h"

#include "online/PlatformSetting.h"

namespace zk {

void RegisterOnline(engine::ComponentRegistry& r) { PlatformSetting::Register(r); }

}  // namespace zk
