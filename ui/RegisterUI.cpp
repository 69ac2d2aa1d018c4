/*
 * Puts the UI component types into one registry by calling each type's own Register, which
 * supplies the type's name and its fields. It creates no components and keeps no state; the order
 * of the calls is what matters, with UIBoxBase going first.
 */
#include "ui/RegisterUI.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/BreathingEffect.h"
#include "ui/ButtonTween.h"
#include "ui/DialogBox.h"
#include "ui/EventLayerController.h"
#include "ui/FingerGuideEffect.h"
#include "ui/Grid.h"
#include "ui/PagePoint.h"
#include "ui/GameUIManager.h"
#include "ui/LockTipControllor.h"
#include "ui/ProgressBarNoMask.h"
#include "ui/RenderAdjusters.h"
#include "ui/ShowLabel.h"
#include "ui/TextLayer.h"
#include "ui/TranslucentUIMaskManager.h"
#include "ui/UIBoxBase.h"
#include "ui/UIBoxTween.h"
#include "ui/UIItemData.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIManager.h"

namespace zk {

void RegisterUI(engine::ComponentRegistry& r) {
    // Bases before the boxes that inherit their fields.
    UIBoxBase::Register(r);
    LockTipControllor::Register(r);
    UIGuideControllor::Register(r);
    UIBoxTween::Register(r);
    EventLayerController::Register(r);
    TranslucentUIMaskManager::Register(r);
    UIManager::Register(r);
    GameUIManager::Register(r);
    UIItemData::Register(r);
    ProgressBarNoMask::Register(r);
    ShowLabel::Register(r);
    DialogBox::Register(r);
    Grid::Register(r);
    PagePoint::Register(r);
    TextLayer::Register(r);
    ButtonTween::Register(r);
    BreathingEffect::Register(r);
    // ParticleLayer and ChangeToGrayMaterial both come from RenderAdjusters.h, so neither has a
    // header of its own name in the list above.
    ParticleLayer::Register(r);
    ChangeToGrayMaterial::Register(r);
    FingerGuideEffect::Register(r);
}

}  // namespace zk
