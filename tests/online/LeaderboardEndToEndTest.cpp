// The game's web client against the real zephon-board program on a loopback port.
#include <fcntl.h>

#include "engine/json/Json.h"
#include "online/OnlineActivityClient.h"
#include "tests/online/BoardProcess.h"
#include "tests/online/LeaderboardFixture.h"

namespace zk::test {
namespace {

// Runs the client from LeaderboardFixture against a server of its own for each test, so every test
// starts with an empty database and request log.
class LeaderboardEndToEnd : public LeaderboardFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(board.Base().empty()) << "zephon-board did not start: " << board.Log();
        ServerSetting::SetCommandLine(board.Base());
    }
    // The directory is declared before the board because the board is built from its path, and it
    // is removed only after the server has stopped.
    TempDir dir;
    BoardProcess board{dir.Path()};
};

TEST_F(LeaderboardEndToEnd, AnAccountScoresAndShowsInTheTopList) {
    bool registered = false;
    Client().LBRegister([&] { registered = true; }, nullptr);
    // Replies arrive while frames run, so each step waits for its callback before the next one
    // relies on the result.
    ASSERT_TRUE(RunUntil([&] { return registered; }));
    const std::string token = Stored().GetString(AndroidPackage::kTokenKey);
    EXPECT_EQ(token.size(), 32u);

    std::string nick;
    Client().LBUpdateInfo("Zed & Co", "zed@example.org", [&](const std::string& n) { nick = n; }, nullptr);
    int scored = 0;
    Client().LBAddScore(120, "level 3", [&] { ++scored; }, nullptr);
    Client().LBAddScore(30, "level 4", [&] { ++scored; }, nullptr);
    // The nickname and both scores are sent without waiting in between; the test goes on only when
    // all three have been answered.
    ASSERT_TRUE(RunUntil([&] { return scored == 2 && !nick.empty(); }));
    EXPECT_EQ(nick, "Zed & Co");
    // Points wait under this key until the server has taken them, so 0 means that both scores were
    // saved.
    EXPECT_EQ(Stored().GetInt(AndroidPackage::kPendingScoreKey), 0);

    Client().LogLevel(LogLevelType::start_level, 5);
    Client().LogLevel(LogLevelType::win_level, 5);
    Client().StartPlayGame();
    engine::json::Value top;
    Client().LBGetTop([&](const engine::json::Value& t) { top = t; }, nullptr, 10);
    ASSERT_TRUE(RunUntil([&] { return top.is_array(); }));
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["n"], "Zed & Co");
    // The server adds the scores up, 120 + 30 = 150, and the total arrives as text, not as a
    // number.
    EXPECT_EQ(top[0]["s"], "150");

    std::vector<TopUserInMap> random;
    Client().LBGetRandomUserInGame([&](const std::vector<TopUserInMap>& u) { random = u; }, nullptr, 5);
    ASSERT_TRUE(RunUntil([&] { return !random.empty(); }));
    EXPECT_EQ(random[0].nick, "Zed & Co");
    // The 5 comes from the two LogLevel calls above, which have no callback of their own; this is
    // where their arrival shows.
    EXPECT_EQ(random[0].node, 5) << "the level logs reached the server";
    EXPECT_EQ(board.Log().find(token), std::string::npos) << "the server logged a token";
    EXPECT_EQ(board.Log().find("zed@example"), std::string::npos) << "the server logged an e-mail";
}

TEST_F(LeaderboardEndToEnd, AnInvalidTokenIsClearedAndTheNextScoreMakesANewAccount) {
    // The right length for a token, but unknown to this test's new database, so the server answers
    // "iv" and the client clears it.
    Stored().SetString(AndroidPackage::kTokenKey, "0123456789abcdef0123456789abcdef");
    Failure iv;
    Client().LBAddScore(10, "", nullptr, iv.Callback());
    ASSERT_TRUE(RunUntil([&] { return iv.calls == 1; }));
    EXPECT_EQ(iv.code, "iv");
    EXPECT_EQ(Stored().GetString(AndroidPackage::kTokenKey), "");
    bool ok = false;
    Client().LBAddScore(5, "", [&] { ok = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ok; }));
    engine::json::Value top;
    Client().LBGetTop([&](const engine::json::Value& t) { top = t; }, nullptr, 10);
    ASSERT_TRUE(RunUntil([&] { return top.is_array(); }));
    ASSERT_EQ(top.size(), 1u);
    // The 10 points of the refused call stay pending. The next call finds no token, makes an
    // account and sends 10 + 5 = 15.
    EXPECT_EQ(top[0]["s"], "15") << "the refused score stayed pending and went with the next";
}

