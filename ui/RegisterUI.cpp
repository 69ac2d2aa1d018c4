#include "ui/RegisterUI.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/EventLayerController.h"
#include "ui/GameUIManager.h"
#include "ui/LockTipControllor.h"
#include "ui/PlaceholderBox.h"
#include "ui/ProgressBarNoMask.h"
#include "ui/ShowLabel.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIBoxBase.h"
#include "ui/UIBoxTween.h"
#include "ui/UIItemData.h"
#include "ui/UIManager.h"

namespace zk {

void RegisterUI(engine::ComponentRegistry& r) {
    // Bases before the boxes that inherit their fields.
    UIBoxBase::Register(r);
    PlaceholderBox::Register(r);
    LockTipControllor::Register(r);
    UIBoxTween::Register(r);
    EventLayerController::Register(r);
    TranslucentUIMaskManager::Register(r);
    UIManager::Register(r);
    GameUIManager::Register(r);
    UIItemData::Register(r);
    ProgressBarNoMask::Register(r);
    ShowLabel::Register(r);
}

}  // namespace zk
