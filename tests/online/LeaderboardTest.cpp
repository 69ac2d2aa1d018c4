// The game's web client against a scripted service: what it sends, and how it takes every kind of
// failure without losing the pending score or stopping the game.
#include <atomic>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/online/LeaderboardFixture.h"

namespace zk::test {
namespace {

using Params = std::multimap<std::string, std::string>;

// Tests fill this in declaration order, so Answer{kOk, 150} is a 200 reply sent after 150 ms, and
// {kOk, 0, 500} is the same body sent at once with status 500.
struct Answer {
    std::string body;
    int delayMs = 0;
    int status = 200;
};

// A Talvex service whose answers the test writes; it records every request it gets.
class ScriptedService {
public:
    std::function<Answer(const Params&)> answer = [](const Params&) { return Answer{R"({"rr":"true","data":{}})"}; };

    // Both routes are registered before the server starts, and only then is the client pointed at
    // its address. The handlers run on the server's own threads while the test steps frames, which
    // is why the request list has a mutex and the counters are atomic.
    ScriptedService() {
        server.http.Get("/Services/Talvex.aspx", [this](const httplib::Request& req, httplib::Response& res) {
            Params p(req.params.begin(), req.params.end());
            std::function<Answer(const Params&)> script;
            {
                // The lock covers only the bookkeeping. If it were held through the script and the
                // delay, requests would queue here and maxActive could never rise above 1, however
                // many the client sent together.
                std::lock_guard lock(mutex);
                requests.push_back(p);
                script = answer;
            }
            const int now = ++active;
            int seen = maxActive.load();
            // Raises the high-water mark without a lock. A failed exchange reloads seen, so the
            // loop ends once another thread has stored a value at least as large: a thread with
            // now = 1 stops as soon as it reads 2.
            while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {
            }
            Answer a = script(p);
            if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
            // Counted down before the reply leaves, so a client that starts its next request on
            // receiving this one is not mistaken for two at a time.
            --active;
            res.status = a.status;
            res.set_content(a.body, "application/json");
        });
        server.http.Get("/files/(.*)", [](const httplib::Request& req, httplib::Response& res) {
            // Only good.json yields an object. Every other name under /files/ yields an array,
            // which is valid JSON but of the wrong kind.
            res.set_content(req.matches[1] == "good.json" ? R"({"a":1})" : "[1]", "application/json");
        });
        server.Start();
        ServerSetting::SetCommandLine(server.Base());
    }
    // Returns a copy, so a test can walk the list while server threads go on appending to it.
    std::vector<Params> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // Keeps the requests whose "f" parameter equals the given text, in order of arrival, so
    // sent[0] is the earliest of its kind.
    std::vector<Params> Requests(const std::string& f) {
        std::vector<Params> out;
        for (auto& p : Requests())
            if (Get(p, "f") == f) out.push_back(p);
        return out;
    }
    static std::string Get(const Params& p, const std::string& key) {
        auto it = p.find(key);
        return it == p.end() ? "<none>" : it->second;
    }

