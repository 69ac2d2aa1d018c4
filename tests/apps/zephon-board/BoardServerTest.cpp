/*
 * Runs the score board server against a real SQLite file in a temporary directory, mostly by
 * calling its request handlers directly and once over HTTP with many clients. Each test sends
 * requests, reads the JSON reply, and then looks at the row counts, the stored records or the raw
 * database bytes to see what was kept. Accounts come first: registering yields the token that
 * adding a score or changing a name needs. The tests share no state, since each one starts from an
 * empty database.
 */
#include "apps/zephon-board/BoardServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/zephon-board/SqliteStorage.h"
#include "tests/support/TempDir.h"

namespace board {
namespace {

using Json = nlohmann::ordered_json;

class BoardServerTest : public ::testing::Test {
protected:
    // Default settings with logging off, so the many requests do not flood the test output. It is
    // called while the fixture's members are being built, so it must not use any of them.
    BoardConfig Quiet() {
        BoardConfig c;
        c.log = false;
        return c;
    }
    // One Talvex request with the common part; `extra` may override any of it.
    Json Call(std::vector<std::pair<std::string, std::string>> extra) {
        // The parameters may hold the same name twice, so a default is erased before its
        // replacement goes in. Without that an override would arrive as a repeated parameter,
        // which the server refuses.
        BoardServer::Params p{{"gid", "10000"}, {"cpid", "CHPlay"}, {"os", "unknown"}};
        for (auto& [k, v] : extra) {
            p.erase(k);
            p.emplace(k, v);
        }
        return Json::parse(server.Talvex(p));
    }
    // Returns the new account's token. The server sends its success flag as the string "true", not
    // as a JSON boolean.
    std::string Register() {
        Json r = Call({{"f", "r"}});
        EXPECT_EQ(r["rr"], "true") << r.dump();
        return r["data"]["t"].get<std::string>();
    }

