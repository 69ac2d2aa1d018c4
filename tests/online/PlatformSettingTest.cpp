/*
 * Tests the bridge through which a host application switches parts of the game on and off, and
 * through which the game calls back to its host. Settings come in by method name and text, either
 * directly or from the host file and then the command line when the bridge starts. Some are stored
 * in the player's record and come back only at the next Start, so the tests create the bridge and
 * start it as separate steps. Going outward, the device information depends on consent, and the
 * exit, about and more-games calls go to whichever host is installed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "engine/storage/DataFolder.h"
#include "online/ConsentGate.h"
#include "online/HostCalls.h"
#include "online/PlatformSetting.h"
#include "player/PlayerData.h"
#include "tests/online/RecordingHost.h"
#include "tests/support/game/CleanWorld.h"

namespace zk::test {
namespace {

class PlatformSettingTest : public ::testing::Test {
protected:
    // The command line and the consent are static and outlive the fixture, so they are put back
    // here to keep them out of the next test.
    void TearDown() override {
        HostCalls::SetCommandLine({});
        ConsentGate::SetAllowed(false);
    }
    // Creates the component without calling its Start. A test that needs the record, the host file
    // or the command line applied calls Start itself.
    PlatformSetting& MakeBridge() {
        return *engine::GameObject::Create("PlatformSetting")->AddComponent<PlatformSetting>();
    }
    // Has to run before the bridge's Start, which is when the file is read.
    void WriteHostFile(const std::string& text) {
        std::ofstream(engine::DataFolder::Get() / HostCalls::kFileName) << text;
    }
    CleanWorld world;
    engine::Runtime runtime;
    PlayerData& player = PlayerData::Instance();
};

// Each setter is reached by name and checked through a pointer to its field, so one loop covers
// them all. The value is false when "maybe" arrives, so reading the refused text as true would
// show. A new switch needs a row here.
TEST_F(PlatformSettingTest, EverySetterTakesItsValueByNameAndARefusedTextChangesNothing) {
    PlatformSetting& bridge = MakeBridge();
    struct Case {
        const char* method;
        bool PlatformSetting::*field;
    };
    const Case cases[] = {
        {"SetShowMoreGame", &PlatformSetting::showMoreGame},
        {"SetShowAboutInfo", &PlatformSetting::showAboutInfo},
        {"SetPlayBreathingEffectState", &PlatformSetting::playBreathingEffect},
        {"SetPlayFingerGuideState", &PlatformSetting::playFingerGuide},
        {"SetOpenActivity", &PlatformSetting::isOpenActivity},
        {"SetOpenExchangeActivity", &PlatformSetting::isOpenExchangeActivity},
        {"SetOpenSmashEgg", &PlatformSetting::isOpenSmashEgg},
        {"SetOpenLuckyNumbersActivity", &PlatformSetting::isOpenLuckyNumbersActivity},
        {"SetOpenClearanceRedPaper", &PlatformSetting::isOpenClearanceRedPaper},
        {"SetOpenGamePlayingActivity", &PlatformSetting::isOpenGamePlayingActivity},
        {"SetIsShowComplainBtn", &PlatformSetting::isShowComplainBtn},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(bridge.CallByName(c.method, "true")) << c.method;
        EXPECT_TRUE(bridge.*c.field) << c.method;
        ASSERT_TRUE(bridge.CallByName(c.method, "false")) << c.method;
        EXPECT_FALSE(bridge.*c.field) << c.method;
        // Opened after the two valid calls, so the message found can only come from the refused
        // text.
        engine::LogCapture log;
        bridge.CallByName(c.method, "maybe");
        EXPECT_FALSE(bridge.*c.field) << c.method << ": a text that is no boolean keeps the value";
        EXPECT_TRUE(log.Contains("is not a boolean")) << c.method;
    }
    EXPECT_FALSE(bridge.CallByName("SetNoSuchThing", "true"));
}

// Saves the channel and one switch, restarts the world and looks at a new bridge before and after
// its Start. The breathing switch is never touched, which shows that restoring the finger guide as
// false leaves its neighbour at true.
TEST_F(PlatformSettingTest, TheChannelIsStoredInTheRecordAndRestoredAtTheNextStart) {
    PlatformSetting& bridge = MakeBridge();
    bridge.SetChannelType("0");
    EXPECT_EQ(bridge.channelType, PlatformSetting::ChannelItemType::SDK);
    // The channel is SDK before each attempt, so a bad text that fell back to Default would be
    // noticed. "2" and "-1" are numbers outside the range, and the other two are not numbers.
    for (const char* bad : {"2", "-1", "sdk", ""}) {
        engine::LogCapture log;
        bridge.SetChannelType(bad);
        EXPECT_EQ(bridge.channelType, PlatformSetting::ChannelItemType::SDK) << bad;
        EXPECT_TRUE(log.Contains("is no channel")) << bad;
    }
    bridge.SetPlayFingerGuideState("false");
    // Restart goes on from what was saved, so without this the next bridge would have nothing to
    // restore.
    ASSERT_TRUE(player.SaveData());

    world.Restart();
    PlatformSetting& next = MakeBridge();
    EXPECT_EQ(next.channelType, PlatformSetting::ChannelItemType::Default) << "not restored before it starts";
    next.Start();
    EXPECT_EQ(next.channelType, PlatformSetting::ChannelItemType::SDK);
    EXPECT_FALSE(next.playFingerGuide);
    EXPECT_TRUE(next.playBreathingEffect);
}

TEST_F(PlatformSettingTest, TheTelephoneNumberIsKeptButNeverLogged) {
    PlatformSetting& bridge = MakeBridge();
    EXPECT_EQ(bridge.telephoneNumber, "-");
    engine::LogCapture log;
    bridge.SetTelephoneNumber("+44 7700 900123");
    EXPECT_EQ(bridge.telephoneNumber, "+44 7700 900123");
    // The event itself is logged, but only its label: the digits must not follow.
    EXPECT_TRUE(log.Contains("TelephoneNumber: "));
    EXPECT_FALSE(log.Contains("900123"));
}

// Only the first switch-on sets the activity up, turning score 40 and stage 5 into 0 and 1 and
// marking it as initialised. Later ones find that mark and leave 75 points, stage 3 and the
// achievement alone.
TEST_F(PlatformSettingTest, SwitchingTheGamePlayingActivityOffAndOnKeepsItsProgress) {
    PlatformSetting& bridge = MakeBridge();
    player.SetGamePlayingActivityScore(40);
    player.SetGamePlayingActivityStage(5);
    bridge.SetOpenGamePlayingActivity("true");
    EXPECT_TRUE(player.GetGamePlayingActivityInit());
    EXPECT_EQ(player.GetGamePlayingActivityScore(), 0) << "the first set-up starts the activity afresh";
    EXPECT_EQ(player.GetGamePlayingActivityStage(), 1);

    player.SetGamePlayingActivityScore(75);
    player.SetGamePlayingActivityStage(3);
    player.SetGamePlayingActivityAchievie(true);
    bridge.SetOpenGamePlayingActivity("false");
    EXPECT_FALSE(bridge.isOpenGamePlayingActivity);
    bridge.SetOpenGamePlayingActivity("true");
    EXPECT_EQ(player.GetGamePlayingActivityScore(), 75);
    EXPECT_EQ(player.GetGamePlayingActivityStage(), 3);
    EXPECT_TRUE(player.GetGamePlayingActivityAchievie());
}

TEST_F(PlatformSettingTest, TheHostFileAndThenTheCommandLineSetTheSwitchesAndBadLinesAreSkipped) {
    WriteHostFile(
        "# desktop host\n"
        "\n"
        "SetShowMoreGame = true\n"
        "SetOpenSmashEgg=true\n"
        "no equals sign here\n"
        "=true\n"
        "SetOpenActivity=yes please\n"
        "SetWhatever=1\n"
        "SetIsShowComplainBtn=true\n");
    // The first entry contradicts the last line of the file. Since the command line is applied
    // second, false has to win.
    HostCalls::SetCommandLine({"SetIsShowComplainBtn=false", "SetChannelType=0", "broken"});
    PlatformSetting& bridge = MakeBridge();
    engine::LogCapture log;
    bridge.Start();
    EXPECT_TRUE(bridge.showMoreGame);
    EXPECT_TRUE(bridge.isOpenSmashEgg);
    EXPECT_FALSE(bridge.isOpenActivity);
    EXPECT_FALSE(bridge.isShowComplainBtn) << "the command line comes after the file";
    EXPECT_EQ(bridge.channelType, PlatformSetting::ChannelItemType::SDK);
    EXPECT_TRUE(log.Contains("host.cfg:5: \"no equals sign here\" is not NAME=VALUE"));
    EXPECT_TRUE(log.Contains("host.cfg:6:"));
    EXPECT_TRUE(log.Contains("\"yes please\" is not a boolean"));
    EXPECT_TRUE(log.Contains("host.cfg:8: the host bridge has no method \"SetWhatever\""));
    EXPECT_TRUE(log.Contains("--host: \"broken\" is not NAME=VALUE"));
}

TEST_F(PlatformSettingTest, AHostFileThatIsNotOursIsRefusedUnread) {
    // One byte over the limit, and made of '#' only. Read as text it would be a single harmless
    // comment with nothing to report, so the message shows that the size alone refused it.
    WriteHostFile(std::string(HostCalls::kMaxFileBytes + 1, '#'));
    PlatformSetting& bridge = MakeBridge();
    engine::LogCapture log;
    bridge.Start();
    EXPECT_TRUE(log.Contains("not a host file"));
    EXPECT_FALSE(bridge.showMoreGame);
}

TEST_F(PlatformSettingTest, ThePhoneInfoCarriesNoDeviceIdentifier) {
    PlatformSetting& bridge = MakeBridge();
    bridge.versionCode = "7";
    bridge.channelid = "42";
    // With the desktop's host the answer must be the same before and after consent: the version
    // and channel are real, and the identifiers are fixed placeholders.
    for (bool consent : {false, true}) {
        ConsentGate::SetAllowed(consent);
        const auto info = engine::json::Parse(PlatformSetting::GetPhoneInfoJsonData());
        ASSERT_TRUE(info && info->is_object()) << consent;
        EXPECT_EQ((*info)["versionCode"], "7");
        EXPECT_EQ((*info)["channelid"], "42");
        EXPECT_EQ((*info)["IMEI"], "XXXX");
        EXPECT_EQ((*info)["IMSI"], "XXX");
        EXPECT_EQ((*info)["MAC"], "XXXX");
        // The exact count makes the test fail if a field is ever added, so that its content gets
        // looked at.
        EXPECT_EQ(info->size(), 5u);
    }
}

TEST_F(PlatformSettingTest, BeforeConsentTheHostIsNotAskedForDeviceInformation) {
    RecordingHostScope scope;
    scope.host.phoneInfo = R"({"versionCode":"9"})";
    MakeBridge();
    ConsentGate::SetAllowed(false);
    // Without consent a text is still returned, but not the host's, and the empty call list proves
    // that the host was not even asked. After consent the host's text comes back unchanged.
    EXPECT_NE(PlatformSetting::GetPhoneInfoJsonData(), *scope.host.phoneInfo);
    EXPECT_TRUE(scope.host.calls.empty());
    ConsentGate::SetAllowed(true);
    EXPECT_EQ(PlatformSetting::GetPhoneInfoJsonData(), *scope.host.phoneInfo);
}

TEST_F(PlatformSettingTest, ExitAboutAndMoreGamesGoToTheHost) {
    PlatformSetting& bridge = MakeBridge();
    {
        // The inner block ends the recording host's life, so the calls after it reach the
        // desktop's host again.
        RecordingHostScope scope;
        bridge.ExitGame();
        bridge.AboutInfo();
        bridge.MoreGame();
        EXPECT_EQ(scope.host.calls, (std::vector<std::string>{"OnExitGame()", "OnAboutInfo()", "OnMoreGame()"}));
    }
    // The desktop's host quits through the game's own exit and leaves about and more-games to the game.
    int exits = 0;
    DesktopHost::onExit = [&exits] { ++exits; };
    EXPECT_TRUE(bridge.ExitGame());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(bridge.AboutInfo());
    EXPECT_FALSE(bridge.MoreGame());
    // The callback is static and refers to the local counter, so it must be cleared before the
    // counter goes out of scope.
    DesktopHost::onExit = nullptr;
}

}  // namespace
}  // namespace zk::test