    LoopbackServer server;
    std::mutex mutex;
    std::vector<Params> requests;
    std::atomic<int> active{0}, maxActive{0};
};

// Stored by tests whose scores should go out directly; without a stored token the client registers
// before it submits.
const std::string kToken = "0123456789abcdef0123456789abcdef";
const std::string kOk = R"({"rr":"true","data":{}})";

// Members of the derived class are built after the base and destroyed before it. The server
// therefore starts in a world that is already clean, and it is gone before the base clears the
// address and the consent.
class LeaderboardTest : public LeaderboardFixture {
protected:
    ScriptedService service;
};

// The pending score grows with each failure and is sent whole with the next call: 100 fails, 50
// fails and leaves 150, then 10 goes out as 160 and success brings the stored value back to 0.
TEST_F(LeaderboardTest, FailedScoresAreAddedToTheNextSubmission) {
    Stored().SetString(AndroidPackage::kTokenKey, kToken);
    service.answer = [](const Params&) { return Answer{R"({"rr":"false","rc":"busy","data":"try later"})"}; };
    Failure f100, f50;
    Client().LBAddScore(100, "a", nullptr, f100.Callback());
    ASSERT_TRUE(RunUntil([&] { return f100.calls == 1; }));
    Client().LBAddScore(50, "b", nullptr, f50.Callback());
    ASSERT_TRUE(RunUntil([&] { return f50.calls == 1; }));
    EXPECT_EQ(f50.code, "busy");
    EXPECT_EQ(f50.message, "try later");
    EXPECT_EQ(Stored().GetInt(AndroidPackage::kPendingScoreKey), 150);

    service.answer = [](const Params&) { return Answer{kOk}; };
    bool ok = false;
    Client().LBAddScore(10, "c", [&] { ok = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ok; }));
    auto sent = service.Requests("as");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(ScriptedService::Get(sent[2], "s"), "160");
    // The points are summed but the text is not: the request carries that of the newest call.
    EXPECT_EQ(ScriptedService::Get(sent[2], "dt"), "c");
    EXPECT_EQ(Stored().GetInt(AndroidPackage::kPendingScoreKey), 0);
}

// The second call is made while the first is still waiting on its 150 ms reply. The points sent
// must add up to 150 over all requests; sending the pending total again for the second call would
// count the first 100 twice.
TEST_F(LeaderboardTest, TwoSubmissionsInFlightSendEachPointOnce) {
    Stored().SetString(AndroidPackage::kTokenKey, kToken);
    service.answer = [](const Params&) { return Answer{kOk, 150}; };
    int ok = 0;
    Client().LBAddScore(100, "", [&] { ++ok; }, nullptr);
    Client().LBAddScore(50, "", [&] { ++ok; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ok == 2; }));
    EXPECT_EQ(service.maxActive.load(), 1) << "one add-score at a time";
    int total = 0;
    for (auto& p : service.Requests("as")) total += std::stoi(ScriptedService::Get(p, "s"));
    EXPECT_EQ(total, 150);
    EXPECT_EQ(Stored().GetInt(AndroidPackage::kPendingScoreKey), 0) << "never negative, never left over";
}

// A timeout leaves it unknown whether the server counted the score, so the client must repeat that
// request unchanged. The traffic is 100 (lost), 100 again under the same rid, then 20 under a new
// one; folding them into a single 120 could count the 100 twice.
TEST_F(LeaderboardTest, AResendAfterALostReplyCarriesTheSameRequestId) {
    Stored().SetString(AndroidPackage::kTokenKey, kToken);
    Stored().SetInt(engine::HttpClient::kTotalTimeoutKey, 200);
    std::atomic<int> calls{0};
    // Only the first reply is late: 600 ms against a total timeout of 200 ms. The counter is
    // atomic because the script runs on a server thread.
    service.answer = [&](const Params&) { return Answer{kOk, ++calls == 1 ? 600 : 0}; };
    Failure lost;
    Client().LBAddScore(100, "", nullptr, lost.Callback());
    ASSERT_TRUE(RunUntil([&] { return lost.calls == 1; }));
    EXPECT_EQ(Stored().GetInt(AndroidPackage::kPendingScoreKey), 100);
    Stored().SetInt(engine::HttpClient::kTotalTimeoutKey, 5000);  // the resends must not time out on a busy machine

    bool ok = false;
    Client().LBAddScore(20, "", [&] { ok = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ok; }));
    // Leaves time for a surplus request to arrive, so that the exact count below would catch it.
    RunFor(50);
    auto sent = service.Requests("as");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(ScriptedService::Get(sent[1], "rid"), ScriptedService::Get(sent[0], "rid"));
    EXPECT_EQ(ScriptedService::Get(sent[1], "s"), "100") << "the unconfirmed request goes again as it was";
    EXPECT_NE(ScriptedService::Get(sent[2], "rid"), ScriptedService::Get(sent[0], "rid"));
    EXPECT_EQ(ScriptedService::Get(sent[2], "s"), "20");
    EXPECT_EQ(Stored().GetInt(AndroidPackage::kPendingScoreKey), 0);
}