    // The order of these members matters. The directory must exist before the database file is
    // opened, and the server takes the storage, so it comes last. Destruction runs the other way:
    // the server goes first and the directory last.
    zk::test::TempDir dir;
    std::string dbFile = (dir.Path() / "board.db").string();
    SqliteStorage storage{dbFile};
    BoardServer server{storage, Quiet()};
};

TEST_F(BoardServerTest, RegisterGivesARandomTokenThatTheDatabaseNeverHoldsInTheClear) {
    ASSERT_TRUE(storage.Ok()) << storage.Error();
    const std::string a = Register(), b = Register();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(storage.CountRows("accounts"), 2);
    // SQLite may keep recent writes in the write-ahead log until a checkpoint moves them to the
    // main file, so both are searched.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(dbFile + suffix, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        EXPECT_EQ(all.str().find(a), std::string::npos) << "token in the clear in board.db" << suffix;
    }
}

// Every row differs from a valid request in one respect. The token used is a real one, so the
// replies are about the parameters and not about the account.
TEST_F(BoardServerTest, BadParametersGetAClearErrorReply) {
    const std::string token = Register();
    struct Case {
        std::vector<std::pair<std::string, std::string>> params;
        const char* code;
    };
    // Covers missing values, signs, trailing letters, lengths and ranges. 99999999999 is beyond a
    // 32-bit integer, whose largest value is 2147483647. The byte C3 opens a two-byte UTF-8
    // sequence that an opening bracket cannot complete, so that name is not valid text.
    const Case cases[] = {
        {{{"gid", "1"}, {"f", "twz"}}, "bp"},
        {{{"twz", ""}}, "bp"},  // no function
        {{{"f", "zz"}}, "uf"},
        {{{"f", "as"}, {"t", token}}, "bp"},
        {{{"f", "as"}, {"t", token}, {"s", "-1"}}, "bp"},
        {{{"f", "as"}, {"t", token}, {"s", "12abc"}}, "bp"},
        {{{"f", "as"}, {"t", token}, {"s", "99999999999"}}, "bp"},
        {{{"f", "as"}, {"t", token}, {"s", "5"}, {"rid", "a b"}}, "bp"},
        {{{"f", "as"}, {"t", token}, {"s", "5"}, {"dt", std::string(2000, 'd')}}, "bp"},
        {{{"f", "twz"}, {"rtd", "0"}}, "bp"},
        {{{"f", "twz"}, {"rtd", "101"}}, "bp"},
        {{{"f", "ruig"}, {"rtd", "ten"}}, "bp"},
        {{{"f", "fll"}, {"lt", "4"}, {"ll", "1"}}, "bp"},
        {{{"f", "fll"}, {"lt", "1"}, {"ll", "-3"}}, "bp"},
        {{{"f", "fll"}, {"lt", "1"}}, "bp"},
        {{{"f", "ud"}, {"t", token}}, "bp"},
        {{{"f", "ud"}, {"t", token}, {"n", std::string(65, 'n')}}, "bp"},
        {{{"f", "ud"}, {"t", token}, {"n", "bell\a"}}, "bp"},
        {{{"f", "ud"}, {"t", token}, {"n", "\xC3("}}, "bp"},
        {{{"f", "spg"}, {"cpid", std::string(40, 'c')}}, "bp"},
    };
    for (const Case& c : cases) {
        Json r = Call(c.params);
        EXPECT_EQ(r["rr"], "false") << r.dump();
        EXPECT_EQ(r["rc"], c.code) << r.dump();
        EXPECT_TRUE(r["data"].is_string() && !r["data"].get<std::string>().empty()) << r.dump();
    }
    // Built by hand because Call() would keep only the last of the two scores. A name given twice
    // is refused outright, with neither value used.
    BoardServer::Params repeated{{"gid", "10000"}, {"f", "as"}, {"t", token}, {"s", "1"}, {"s", "1000"}};
    EXPECT_EQ(Json::parse(server.Talvex(repeated))["rc"], "bp");
    EXPECT_EQ(storage.CountRows("scores"), 0) << "no refused request stored anything";
}

TEST_F(BoardServerTest, OnlyAddScoreAndUpdateInfoNeedAValidToken) {
    // An empty token, one of the right length that no account has, and one of the wrong form all
    // get the same code.
    for (const std::string bad : {"", "0123456789abcdef0123456789abcdef", "not-a-token"}) {
        EXPECT_EQ(Call({{"f", "as"}, {"t", bad}, {"s", "5"}})["rc"], "iv") << bad;
        EXPECT_EQ(Call({{"f", "ud"}, {"t", bad}, {"n", "x"}})["rc"], "iv") << bad;
        for (const char* f : {"twz", "ruig", "t3", "spg"}) EXPECT_EQ(Call({{"f", f}, {"t", bad}})["rr"], "true") << f;
        EXPECT_EQ(Call({{"f", "fll"}, {"t", bad}, {"lt", "1"}, {"ll", "3"}})["rr"], "true") << bad;
    }
    // One start and one level log for each of the three tokens: these requests are recorded even
    // though the token belongs to nobody.
    EXPECT_EQ(storage.CountRows("starts"), 3);
    EXPECT_EQ(storage.CountRows("level_logs"), 3);
}

// Replies carry the account's new total, not the score just sent. The first account goes 100, 100
// again for the resend, then 150. The second reuses the id s1 without a clash and reaches 120,
// then 130.
TEST_F(BoardServerTest, AScoreIsCountedOncePerRequestIdAndTheTopListShowsIt) {
    const std::string ann = Register(), bob = Register();
    ASSERT_EQ(Call({{"f", "ud"}, {"t", ann}, {"n", "Ann & Co"}, {"ema", "ann@example.org"}})["data"]["n"], "Ann & Co");
    ASSERT_EQ(Call({{"f", "ud"}, {"t", bob}, {"n", "Bob"}})["rr"], "true");
    EXPECT_EQ(Call({{"f", "as"}, {"t", ann}, {"s", "100"}, {"rid", "s1"}})["data"]["s"], "100");
    EXPECT_EQ(Call({{"f", "as"}, {"t", ann}, {"s", "100"}, {"rid", "s1"}})["data"]["s"], "100") << "a resend counts once";
    EXPECT_EQ(Call({{"f", "as"}, {"t", ann}, {"s", "50"}, {"rid", "s2"}})["data"]["s"], "150");
    EXPECT_EQ(Call({{"f", "as"}, {"t", bob}, {"s", "120"}, {"rid", "s1"}})["data"]["s"], "120") << "ids are per account";
    EXPECT_EQ(Call({{"f", "as"}, {"t", bob}, {"s", "10"}})["data"]["s"], "130") << "no id: always counted";
    // Three logs decide the node shown below. Of type 2 the higher level 7 counts, not the later
    // 4, and the 9 of type 3 is left out because it was not a win.
    Call({{"f", "fll"}, {"t", bob}, {"lt", "2"}, {"ll", "7"}});
    Call({{"f", "fll"}, {"t", bob}, {"lt", "2"}, {"ll", "4"}});
    Call({{"f", "fll"}, {"t", bob}, {"lt", "3"}, {"ll", "9"}});

    Json top = Call({{"f", "twz"}, {"rtd", "10"}})["data"]["top"];
    ASSERT_EQ(top.size(), 2u) << top.dump();
    // The objects are ordered, so this comparison fixes the order of the fields as well as their
    // values. An account with no level won shows node 0.
    EXPECT_EQ(top[0], (Json{{"n", "Ann & Co"}, {"s", "150"}, {"node", "0"}}));
    EXPECT_EQ(top[1], (Json{{"n", "Bob"}, {"s", "130"}, {"node", "7"}})) << "node: the highest level won";
    EXPECT_EQ(Call({{"f", "twz"}, {"rtd", "1"}})["data"]["top"].size(), 1u);

    Json random = Call({{"f", "ruig"}, {"rtd", "5"}})["data"]["top"];
    // Five were asked for and two accounts exist, so the list is short rather than padded or
    // repeated. The order is left unchecked.
    ASSERT_EQ(random.size(), 2u);
    for (const Json& e : random) {
        EXPECT_TRUE(e["n"].is_string());
        EXPECT_TRUE(e["node"].is_string());
    }
}

// The first argument picks the kind of request, 0 to 4, and `status` receives the HTTP status
// beside the returned body.
TEST_F(BoardServerTest, ActivityRequestsAnswerWhatTheActivitiesReadAndKeepNoDeviceIds) {
    int status = 0;
    const std::string phone = R"({"IMEI":"356938035643809","IMSI":"x","MAC":"aa","versionCode":"0.1.0","channelid":"x"})";
    EXPECT_EQ(Json::parse(server.Activity(0, phone, status))["ActivityEnabled"], "true");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Json::parse(server.Activity(1, "{}", status))["clean"], 0);
    Json state = Json::parse(server.Activity(2, R"({"ActivityType":"ZhuanPan"})", status));
    EXPECT_EQ(state["UserEnabled"], -1);
    EXPECT_EQ(state["Probability"].size(), 8u);
    EXPECT_EQ(Json::parse(server.Activity(3, R"({"ActivityType":"ZhuanPan","AwardID":2})", status))["SaveSuccessful"],
              "true");
    EXPECT_EQ(Json::parse(server.Activity(4, R"({"ActivityType":"ZhuanPan","AwardID":3,"PhoneNum":"13800138000"})",
                                          status))["Successful"],
              "true");
    // Five requests were answered but three records were kept, so some kinds are answered without
    // storing anything.
    EXPECT_EQ(storage.CountRows("activity_records"), 3);

