/*
 * Checks the race countdown, first as a bare mapping from the count to an image name, then frame
 * by frame in the real race scene. The fixture opens the race, fixes the frame time and keeps the
 * box and its sprite; the tests then show the module and step frames. Record stores what each
 * frame displayed and Distinct folds that into the order of images, while the report counts race
 * starts and sounds. A separate test covers the log line of the skill item's upgrade.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/core/Log.h"
#include "items/GameSkillControl.h"
#include "items/SkillItem.h"
#include "sound/AudioManger.h"
#include "tests/race/GameSceneFixture.h"

namespace {

using zk::GameSkillControl;
using zk::UISceneModuleType;

TEST(GameSkillTick, ImageNamesTheCountLeftAndGoForTheLast) {
    struct Case { float old; const char* image; };
    // The image carries the count minus one, so 4 gives Countdown_3; from 1 downwards, 0.5
    // included, it is the go image.
    for (auto [old, image] : {Case{4, "Countdown_3"}, Case{3, "Countdown_2"}, Case{2, "Countdown_1"},
                              Case{1, "Countdown_go"}, Case{0.5f, "Countdown_go"}}) {
        EXPECT_EQ(GameSkillControl::TickImage(old), image) << old;
    }
}

TEST(SkillItem, UpgradingOnlyWritesItsLogLine) {
    engine::Runtime runtime;
    engine::LogCapture log;
    engine::GameObject::Create("SkillSpeed")->AddComponent<zk::SkillItem>()->UpgradeOnClick();
    EXPECT_TRUE(log.Contains("升级成功   SkillSpeed"));
}

// The countdown box of the real race scene, shown with frames of 0.05 s.
class Countdown : public race_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        OpenRace();
        driver_->SetFrameTime(0.05f);
        box = GameSkillControl::Instance();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(box, nullptr);
        sprite = box->CountDownSprite.Get();
        ASSERT_NE(sprite, nullptr);
    }
    // Runs the countdown, noting the image shown and whether the sprite is visible each frame.
    void Record(int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            const bool visible = sprite->gameObject()->activeInHierarchy();
            // A hidden frame gets an entry too, one that Distinct skips, so a gap between two
            // ticks does not count as a new image.
            images.push_back(visible ? sprite->spriteName : "");
        }
    }
    std::vector<std::string> Distinct() const {
        std::vector<std::string> out;
        for (const std::string& image : images)
            if (!image.empty() && (out.empty() || out.back() != image)) out.push_back(image);
        return out;
    }

    GameSkillControl* box = nullptr;
    engine::UISprite* sprite = nullptr;
    std::vector<std::string> images;
};

TEST_F(Countdown, ShowsThreeTwoOneGoAndStartsTheRaceOnceAfterThreePointFourSeconds) {
    UI().ShowModule(UISceneModuleType::GameSkill);
    // Four ticks of 17 frames make 68 frames, 3.40 s; at frame 67 the last tick is still running.
    Record(67);  // 3.35 s
    EXPECT_EQ(Report().raceStarts, 0);
    EXPECT_TRUE(Session().IsPause());
    Record(1);  // 3.40 s: the go tick has ended
    EXPECT_EQ(Report().raceStarts, 1);
    EXPECT_FALSE(Session().IsPause());
    EXPECT_EQ(Distinct(), (std::vector<std::string>{"Countdown_3", "Countdown_2", "Countdown_1", "Countdown_go"}));
    Record(40);
    EXPECT_EQ(Report().raceStarts, 1);
    EXPECT_FALSE(UI().IsOpen(UISceneModuleType::GameSkill));
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::CountDown), 4);
    EXPECT_EQ(Report().Count(zk::AudioManger::SoundName::StartGo), 1);
}

TEST_F(Countdown, EveryTickStartsVisibleAndGrowsFromNothing) {
    UI().ShowModule(UISceneModuleType::GameSkill);
    // Each tick begins on a multiple of 17 frames; the tick before it ends in that same frame.
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        if (tick > 0) RunFrames(16);
        // The samples fall on frames 1, 18, 35 and 52, one frame after each tick began, when the
        // growth has started but is still small.
        RunFrames(1);
        EXPECT_TRUE(sprite->gameObject()->activeInHierarchy());
        const float scale = sprite->transform().localScale().x;
        EXPECT_GT(scale, 0.0f);
        EXPECT_LT(scale, 0.2f);
        // Fresh from opaque: at most two frames of the fade have passed.
        EXPECT_GT(sprite->color.a, 0.9f);
    }
}

TEST_F(Countdown, ADurationOfOneShowsOnlyGoAndTheBackKeyDoesNothing) {
    box->Duration = 1.0f;
    UI().ShowModule(UISceneModuleType::GameSkill);
    box->Back();
    // One tick takes 17 frames, so 18 are enough for the single go image and the start of the
    // race.
    Record(18);
    EXPECT_EQ(Distinct(), (std::vector<std::string>{"Countdown_go"}));
    EXPECT_EQ(Report().raceStarts, 1);
}

}  // namespace