// The 100 ms delay keeps the first registration in flight while the other two callers arrive. They
// share its one request, and each still gets its own callback.
TEST_F(LeaderboardTest, RegistrationIsSentOnceForManyCallersAndNotAtAllWithAToken) {
    service.answer = [](const Params&) { return Answer{R"({"rr":"true","data":{"t":"tok-1"}})", 100}; };
    int ok = 0;
    for (int i = 0; i < 3; ++i) Client().LBRegister([&] { ++ok; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ok == 3; }));
    EXPECT_EQ(service.Requests("r").size(), 1u);
    EXPECT_EQ(Stored().GetString(AndroidPackage::kTokenKey), "tok-1");
    Client().LBRegister([&] { ++ok; }, nullptr);
    // No frame is stepped between the call and this check, so the callback must have run inside
    // LBRegister itself.
    EXPECT_EQ(ok, 4) << "a stored token succeeds at once";
    EXPECT_EQ(service.Requests("r").size(), 1u);
}

TEST_F(LeaderboardTest, AnInvalidTokenReplyClearsItAndTheNextScoreRegistersFirst) {
    Stored().SetString(AndroidPackage::kTokenKey, kToken);
    // The order of the tests matters: a registration is answered whatever token it carries, then
    // the fresh token is accepted, and any other request is told its token is invalid.
    service.answer = [](const Params& p) {
        if (ScriptedService::Get(p, "f") == "r") return Answer{R"({"rr":"true","data":{"t":"fresh"}})"};
        if (ScriptedService::Get(p, "t") == "fresh") return Answer{kOk};
        return Answer{R"({"rr":"false","rc":"iv","data":"invalid token"})"};
    };
    Failure iv;
    Client().LBAddScore(30, "", nullptr, iv.Callback());
    ASSERT_TRUE(RunUntil([&] { return iv.calls == 1; }));
    EXPECT_EQ(iv.code, "iv");
    EXPECT_EQ(Stored().GetString(AndroidPackage::kTokenKey), "");
    bool ok = false;
    Client().LBAddScore(5, "", [&] { ok = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ok; }));
    auto all = service.Requests();
    // The three are the refused score of 30, the registration that the cleared token forces, and
    // the resubmission of 30 + 5 = 35 under the new token.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(ScriptedService::Get(all[1], "f"), "r");
    EXPECT_EQ(ScriptedService::Get(all[2], "s"), "35");
    EXPECT_EQ(ScriptedService::Get(all[2], "t"), "fresh");
}

// Feeds each bad reply to three calls at once: registration, the top list and the random list.
// Each must report once, and the stored token and the kept list must stay as they were.
TEST_F(LeaderboardTest, BadRepliesAreOneLogLineAndChangeNothing) {
    struct Case {
        const char* what;
        Answer answer;
        bool badTopList = true;  // the top list reads no "node", so a bad one is no fault there
    };
    // One reply serves all three calls, so each row has to be bad for registration too. The rows
    // with a "top" list fail there because they carry no usable "t", and the row with a numeric
    // token fails the list calls because it has no "top".
    const Case cases[] = {
        {"garbage", {"<html>oops</html>"}},
        {"a JSON array", {"[1,2,3]"}},
        {"rr as a boolean", {R"({"rr":true,"data":{"t":"x","top":[]}})"}},
        {"data not an object", {R"({"rr":"true","data":"fine"})"}},
        {"token of the wrong type", {R"({"rr":"true","data":{"t":42}})"}},
        {"top missing", {R"({"rr":"true","data":{}})"}},
        {"top not a list", {R"({"rr":"true","data":{"top":{"n":"a"}}})"}},
        {"entry not an object", {R"({"rr":"true","data":{"top":["a"]}})"}},
        {"nickname not a text", {R"({"rr":"true","data":{"top":[{"n":7,"node":"1"}]}})"}},
        {"node not a number", {R"({"rr":"true","data":{"top":[{"n":"a","node":"abc"}]}})"}, false},
        {"node a JSON number", {R"({"rr":"true","data":{"top":[{"n":"a","node":3}]}})"}, false},
        {"server error status", {kOk, 0, 500}},
        {"huge body", {std::string(300 * 1024, ' ') + kOk}},
    };
    // A known entry to look for afterwards: a list rejected halfway through parsing must not have
    // replaced or emptied it.
    Client().lstTopUserInMap = {{"kept", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service.answer = [&](const Params&) { return c.answer; };
        engine::LogCapture log;
        Failure reg, top, random;
        int topOk = 0;
        Client().LBRegister(nullptr, reg.Callback());
        Client().LBGetTop([&](const engine::json::Value&) { ++topOk; }, top.Callback(), 10);
        Client().LBGetRandomUserInGame([](auto&) { ADD_FAILURE() << "bad list used"; }, random.Callback(), 10);
        // The top list may end either way, depending on the row, so either of its callbacks counts
        // as finished.
        ASSERT_TRUE(RunUntil([&] { return reg.calls && (top.calls || topOk) && random.calls; }));
        RunFor(20);
        // The wait above has already seen at least one failure from both calls, so a sum of 2
        // means exactly one each. The extra 20 ms of frames give a second callback the chance to
        // show up.
        EXPECT_EQ(reg.calls + random.calls, 2);
        EXPECT_EQ(top.calls, c.badTopList ? 1 : 0);
        EXPECT_EQ(topOk, c.badTopList ? 0 : 1);
        EXPECT_EQ(Stored().GetString(AndroidPackage::kTokenKey), "");
        ASSERT_EQ(Client().lstTopUserInMap.size(), 1u);
        EXPECT_EQ(Client().lstTopUserInMap[0].nick, "kept");
        // Three failing calls give three lines. In the two "node" rows the top list succeeds,
        // which leaves two.
        EXPECT_EQ(log.Lines().size(), c.badTopList ? 3u : 2u) << "one line per bad reply";
    }
}

// "node" arrives as text and is turned into a number, negative values included. An empty nickname
// is accepted and does not drop its entry.
TEST_F(LeaderboardTest, AGoodRandomListIsParsedAndKept) {
    service.answer = [](const Params&) {
        return Answer{R"({"rr":"true","data":{"top":[{"n":"Ann","node":"7"},{"n":"","node":"-1"}]}})"};
    };
    std::vector<TopUserInMap> got;
    Client().LBGetRandomUserInGame([&](const std::vector<TopUserInMap>& users) { got = users; }, nullptr, 2);
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].nick, "Ann");
    EXPECT_EQ(got[0].node, 7);
    EXPECT_EQ(got[1].node, -1);
    EXPECT_EQ(Client().lstTopUserInMap.size(), 2u);
}