    // Bodies that are not JSON objects, a missing activity type, sector 8 where the last is 7, a
    // prize id sent as a string, and a phone number that is too short.
    const std::pair<int, const char*> refused[] = {
        {0, "not json"}, {0, "[1,2]"}, {2, "{}"}, {3, R"({"ActivityType":"ZhuanPan","AwardID":8})"},
        {3, R"({"ActivityType":"ZhuanPan","AwardID":"2"})"}, {4, R"({"ActivityType":"ZhuanPan","AwardID":3,"PhoneNum":"123"})"},
    };
    for (auto [kind, body] : refused) {
        server.Activity(kind, body, status);
        EXPECT_EQ(status, 400) << kind << " " << body;
    }
    EXPECT_EQ(storage.CountRows("activity_records"), 3);
    // The latest writes are in the write-ahead log, so this is where the device number would
    // appear if it had been stored.
    std::ifstream in(dbFile + "-wal", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str().find("356938035643809"), std::string::npos) << "the IMEI was stored";
}

// The allowed prize ids depend on the activity: 1001 is fine for the egg, while 9 is refused for
// the wheel. Ids 0 and 1000001 are refused even for the egg. A claim of kind 3 may leave the phone
// number out, but one that is given must be well formed.
TEST_F(BoardServerTest, PrizeClaimsOfEveryActivityAreKeptForThePrizeOfficeAndAMalformedOneIsRefused) {
    struct Case { int kind; const char* body; int status; };
    const Case cases[] = {
        // The egg and the exchange name their own prize ids, not wheel sectors.
        {3, R"({"ActivityType":"SmashEgg","AwardID":1001,"PhoneNum":"13912345678"})", 200},
        {3, R"({"ActivityType":"shouji","AwardID":4})", 200},
        {4, R"({"ActivityType":"shouji","AwardID":4,"PhoneNum":"13912345678","IMEI":"356938035643809"})", 200},
        {3, R"({"ActivityType":"SmashEgg","AwardID":1001,"PhoneNum":"1391234567x"})", 400},
        {3, R"({"ActivityType":"SmashEgg","AwardID":0})", 400},
        {3, R"({"ActivityType":"SmashEgg","AwardID":1000001})", 400},
        {3, R"({"ActivityType":"ZhuanPan","AwardID":9})", 400},
    };
    for (const Case& c : cases) {
        int status = 0;
        server.Activity(c.kind, c.body, status);
        EXPECT_EQ(status, c.status) << c.kind << " " << c.body;
    }
    // Records come back per kind and in the order they were stored. Of the six claims of kind 3
    // only the first two were accepted, so those are the two listed.
    const std::vector<std::string> awards = storage.ActivityRecords(3);
    ASSERT_EQ(awards.size(), 2u);
    EXPECT_EQ(Json::parse(awards[0])["PhoneNum"], "13912345678");
    EXPECT_EQ(Json::parse(awards[0])["AwardID"], 1001);
    EXPECT_EQ(Json::parse(awards[1])["ActivityType"], "shouji");
    const std::vector<std::string> winners = storage.ActivityRecords(4);
    ASSERT_EQ(winners.size(), 1u);
    // The claim is stored without the device number it arrived with, while the fields needed to
    // hand out the prize stay.
    EXPECT_FALSE(Json::parse(winners[0]).contains("IMEI"));
    EXPECT_TRUE(storage.ActivityRecords(0).empty());
}

