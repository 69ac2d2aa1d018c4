/*
 * Fills in the actions that the tutorial's race steps run, so that pressing a step's copy of a
 * button works the real HUD. BindRaceGuideSteps hands UIGuideControllor a set of callbacks and
 * touches no HUD itself. Each callback looks up the HUD or the race when it runs, so binding may
 * happen before either exists, and a callback that finds none does nothing or returns an empty
 * name.
 */
#include "race_screens/RaceGuideSteps.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "race/GameController.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "race_screens/HudNodes.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIItemData.h"

namespace zk {
namespace {

using G = UIGuideType;
using hud::SetShown;

// Runs fn on the race's HUD, if there is one.
template <typename F>
UIGuideControllor::Action OnHud(F fn) {
    // fn is copied into the action because the action outlives this call. The HUD is looked up at
    // each run, so a new race's HUD is picked up without binding again.
    return [fn] {
        if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance()) fn(*hud);
    };
}

}  // namespace

void BindRaceGuideSteps() {
    // Gives the sprite name of the prop icon on the HUD, or an empty string when there is no HUD
    // or no icon widget.
    UIGuideControllor::HeldPropIcon() = [] {
        GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance();
        return hud && hud->propIconSprite ? hud->propIconSprite->spriteName : std::string();
    };
    UIGuideControllor::ResumeRace() = [] {
        if (GameController* race = GameController::Instance()) race->ResumeGame();
    };
    // Steering steps take two actions, one for the press and one for the release. Without the
    // second, LeftDown would have no matching LeftUp. The press also shows the real button.
    UIGuideControllor::SetStepAction(G::GamePlayerUILeftGuide, OnHud([](GamePlayerUIControllor& hud) {
                                         hud.LeftDown();
                                         SetShown(hud.leftBtnGO, true);
                                     }),
                                     OnHud([](GamePlayerUIControllor& hud) { hud.LeftUp(); }));
    UIGuideControllor::SetStepAction(G::GamePlayerUIRightGuide, OnHud([](GamePlayerUIControllor& hud) {
                                         hud.RightDown();
                                         SetShown(hud.rightBtnGO, true);
                                     }),
                                     OnHud([](GamePlayerUIControllor& hud) { hud.RightUp(); }));
    // Using the prop also brings up the pause and prop buttons, so both are on screen once this
    // step is done.
    UIGuideControllor::SetStepAction(G::GamePlayerUIUseCurPropGuide, OnHud([](GamePlayerUIControllor& hud) {
                                         hud.UsePropOnClick();
                                         SetShown(hud.pauseBtnGO, true);
                                         SetShown(hud.pickPropBtnGO, true);
                                     }));
    UIGuideControllor::SetStepAction(G::GamePlayerUIUseFlyBmobGuide, OnHud([](GamePlayerUIControllor& hud) {
                                         hud.UseFlyBmobProp();
                                         SetShown(hud.FlyBombItemData, true);
                                     }));
    // This step reveals two items: the speed-up just used and the shield as well.
    UIGuideControllor::SetStepAction(G::GamePlayerUIUseSpeedupGuide, OnHud([](GamePlayerUIControllor& hud) {
                                         hud.UseSpeedUpProp();
                                         SetShown(hud.SpeedUpItemData, true);
                                         SetShown(hud.ShieldItemData, true);
                                     }));
}

}  // namespace zk