// The values contain the characters that end or split a query parameter. Left raw, the token
// "tok&f=as&s=999999" would reach the server as three parameters and could change both the
// function called and the score.
TEST_F(LeaderboardTest, EveryParameterIsEscaped) {
    const std::string hostileToken = "tok&f=as&s=999999";
    Stored().SetString(AndroidPackage::kTokenKey, hostileToken);
    const std::string nick = "Ann&s=1000 #1?", email = "a+b@x.org&ema=evil", data = "x=1&rid=s1\n";
    bool updated = false, scored = false;
    Client().LBUpdateInfo(nick, email, [&](const std::string& n) { updated = n == nick; }, nullptr);
    Client().LBAddScore(7, data, [&] { scored = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return updated && scored; }));
    for (const Params& p : service.Requests()) {
        std::set<std::string> keys;
        // The parameters sit in a multimap, so a name smuggled in by a raw value would stand
        // beside the real one; the set refuses the second insertion and so exposes it.
        for (auto& [k, v] : p) EXPECT_TRUE(keys.insert(k).second) << "parameter " << k << " twice";
        EXPECT_EQ(ScriptedService::Get(p, "t"), hostileToken);
        EXPECT_EQ(ScriptedService::Get(p, "gid"), "10000");
    }
    auto ud = service.Requests("ud");
    ASSERT_EQ(ud.size(), 1u);
    EXPECT_EQ(ScriptedService::Get(ud[0], "n"), nick);
    EXPECT_EQ(ScriptedService::Get(ud[0], "ema"), email);
    auto as = service.Requests("as");
    ASSERT_EQ(as.size(), 1u);
    EXPECT_EQ(ScriptedService::Get(as[0], "dt"), data);
    EXPECT_EQ(ScriptedService::Get(as[0], "s"), "7");
}