TEST_F(BoardServerTest, ConcurrentClientsOverHttpLoseNoScore) {
    // Port 0 lets the system choose a free port, and Bind() returns the one chosen. Binding before
    // the serving thread starts means the clients know the port in time.
    const int port = server.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.Run(); });
    constexpr int kClients = 16, kScores = 10;
    std::atomic<int> failures{0};
    // Sized in advance, so each thread writes only its own element and the vector never moves
    // while they run.
    std::vector<std::string> tokens(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // The index is captured by value because the loop changes it while the threads run. The
        // rest is captured by reference, which holds since all clients are joined before this test
        // ends.
        clients.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", port);
            auto reg = http.Get("/Services/Talvex.aspx?gid=10000&f=r&cpid=x&t=&os=unknown");
            // Without a token none of this client's later requests could succeed, so it stops here
            // and counts as one failure.
            if (!reg || reg->status != 200) return void(++failures);
            tokens[c] = Json::parse(reg->body)["data"]["t"];
            for (int i = 0; i < kScores; ++i) {
                const std::string rid = "s" + std::to_string(i);
                auto r = http.Get("/Services/Talvex.aspx?gid=10000&f=as&cpid=x&os=unknown&s=3&rid=" + rid + "&t=" + tokens[c]);
                if (!r || Json::parse(r->body)["rr"] != "true") ++failures;
                // Every other score is resent, as after a lost reply.
                if (i % 2 == 0) http.Get("/Services/Talvex.aspx?gid=10000&f=as&cpid=x&os=unknown&s=3&rid=" + rid + "&t=" + tokens[c]);
                // Reading the top list between the writes makes reads and writes overlap across
                // the clients.
                if (!http.Get("/Services/Talvex.aspx?gid=10000&f=twz&rtd=20&cpid=x&os=unknown")) ++failures;
            }
        });
    }
    // The clients must finish before Stop(), or their last requests would be cut off. Stop() in
    // turn lets Run() return, and without it the serving thread could not be joined.
    for (auto& t : clients) t.join();
    server.Stop();
    serving.join();
    EXPECT_EQ(failures.load(), 0);
    Json top = Call({{"f", "twz"}, {"rtd", "100"}})["data"]["top"];
    ASSERT_EQ(top.size(), static_cast<std::size_t>(kClients));
    // Ten scores of 3 give 30. If the five resends were counted too, the total would be 45, and a
    // lost write would leave it below 30.
    for (const Json& e : top) EXPECT_EQ(e["s"], std::to_string(3 * kScores));
}

}  // namespace
}  // namespace board
