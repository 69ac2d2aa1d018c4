#pragma once
// A tutorial trigger on the track: when the player's car reaches it on the level that teaches its
// step, the race pauses for that step of the tutorial. It is used once and sends the step to the
// analytics either way.
#include <functional>
#include <optional>
#include <utility>

#include "foundation/UIGuideType.h"
#include "race/ItemBase.h"
#include "tables/ItemOtherInfo.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

enum class GameGuideStep : int { Left = 0, Right = 1, UseCurProp = 2, UseFlyBmob = 3, UseSpeedup = 4 };
const char* GameGuideStepName(GameGuideStep step);

class GuideItem : public ItemBase, public OtherInfoReceiver {
public:
    GameGuideStep curStep = GameGuideStep::Left;

    // Shows a step of the tutorial over the race; true when it is shown (and the race then waits
    // for it). Unset, the scene's tutorial guide shows it with its bubble (ShowTutorialStep).
    static std::function<bool(UIGuideType)>& ShowGuide();
    static bool ShowTutorialStep(UIGuideType step);
    // The tutorial step this trigger shows for the player now, if any.
    std::optional<UIGuideType> GuideFor() const;

    void Awake() override;
    void GetItem(PropState* propCon) override;
    void Reset() override { curStep = templateStep_; }
    void ApplyOtherInfo(int first, int second) override;
    std::pair<int, int> GetOtherInfo() const override { return {0, static_cast<int>(curStep)}; }

    static void Register(engine::ComponentRegistry& r);

private:
    GameGuideStep templateStep_ = GameGuideStep::Left;
};

}  // namespace zk