// Three outcomes are covered: an object reaches the success callback, an array fails as a bad
// reply, and a URL that is not a web address fails with a code of its own choosing.
TEST_F(LeaderboardTest, ADownloadedFileIsUsedOnlyWhenItIsAJsonObject) {
    engine::json::Value got;
    Client().DownloadFile(service.server.Base() + "/files/good.json", [&](const engine::json::Value& v) { got = v; },
                          nullptr);
    ASSERT_TRUE(RunUntil([&] { return got.is_object(); }));
    EXPECT_EQ(got["a"], 1);
    Failure bad, scheme;
    Client().DownloadFile(service.server.Base() + "/files/list.json", nullptr, bad.Callback());
    Client().DownloadFile("file:///etc/passwd", nullptr, scheme.Callback());
    ASSERT_TRUE(RunUntil([&] { return bad.calls && scheme.calls; }));
    EXPECT_EQ(bad.code, AndroidPackage::kCodeBadReply);
    EXPECT_FALSE(scheme.code.empty());
}

// The calls are made back to back with no frames between them, so each request has to take its
// channel text when the call is made, not when it is sent. Values outside 1 to 7, here 0 and 8,
// give "x".
TEST_F(LeaderboardTest, TheChannelTextFollowsTheSetting) {
    const std::pair<int, const char*> cases[] = {{1, "CHPlay"}, {2, "Amazon"}, {3, "WindowStore"}, {4, "MoboMarket"},
                                                 {5, "Slideme"}, {6, "Appslib"}, {7, "Getjar"}, {0, "x"}, {8, "x"}};
    for (auto [cipi, text] : cases) {
        Client().releaseCIPI = cipi;
        Client().StartPlayGame();
    }
    ASSERT_TRUE(RunUntil([&] { return service.Requests("spg").size() == std::size(cases); }));
    // Requests in flight together may arrive in any order, so contents are compared, not
    // positions. A multiset is needed because "x" is expected twice, and a plain set would hide
    // the loss of one.
    std::multiset<std::string> seen, expected;
    for (auto& p : service.Requests("spg")) seen.insert(ScriptedService::Get(p, "cpid"));
    for (auto [cipi, text] : cases) expected.insert(text);
    EXPECT_EQ(seen, expected);
}

// The service hands out a token and then repeats it inside an error text, so logging the stored
// token or quoting the reply body would both be caught. Debug level and isDebug are on so that the
// more talkative output is searched as well.
TEST_F(LeaderboardTest, NoTokenEmailOrBodyReachesTheLog) {
    const std::string email = "secret.person@example.org";
    service.answer = [](const Params& p) {
        if (ScriptedService::Get(p, "f") == "r") return Answer{R"({"rr":"true","data":{"t":"SeCrEtToKeN42"}})"};
        return Answer{R"({"rr":"false","rc":"xx","data":"your token SeCrEtToKeN42 is odd"})"};
    };
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    engine::LogCapture log;
    Client().isDebug = true;
    Failure f;
    Client().LBUpdateInfo("Nick", email, nullptr, f.Callback());
    ASSERT_TRUE(RunUntil([&] { return f.calls == 1; }));
    // Without this the loop below would pass on an empty log and prove nothing.
    ASSERT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("SeCrEtToKeN42"), std::string::npos) << line;
        EXPECT_EQ(line.find(email), std::string::npos) << line;
        // Looks for the part before the @ alone, which would catch an address that was only partly
        // masked.
        EXPECT_EQ(line.find("secret.person"), std::string::npos) << line;
    }
    EXPECT_EQ(Client().errorString.find("SeCrEtToKeN42"), std::string::npos);
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}

