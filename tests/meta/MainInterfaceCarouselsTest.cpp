/*
 * Checks the hero carousel on the menu, the level panel and the hero detail screen inside a
 * running menu scene. A turn is made through a screen's own click handler; then the test reads the
 * model's height, the recorded sounds and the triggers its animator has fired as frames pass.
 * Trigger counts only grow, so a later count is compared with an earlier one. Two further tests
 * cover the way back from the level map and a pool that has taken its models back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/PoolManager.h"
#include "meta/CharacterDetailControllor.h"
#include "meta/LevelInfoControllor.h"
#include "meta/MainInterfaceControllor.h"
#include "player/GlobalConst.h"
#include "race/AnimatorManager.h"
#include "tables/ModelData.h"
#include "tests/support/game/GameReportRecorder.h"
#include "tests/ui/UISceneFixture.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;

// Triggers the model's animator has fired whose name starts with the given text.
int Fired(engine::GameObject* model, const std::string& trigger) {
    // A missing model, manager or animator gives -1 rather than 0, so a test asking for one
    // trigger or more fails instead of crashing.
    AnimatorManager* manager = model ? model->GetComponent<AnimatorManager>() : nullptr;
    if (!manager || !manager->anim) return -1;
    const auto& fired = manager->anim->firedTriggers();
    // rfind with position 0 matches at the start of the name, so "ShowTrigger" also counts
    // "ShowTrigger2", while "ShowTrigger2" leaves the plain name out.
    return static_cast<int>(
        std::count_if(fired.begin(), fired.end(), [&](const std::string& t) { return t.rfind(trigger, 0) == 0; }));
}

// Opens the menu scene with the main interface already showing, so a test can use the menu's
// controller at once and has to open the other screens itself.
class HeroCarousels : public UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        OpenMenuScene();
        AudioManger::GetOrCreate();
        GlobalConst::SceneName = SceneType::UIScene;
        UIManager::Instance()->ShowModule(M::MainInterface);
        RunFrames(2);
    }
    // Counts 30 frames to the second. The cast cuts the fraction off and the extra frame makes up
    // for it: 0.25 s is 7.5, cut to 7, so 8 frames run.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 30.0f) + 1); }
};

// Each screen's carousel after a turn: the next hero comes down from its own height, speaks, and
// plays its show animation at once and then again, for ever on the menu (its show alternates two
// clips) and once more on the other screens.
TEST_F(HeroCarousels, ATurnDropsTheNextHeroInAndPlaysItsShowAnimationAsEachScreenWants) {
    // The fields are functions because a screen's controller is looked up when called, after
    // open() has run, and because index and id change with the turn.
    struct Screen {
        const char* name;
        std::function<void()> open;
        std::function<const HeroCarousel&()> carousel;
        std::function<void()> turnRight;
        std::function<int()> index;
        std::function<int()> id;
        float height, landSeconds;
        const char* trigger;
        bool repeats;
    };
    const Screen screens[] = {
        {"menu", [] {}, []() -> const HeroCarousel& { return MainInterfaceControllor::Instance()->carousel; },
         [] { MainInterfaceControllor::Instance()->RightOnClick(); },
         [] { return MainInterfaceControllor::Instance()->modelIndex; },
         [] { return MainInterfaceControllor::Instance()->roster.CurrentId(); }, MainInterfaceControllor::kDropHeight,
         MainInterfaceControllor::kDropSeconds, "ShowTrigger", true},
        {"level panel",
         [] {
             // The panel gets its level before it is shown.
             LevelInfoControllor::Instance()->InitData(1);
             UIManager::Instance()->ShowModule(M::LevelInfo);
         },
         []() -> const HeroCarousel& { return LevelInfoControllor::Instance()->carousel; },
         [] { LevelInfoControllor::Instance()->RightOnClick(); },
         [] { return LevelInfoControllor::Instance()->modelIndex; },
         [] { return LevelInfoControllor::Instance()->roster.CurrentId(); }, LevelInfoControllor::kDropHeight,
         LevelInfoControllor::kDropSeconds, "ShowTrigger2", false},
        {"hero detail", [] { UIManager::Instance()->ShowModule(M::CharacterDetail); },
         []() -> const HeroCarousel& { return CharacterDetailControllor::Instance()->carousel; },
         [] { CharacterDetailControllor::Instance()->RightOnClick(); },
         [] { return CharacterDetailControllor::Instance()->modelIndex; },
         [] { return CharacterDetailControllor::Instance()->roster.CurrentId(); }, CharacterDetailControllor::kDropHeight,
         CharacterDetailControllor::kDropSeconds, "ShowTrigger2", false},
    };
    // The screens open one after another in the same scene, and none is closed in between.
    for (const Screen& screen : screens) {
        screen.open();
        RunFrames(2);
        screen.turnRight();
        // Read after the turn, so the model below is the hero coming in, not the one leaving.
        const int index = screen.index();
        engine::GameObject* model = screen.carousel().Model(index);
        ASSERT_NE(model, nullptr) << screen.name;
        EXPECT_TRUE(model->activeSelf()) << screen.name;
        // No frame may run between the turn and this check, or the model would already have left
        // its starting height.
        EXPECT_FLOAT_EQ(model->transform().localPosition().y, screen.height) << screen.name;
        // An id ending in 00 is a hero at level 0, whose voice is looked up under level 1: 200
        // becomes 201, while 101 stays.
        const int id = screen.id() % 100 == 0 ? screen.id() + 1 : screen.id();
        const auto& sounds = world_->Report().sounds;
        ASSERT_FALSE(sounds.empty()) << screen.name;
        EXPECT_EQ(sounds.back(), ModelData::Instance().GetZephonSound(id)) << screen.name << ": the hero speaks";
        RunSeconds(screen.landSeconds);
        EXPECT_FLOAT_EQ(model->transform().localPosition().y, 0.0f) << screen.name;
        // The base for the counts below. It may be more than 1, so they are written relative to
        // it.
        const int first = Fired(model, screen.trigger);
        EXPECT_GE(first, 1) << screen.name;
        RunSeconds(7.0f);
        EXPECT_GE(Fired(model, screen.trigger), first + 1) << screen.name << ": again within 7 s";
        // Now 17 s after the landing. With first at 1, the menu needs 4 or more by now, and the
        // other screens must have stopped at exactly 2.
        RunSeconds(10.0f);
        if (screen.repeats) {
            EXPECT_GE(Fired(model, screen.trigger), first + 3) << screen.name << ": it repeats";
        } else {
            EXPECT_EQ(Fired(model, screen.trigger), first + 1) << screen.name << ": only once more";
        }
        for (int i = 0; i < screen.carousel().count(); ++i)
            if (i != index) {
                EXPECT_FALSE(screen.carousel().Model(i)->activeSelf()) << screen.name << " model " << i;
            }
    }
}

TEST_F(HeroCarousels, BackFromTheLevelMapTheMenuHeroGoesOnPlayingItsShow) {
    MainInterfaceControllor& menu = *MainInterfaceControllor::Instance();
    engine::GameObject* model = menu.carousel.Model(menu.modelIndex);
    ASSERT_NE(model, nullptr);
    menu.LevelGameOnClick();
    RunFrames(10);
    ASSERT_FALSE(menu.gameObject()->activeSelf());  // the map stands in for the menu
    // The level panel is hidden before the map goes back. Either box may be absent; the assertion
    // below fails if the menu did not return.
    if (UIBoxBase* panel = UIManager::Instance()->GetBox(M::LevelInfo)) panel->Hide();
    if (UIBoxBase* map = UIManager::Instance()->GetBox(M::LevelSelect)) map->Back();
    RunFrames(10);
    ASSERT_TRUE(menu.gameObject()->activeSelf());
    // Counted after the return, so shows played before the map opened cannot satisfy the check.
    const int before = Fired(model, "ShowTrigger");
    RunSeconds(11.0f);
    EXPECT_GE(Fired(model, "ShowTrigger"), before + 2);
}

TEST_F(HeroCarousels, AModelThePoolTookBackIsSpawnedAgainWhenTheScreenShows) {
    CharacterDetailControllor& detail = *CharacterDetailControllor::Instance();
    UIManager::Instance()->ShowModule(M::CharacterDetail);
    RunFrames(2);
    // Proves there was a model to lose, otherwise the respawn below would show nothing.
    ASSERT_NE(detail.carousel.Model(detail.modelIndex), nullptr);
    detail.Hide();
    RunFrames(20);
    // Empties the carousel's pool behind its back while the screen is hidden.
    engine::Pools().Get(detail.carousel.poolName).DespawnAll();
    UIManager::Instance()->ShowModule(M::CharacterDetail);
    RunFrames(2);
    for (int i = 0; i < detail.carousel.count(); ++i) {
        engine::GameObject* model = detail.carousel.Model(i);
        ASSERT_NE(model, nullptr) << i;
        // A model pointer alone is not enough: the carousel could still hold an object the pool
        // has taken back, so the pool is asked as well.
        EXPECT_TRUE(engine::Pools().IsSpawned(model)) << i;
        EXPECT_EQ(model->transform().parent(), &detail.modelContainer->transform()) << i;
        EXPECT_EQ(model->activeSelf(), i == detail.modelIndex) << i;
    }
}

}  // namespace
}  // namespace zk::test
