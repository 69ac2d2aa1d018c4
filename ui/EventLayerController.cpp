/*
 * Turns a module or an input layer into one touch mask and hands it to up to three UI cameras and
 * to the scene's focus object. Init fills the camera handles that are still empty, and
 * SetEventLayer skips those that stay so.
 */
#include "ui/EventLayerController.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UICamera.h"
#include "ui/PublicSceneObject.h"
#include "ui/Screens.h"

namespace zk {

void EventLayerController::Init() {
    if (!UICamera) UICamera = engine::Handle<engine::UICamera>(GetComponent<engine::UICamera>());
    if (!DialogCamera1) {
        // Both lookups share CameraObj, so afterwards it holds the result of whichever ran last.
        CameraObj = engine::Handle<engine::GameObject>(engine::GameObject::Find("DialogCamera1"));
        if (CameraObj) DialogCamera1 = engine::Handle<engine::UICamera>(CameraObj->GetComponent<engine::UICamera>());
    }
    if (!DialogCamera2) {
        CameraObj = engine::Handle<engine::GameObject>(engine::GameObject::Find("DialogCamera2"));
        if (CameraObj) DialogCamera2 = engine::Handle<engine::UICamera>(CameraObj->GetComponent<engine::UICamera>());
    }
}

void EventLayerController::SetEventLayer(UISceneModuleType module) {
    if (std::optional<EventLayer> layer = ScreenOf(module).layer) SetEventLayer(*layer);
}

void EventLayerController::SetEventLayer(EventLayer layer) {
    // Layer and mask are recorded even when there is no camera to take them.
    curEventLayer = layer;
    curMask = EventLayerMask(layer);
    PublicSceneObject& focus = PublicSceneObject::Instance();
    for (engine::UICamera* camera : {UICamera.Get(), DialogCamera1.Get(), DialogCamera2.Get()}) {
        if (!camera) continue;
        camera->SetTouchMask(curMask);
        focus.ChangeLayerEvent(curMask);
    }
}

void EventLayerController::Register(engine::ComponentRegistry& r) {
    r.Add<EventLayerController>("EventLayerController");
}

}  // namespace zk