// A server that is down or slower than the timeout fails the call; the game's frames go on and
// the pending score is kept for the next submission.
TEST(LeaderboardUnreachable, DownOrSlowFailsInTimeAndKeepsThePendingScore) {
    struct Case {
        const char* what;
        bool slow;
    };
    // Each pass builds its own world, runtime and server, so the second does not inherit the
    // pending 40 points or the settings of the first.
    for (const Case c : {Case{"down", false}, Case{"slow", true}}) {
        SCOPED_TRACE(c.what);
        CleanWorld world;
        engine::Runtime runtime;
        ConsentGate::SetAllowed(true);
        LoopbackServer slowServer;
        // Answers after 800 ms, four times the 200 ms total timeout set below, so the client has
        // to give up before the reply comes.
        slowServer.http.Get("/Services/Talvex.aspx", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            res.set_content(kOk, "application/json");
        });
        slowServer.Start();
        ServerSetting::SetCommandLine(c.slow ? slowServer.Base()
                                             : "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()));
        engine::Settings::Instance().SetInt(engine::HttpClient::kTotalTimeoutKey, 200);
        engine::Settings::Instance().SetString(AndroidPackage::kTokenKey, kToken);
        Failure f;
        AndroidPackage::Instance().LBAddScore(40, "", nullptr, f.Callback());
        const std::int64_t startFrame = runtime.frameCount();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Steps frames by hand because this test has no fixture. The ten-second limit turns a
        // callback that never comes into a failed check on f.calls.
        while (!f.calls && std::chrono::steady_clock::now() < limit) {
            runtime.Step(1.0f / 30.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(f.calls, 1);
        EXPECT_FALSE(f.code.empty());
        EXPECT_GT(runtime.frameCount() - startFrame, 1) << "frames kept running while waiting";
        EXPECT_EQ(engine::Settings::Instance().GetInt(AndroidPackage::kPendingScoreKey), 40);
        ServerSetting::SetCommandLine("");
        ConsentGate::SetAllowed(false);
    }
}

// No frame is stepped here, so with no server set the failure callback must run inside LBAddScore
// itself. The 5 points are still added to the pending score for a later submission.
TEST(LeaderboardOffline, WithNoServerEverythingFailsAtOnceAndSaysOffline) {
    CleanWorld world;
    engine::Runtime runtime;
    ConsentGate::SetAllowed(true);
    engine::LogCapture log;
    auto& client = AndroidPackage::Instance();
    EXPECT_EQ(client.StatusText(), "offline");
    client.ProcessFirstTimeEnterGame();
    EXPECT_TRUE(log.Contains("offline"));
    Failure f;
    client.LBAddScore(5, "", nullptr, f.Callback());
    EXPECT_EQ(f.calls, 1);
    EXPECT_EQ(f.code, AndroidPackage::kCodeOffline);
    EXPECT_EQ(engine::Settings::Instance().GetInt(AndroidPackage::kPendingScoreKey), 5);
    ConsentGate::SetAllowed(false);
}

TEST(ServerSettingTest, CommandLineThenEnvironmentThenStoredSetting) {
    CleanWorld world;
    std::optional<std::string> env;
    // Stands in for the real environment. It captures env by reference, so each later assignment
    // to env changes what the next lookup sees.
    auto lookup = [&](const char*) { return env; };
    EXPECT_EQ(ServerSetting::Base(lookup), std::nullopt);
    engine::Settings::Instance().SetString(ServerSetting::kSettingKey, "https://stored.example:9/");
    // The trailing slash is dropped, so that a path can be appended without doubling it.
    EXPECT_EQ(ServerSetting::Base(lookup), "https://stored.example:9");
    env = "http://env.example";
    EXPECT_EQ(ServerSetting::Base(lookup), "http://env.example");
    ServerSetting::SetCommandLine("HTTP://cli.example:8610/board/");
    // The scheme is put into lower case, while the port and the path "/board" are kept.
    EXPECT_EQ(ServerSetting::Base(lookup), "http://cli.example:8610/board");
    ServerSetting::SetCommandLine("");

    // Covers schemes other than http and https, a missing host, white space and line breaks, a
    // query, a fragment and credentials in the address. Each refusal must also give its reason.
    const char* refused[] = {"ftp://x", "file:///etc/passwd", "http://", "http://a b", "http://h/?q=1",
                             "http://user:pw@h", "http://h/#f", "javascript:alert(1)", "http://h\n"};
    for (const char* url : refused) {
        std::string why;
        EXPECT_EQ(ServerSetting::Normalise(url, &why), std::nullopt) << url;
        EXPECT_FALSE(why.empty()) << url;
    }
    engine::LogCapture log;
    env = "http://user:hunter2@h";
    // The stored address is still valid at this point, yet the result is empty: a refused value
    // from a stronger source does not fall through to a weaker one. The log names the variable at
    // fault but must not repeat its value, which may hold a password.
    EXPECT_EQ(ServerSetting::Base(lookup), std::nullopt);
    EXPECT_TRUE(log.Contains("ZK_SERVER"));
    EXPECT_FALSE(log.Contains("hunter2"));
}

}  // namespace
}  // namespace zk::test