TEST_F(LeaderboardEndToEnd, TheStartReportSwitchesTheActivitiesOnAndTheyGetTheirAnswers) {
    Client().ProcessFirstTimeEnterGame();
    auto& activities = OnlineActivityClient::Instance();
    // One start report has two effects, awaited in turn: the activities are switched on, and an
    // account token is stored.
    ASSERT_TRUE(RunUntil([&] { return activities.ActivityEnabled(); }));
    ASSERT_TRUE(RunUntil([&] { return !Stored().GetString(AndroidPackage::kTokenKey).empty(); }));

    using Kind = OnlineActivityClient::UrlType;
    const std::pair<Kind, const char*> requests[] = {
        {Kind::GetDataStateInfoUrl, R"({"versionCode":"0.1.0"})"},
        {Kind::GetUserStateUrl, R"({"ActivityType":"ZhuanPan"})"},
        {Kind::PostAwardInfoUrl, R"({"ActivityType":"ZhuanPan","AwardID":2})"},
        {Kind::PostUserInfoUrl, R"({"ActivityType":"ZhuanPan","AwardID":3,"UserName":"","PhoneNum":"13800138000","Address":""})"},
    };
    // Matched to the requests by position: the first reply must contain "clean", the second
    // "UserEnabled" and so on. A new request needs its key at the same place.
    const char* expectedKey[] = {"clean", "UserEnabled", "SaveSuccessful", "Successful"};
    // Sized before the requests go out, because the callbacks write into it by reference. Each
    // callback holds its own copy of i, so replies may arrive in any order.
    std::vector<std::string> replies(std::size(requests));
    for (std::size_t i = 0; i < std::size(requests); ++i)
        activities.PostData(requests[i].first, requests[i].second, [&, i](const std::string& r) { replies[i] = r; });
    ASSERT_TRUE(RunUntil([&] {
        for (auto& r : replies)
            if (r.empty()) return false;
        return true;
    }));
    for (std::size_t i = 0; i < replies.size(); ++i) {
        auto parsed = engine::json::Parse(replies[i]);
        ASSERT_TRUE(parsed && parsed->contains(expectedKey[i])) << replies[i];
    }
    EXPECT_EQ(board.Log().find("13800138000"), std::string::npos) << "the server logged a phone number";

    // A starting value that is not empty tells an empty reply apart from no reply yet.
    std::string refused = "unset";
    activities.PostData(Kind::PostAwardInfoUrl, "not json", [&](const std::string& r) { refused = r; });
    ASSERT_TRUE(RunUntil([&] { return refused != "unset"; }));
    EXPECT_EQ(refused, "") << "a refused request reads as an empty reply";
}

// Calls that take a failure callback must fail once with the no-consent code, while the reports
// without one stay silent. The request log, not the client, proves that nothing was sent.
TEST_F(LeaderboardEndToEnd, WithoutConsentNoRequestReachesTheServer) {
    ConsentGate::SetAllowed(false);
    Failure reg, score, top, info, random;
    Client().ProcessFirstTimeEnterGame();
    Client().LBRegister(nullptr, reg.Callback());
    Client().LBAddScore(50, "", nullptr, score.Callback());
    Client().LBGetTop(nullptr, top.Callback(), 10);
    Client().LBUpdateInfo("n", "e", nullptr, info.Callback());
    Client().LBGetRandomUserInGame(nullptr, random.Callback(), 10);
    Client().LogLevel(LogLevelType::start_level, 1);
    Client().StartPlayGame();
    std::string activityReply = "unset";
    OnlineActivityClient::Instance().PostData(OnlineActivityClient::UrlType::GetUserStateUrl,
                                              R"({"ActivityType":"ZhuanPan"})",
                                              [&](const std::string& r) { activityReply = r; });
    // Runs for a fixed time because there is no event to wait for; a request sent by mistake gets
    // the chance to reach the server's log.
    RunFor(300);
    for (Failure* f : {&reg, &score, &top, &info, &random}) {
        EXPECT_EQ(f->calls, 1);
        EXPECT_EQ(f->code, AndroidPackage::kCodeNoConsent);
    }
    EXPECT_EQ(activityReply, "");
    EXPECT_EQ(board.RequestsLogged(), 0) << board.Log();
    // The refused score is not lost: all 50 points are still pending.
    EXPECT_EQ(Stored().GetInt(AndroidPackage::kPendingScoreKey), 50) << "the score waits for consent";

    // Consent given later: the waiting start report goes out on the next frames.
    ConsentGate::SetAllowed(true);
    // Nothing is called again here: ProcessFirstTimeEnterGame was called before consent, and its
    // report goes out by itself once frames run with consent given.
    ASSERT_TRUE(RunUntil([&] { return !Stored().GetString(AndroidPackage::kTokenKey).empty(); }));
    ASSERT_TRUE(RunUntil([&] { return OnlineActivityClient::Instance().ActivityEnabled(); }));
    // A lower bound, since the pending work may lead to further requests.
    EXPECT_GE(board.RequestsLogged(), 2);
}

}  // namespace
}  // namespace zk::test
