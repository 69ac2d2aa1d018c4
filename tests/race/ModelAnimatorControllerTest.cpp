// A hero's or mecha's animator controller: the model's clips from the animation table, the
// triggers its managers fire moving it between them, one-shot clips giving way when they end,
// and a broken table row named in one line without stopping the model.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/NameHash.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "race/AnimatorManager.h"
#include "race/ModelAnimatorController.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"

namespace {

using engine::GameObject;

// Builds a model node and steps it in fixed steps. The three pointers refer to the model built
// last, so a test that calls Build again must not keep using ones it copied earlier.
class ModelAnimation : public ::testing::Test {
protected:
    ModelAnimation() { engine::Resources::SetRoot(ZK_SOURCE_ASSETS); }
    // One test points the root at a temporary directory that vanishes with the test body, so the
    // root is put back here for whatever runs next.
    ~ModelAnimation() override { engine::Resources::SetRoot(ZK_SOURCE_ASSETS); }

    // A model node as its template builds it: animator, controller and, for a hero, its manager.
    void Build(const std::string& modelName, const char* defaultState = "Idle") {
        // The name matters: the controller uses it to find the model's rows in the animation
        // table.
        GameObject* model = GameObject::Create(modelName);
        animator = model->AddComponent<engine::Animator>();
        // Set before the first step below, so that the model starts in the state the test asks
        // for.
        animator->defaultState = defaultState;
        controller = model->AddComponent<zk::ModelAnimatorController>();
        manager = model->AddComponent<zk::AnimatorManager>();
        manager->Init();
        Step();
    }
    void Step(float seconds = engine::Runtime::kFixedDelta) {
        // The small slack stops rounding errors in t from adding a step: 0.5 s gives 25 steps of
        // 0.02 s. A positive time shorter than one step still runs a full one.
        for (float t = 0.0f; t < seconds - 1e-4f; t += engine::Runtime::kFixedDelta) runtime.Step(engine::Runtime::kFixedDelta);
    }
    // A model without clips has no current clip, hence the placeholder instead of a null access.
    std::string State() const { return controller->currentClip() ? controller->currentClip()->name : "(none)"; }

