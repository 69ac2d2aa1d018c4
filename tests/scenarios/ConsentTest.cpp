// The privacy terms at first start: the panel covers the menu, nothing leaves the game until the
// player accepts, and the answer is kept for the installation.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "online/ConsentGate.h"
#include "online/PushService.h"
#include "online/privacyPolicy.h"
#include "race/GameController.h"
#include "tests/harness/Harness.h"
#include "tests/online/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace {

using zk::test::Harness;
using zk::test::HarnessOptions;

bool RaceStarted() { return zk::GameController::Instance() && Harness::RaceShown(); }

void GoToRace(Harness& game) {
    ASSERT_EQ(game.TapIntoRace(), "");
    ASSERT_TRUE(game.RunUntil(RaceStarted, 600));
}

TEST(Consent, AFreshInstallationAsksFirstAndSendsNothingUntilAccepted) {
    // The recording host is set up before the game and, being declared first, is destroyed after
    // it, so calls made during boot are recorded too.
    zk::test::RecordingHostScope host;
    HarnessOptions options;
    options.consentGiven = false;
    // Capturing starts before the boot, so the count of one further down also rules out a push
    // start before the player accepted.
    engine::LogCapture log;
    Harness game(options);
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    zk::privacyPolicy* policy = zk::privacyPolicy::Instance();
    ASSERT_NE(policy, nullptr);
    EXPECT_TRUE(policy->IsShown());
    EXPECT_FALSE(zk::ConsentGate::Allowed());
    EXPECT_FALSE(zk::PushService::Started());
    EXPECT_NE(game.Tap("MainInterface/Buttons/LevelSelect"), "") << "the panel covers the menu";

    // The privacy page is offered; the host is asked for nothing else.
    EXPECT_EQ(game.Tap("PrivacyPolicy/Panel/PolicyButton"), "");
    // Comparing the whole list proves that opening the page was the only call since boot. Clearing
    // it afterwards leaves the later comparison with just the calls that follow.
    EXPECT_EQ(host.host.calls, (std::vector<std::string>{"OpenUrl(" + policy->policyUrl + ")"}));
    host.host.calls.clear();

    EXPECT_EQ(game.Tap("PrivacyPolicy/Panel/AcceptButton"), "");
    EXPECT_FALSE(policy->IsShown());
    EXPECT_TRUE(zk::ConsentGate::Allowed());
    EXPECT_TRUE(zk::PushService::Started());
    EXPECT_EQ(log.Count("the desktop has no push service"), 1);
    // A separate Settings object reads the file again, so the check does not rest on the value the
    // running game holds in memory.
    const engine::Settings onDisk(game.dataDir() / engine::Settings::kFileName);
    EXPECT_EQ(onDisk.GetInt(zk::privacyPolicy::kConsentKey), zk::privacyPolicy::kAccepted) << "stored at once";

    // Now the level calls reach the host.
    GoToRace(game);
    // The exact list also shows that nothing held back before the acceptance is sent late.
    EXPECT_EQ(host.host.calls, (std::vector<std::string>{"StartLevel(1)"}));
}

TEST(Consent, UntilAcceptedARaceSendsTheHostNothing) {
    zk::test::RecordingHostScope host;
    HarnessOptions options;
    options.consentGiven = false;
    Harness game(options);
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    // A player who never answers still races: the panel stays out of the race's way.
    zk::privacyPolicy::Instance()->GDPRPanel->SetActive(false);
    GoToRace(game);
    // Ending the race as well as starting it covers the calls a level makes at both ends, and the
    // ten frames leave time for late ones.
    zk::GameController::Instance()->FinishGame(true);
    game.RunFrames(10);
    EXPECT_TRUE(host.host.calls.empty());
    EXPECT_FALSE(zk::ConsentGate::Allowed());
}

TEST(Consent, AcceptedOnceThePanelNeverShowsAgain) {
    zk::test::TempDir kept;
    // Both games use these options with consentGiven false, so the second can only know of the
    // acceptance from the settings kept in the shared folder.
    HarnessOptions options;
    options.consentGiven = false;
    options.dataDir = kept.Path();
    {
        // The scope ends the first game before the second opens the same folder.
        Harness game(options);
        ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
        ASSERT_EQ(game.Tap("PrivacyPolicy/Panel/AcceptButton"), "");
    }
    Harness again(options);
    // Checked before any frame runs, so the stored answer already counts at the end of the boot.
    EXPECT_TRUE(zk::privacyPolicy::Accepted());
    ASSERT_TRUE(again.RunUntil(Harness::MenuShown, 300));
    EXPECT_FALSE(zk::privacyPolicy::Instance()->IsShown());
    EXPECT_TRUE(zk::ConsentGate::Allowed());
    EXPECT_EQ(again.Tap("MainInterface/Buttons/LevelSelect"), "");
}

TEST(Consent, AStoredValueOtherThanAcceptedAsksAgain) {
    zk::test::TempDir kept;
    HarnessOptions options;
    options.consentGiven = false;
    options.dataDir = kept.Path();
    {
        Harness game(options);
        // Stores a value under the consent key that is not kAccepted. The key then exists, which
        // shows that the gate compares the value and does not merely look for an entry.
        engine::Settings::Instance().SetInt(zk::privacyPolicy::kConsentKey, 1);
        // Written out explicitly, so the next game finds the value on disk.
        engine::Settings::Instance().Save();
    }
    Harness game(options);
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    EXPECT_TRUE(zk::privacyPolicy::Instance()->IsShown());
    EXPECT_FALSE(zk::ConsentGate::Allowed());
}

}  // namespace
