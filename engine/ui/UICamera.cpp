/*
 * Answers layer queries from the camera's masks and, on Awake, installs touch dispatch on the
 * current runtime, where further cameras reuse the hook.
 */
#include "engine/ui/UICamera.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISpace.h"

namespace engine {

bool UICamera::DrawsLayer(int layer) const { return MaskHasLayer(cullingMask, layer); }
bool UICamera::TouchesLayer(int layer) const { return MaskHasLayer(touchMask, layer); }

void UICamera::Awake() { UIEventSystem::Install(Runtime::Current()); }

}  // namespace engine