    zk::test::CleanWorld world;
    engine::Runtime runtime;
    engine::Animator* animator = nullptr;
    zk::ModelAnimatorController* controller = nullptr;
    zk::AnimatorManager* manager = nullptr;
};

TEST_F(ModelAnimation, TheModelsClipsComeFromTheTableByItsName) {
    Build("Hero_Volt");
    EXPECT_EQ(controller->clips().size(), 7u);
    const auto* setting = controller->FindClip("Setting");
    ASSERT_NE(setting, nullptr);
    // The length is last frame minus first, 39 frames here and not 40, divided by the frame rate.
    EXPECT_NEAR(setting->length, (300 - 261) / zk::ModelAnimatorController::kFramesPerSecond, 1e-4f);
    EXPECT_FALSE(setting->holds);
    EXPECT_TRUE(controller->FindClip("Run")->holds);
    EXPECT_TRUE(controller->FindClip("SpeedUp")->holds);  // held until the boost ends
    EXPECT_EQ(controller->FindClip("Open"), nullptr);     // the mecha's, not the hero's
    EXPECT_EQ(State(), "Idle");
}

TEST_F(ModelAnimation, EachTriggerEntersItsClipAndAOneShotClipGivesWayWhenItEnds) {
    struct Case { const char* model; const char* defaultState; const char* trigger; const char* entered; const char* after; };
    // In the fourth row SpeedUp is also the state afterwards, because that clip holds until
    // SpeedUpBackTrigger leads out of it through SpeedUpBack to Run. The Show clips return to
    // Idle, while the other one-shot clips lead to Run.
    const Case cases[] = {
        {"Hero_Blaze", "Idle", "SittingTrigger", "Setting", "Run"},
        {"Hero_Blaze", "Idle", "ShowTrigger1", "Show1", "Idle"},
        {"Hero_Blaze", "Idle", "ShowTrigger2", "Show2", "Idle"},
        {"Hero_Blaze", "Run", "SpeedUpTrigger", "SpeedUp", "SpeedUp"},
        {"Hero_Blaze", "SpeedUp", "SpeedUpBackTrigger", "SpeedUpBack", "Run"},
        {"Mecha_Nova", "Init", "OpenTrigger", "Open", "Run"},
        {"Mecha_Nova", "Run", "AttackTrigger", "Attack", "Run"},
    };
    for (const Case& c : cases) {
        Build(c.model, c.defaultState);
        animator->SetTrigger(c.trigger);
        Step();
        EXPECT_EQ(State(), c.entered) << c.trigger;
        EXPECT_FALSE(animator->IsTriggerSet(c.trigger)) << c.trigger << ": the transition takes it";
        // The manager learns of the new state as a hash of its name, within the same step that
        // took the trigger.
        EXPECT_EQ(manager->lastEnteredState, engine::NameHash(c.entered)) << c.trigger;
        // Waits for the clip's own length plus about five steps, which leaves a one-shot clip time
        // to end and hand over.
        Step(controller->FindClip(c.entered)->length + 0.1f);
        EXPECT_EQ(State(), c.after) << c.trigger;
        Step(3.0f);
        EXPECT_EQ(State(), c.after) << c.trigger << ": a loop or a held clip stays";
    }
}

TEST_F(ModelAnimation, ATriggerWithoutAClipStaysSetAndChangesNothing) {
    Build("Hero_Frost");
    // This model has no clip for either trigger. They stay set, as nothing consumes them, and must
    // not block a later trigger that does have a clip.
    manager->LeftMove();
    manager->Crash();
    Step(0.5f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("LeftMoveTrigger"));
    EXPECT_TRUE(animator->IsTriggerSet("CrashTrigger"));
    manager->Setting();  // one that has a clip still goes through
    Step();
    EXPECT_EQ(State(), "Setting");
}

TEST_F(ModelAnimation, AModelTheTableDoesNotKnowSaysSoOnceAndStaysPut) {
    // The capture has to exist before Build, because the message is logged while the model is
    // being set up.
    engine::LogCapture log;
    Build("Hero_Nobody");
    EXPECT_EQ(log.Count("no clips for the model \"Hero_Nobody\""), 1);
    EXPECT_TRUE(log.Contains("Data/ModelAnimationData"));
    manager->Setting();
    Step(2.0f);
    // No clip plays, yet the animator still reports its default state: State() reads the
    // controller's clip, and the line below reads the animator's own state name.
    EXPECT_EQ(State(), "(none)");
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(ModelAnimation, BrokenRowsAreNamedAndTheGoodClipsStillPlay) {
    zk::test::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "Data");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Build reads the table.
    std::ofstream(assets.Path() / "Data" / "ModelAnimationData.csv")
        << "Id,ModelName,AnimationName,FirstFrame,LastFrame,Loop,WrapMode,LockRotation,LockXZ,LockY,CallBack\n"
           "1,Hero_Test,Idle,0,60,True,Loop,False,True,True,\n"
           "2,Hero_Test,Setting,300,261,False,Once,False,True,True,\n"
           "3,Hero_Test,Run,61,90,True,Bounce,False,True,True,\n"
           "4,Hero_Test,Run,61,90,True,Loop,False,True,True,\n"
           "5,Hero_Test,Show1,abc,150,False,Once,True,True,True,\n";
    engine::Resources::SetRoot(assets.Path());
    engine::LogCapture log;
    Build("Hero_Test");
    EXPECT_TRUE(log.Contains("row 2: LastFrame 261 comes before FirstFrame 300"));
    EXPECT_TRUE(log.Contains("row 3: column WrapMode: \"Bounce\""));
    EXPECT_TRUE(log.Contains("row 4: column AnimationName: \"Run\" is listed twice"));
    // The message for row 2 contains "FirstFrame" as well, so one match would not prove that row 5
    // was reported.
    EXPECT_GE(log.Count("FirstFrame"), 2);  // the bad number of row 5, named by the table
    // Of the five rows only the repeated Run of row 4 is dropped. Rows 2, 3 and 5 are reported but
    // still give a clip, which leaves Idle, Setting, Run and Show1.
    ASSERT_EQ(controller->clips().size(), 4u);
    // A clip of no length plays and gives way at once.
    manager->Setting();
    // One step takes the trigger and enters Setting; the next lets the clip, whose length is zero,
    // give way to Run.
    Step();
    Step();
    EXPECT_EQ(State(), "Run");
}

}  // namespace
