#pragma once
// Switches which UI layer receives touches by setting the touch mask of the scene's UI cameras.
#include "engine/core/SingleInstance.h"
#include "foundation/UISceneModuleType.h"
#include "ui/EventLayer.h"

namespace engine {
class ComponentRegistry;
class UICamera;
}

namespace zk {

class EventLayerController : public engine::SingleInstance<EventLayerController> {
public:
    // Takes the camera on its own object and the dialog cameras found by name, where not set.
    void Init();
    // The module's input layer by its screen row; a module that leaves the layer as it is does nothing.
    void SetEventLayer(UISceneModuleType module);
    void SetEventLayer(EventLayer layer);

    // The cameras whose touch masks are switched; the second dialog camera may be absent.
    engine::Handle<engine::UICamera> UICamera;
    engine::Handle<engine::UICamera> DialogCamera1;
    engine::Handle<engine::UICamera> DialogCamera2;
    engine::Handle<engine::GameObject> CameraObj;

    EventLayer curEventLayer = EventLayer::Nothing;
    int curMask = 0;

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
