/*
 * Runs the HTTP client against a real server on a loopback port, so a request crosses actual
 * sockets. Tests start a transfer with Send, hold the handle it returns, and drive Poll until the
 * callback has written into local variables. The fixture sets up the shared routes before its
 * server starts. The tests that stand outside it cover escaping, polling by the runtime and
 * timeouts read from settings.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using zk::test::LoopbackServer;

// Polls until `done` holds or ten seconds of wall time pass (a hung test fails, it does not hang).
bool PollUntil(HttpClient& client, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is checked before the clock, so a reply delivered by the last Poll still
    // counts even when the limit has just passed.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The method is left at its default; the POST check starts from this request and overrides it.
// Only the total timeout can be chosen, because just one case needs a short one.
HttpRequest Get(std::string url, long totalMs = 5000) {
    HttpRequest r;
    r.url = std::move(url);
    r.connectTimeoutMs = 1000;
    r.totalTimeoutMs = totalMs;
    return r;
}

// gtest builds a new fixture, and so a new server, for each test. A client local to a test body is
// destroyed before the server stops.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "text/plain");
        });
        server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // 400 ms sits between the two total timeouts in use: past the 100 ms of the timeout
            // case, well within the default 5000 ms. One route thus serves as both a failure and a
            // slow success.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            res.set_content("late", "text/plain");
        });
        server.http.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3 * 1024 * 1024, 'x'), "text/plain");
        });
        server.http.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            // httplib keeps the parameters in a multimap, so they come back ordered by key and not
            // in the order sent.
            for (const auto& [k, v] : req.params) out += k + "=" + v + "\n";
            res.set_content(out, "text/plain");
        });
        server.http.Post("/post", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // A fatal failure here makes gtest skip the test body, so no test runs against a port of
        // -1.
        ASSERT_GT(server.Start(), 0);
    }
    LoopbackServer server;
};

TEST_F(HttpClientTest, GetAndPostDeliverStatusAndBodyOnceOnPoll) {
    HttpClient client;
    int calls = 0;
    HttpReply got;
    // The handle has to be kept, as dropping it cancels the request. Being declared after the
    // captured variables, it is also destroyed before them.
    auto h = client.Send(Get(server.Base() + "/hello"), [&](const HttpReply& r) { ++calls, got = r; });
    EXPECT_EQ(calls, 0) << "a reply is delivered by Poll, never inside Send";
    ASSERT_TRUE(PollUntil(client, [&] { return calls > 0; }));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "hi there");
    EXPECT_EQ(got.error, "");
    // Further polls give a second delivery the chance to show up in the count.
    for (int i = 0; i < 20; ++i) client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.Pending());

    // No content type is set here, so the application/json expected below has to come from the
    // client.
    HttpRequest post = Get(server.Base() + "/post");
    post.method = HttpRequest::Method::Post;
    post.body = R"({"a":1})";
    HttpReply posted;
    auto p = client.Send(post, [&](const HttpReply& r) { posted = r; });
    // A status of 0 means no reply yet. A transfer that failed and left it at 0 would end in
    // PollUntil's time limit.
    ASSERT_TRUE(PollUntil(client, [&] { return posted.status != 0; }));
    EXPECT_EQ(posted.body, R"(application/json|{"a":1})");

    HttpReply notFound;
    auto m = client.Send(Get(server.Base() + "/missing"), [&](const HttpReply& r) { notFound = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return notFound.status != 0; }));
    EXPECT_EQ(notFound.status, 404);
    EXPECT_EQ(notFound.error, "") << "an HTTP error status is a completed transfer";
}

TEST_F(HttpClientTest, FailuresReplyOnceWithAnError) {
    struct Case {
        const char* what;
        std::string url;
        long totalMs;
    };
    const Case cases[] = {
        {"server down", "http://127.0.0.1:" + std::to_string(zk::test::ClosedLoopbackPort()) + "/hello", 5000},
        {"slower than the total timeout", server.Base() + "/slow", 100},
        {"reply over the size limit", server.Base() + "/huge", 5000},
        {"not a web address", "file:///etc/passwd", 5000},
        {"another scheme", "ftp://127.0.0.1/x", 5000},
    };
    // One client serves all the cases in turn, so a failed transfer must leave it able to take the
    // next.
    HttpClient client;
    for (const Case& c : cases) {
        int calls = 0;
        HttpReply got;
        auto h = client.Send(Get(c.url, c.totalMs), [&](const HttpReply& r) { ++calls, got = r; });
        // Holds for the refused schemes too: even an error that could be known at once waits for
        // Poll.
        EXPECT_EQ(calls, 0) << c.what;
        ASSERT_TRUE(PollUntil(client, [&] { return calls > 0; })) << c.what;
        for (int i = 0; i < 5; ++i) client.Poll();
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_NE(got.error, "") << c.what;
        // Part of the oversized reply may have arrived before it was given up; none of it may
        // reach the callback.
        EXPECT_EQ(got.body, "") << c.what;
    }
}

TEST_F(HttpClientTest, AtMostMaxInFlightRunAndTheRestWait) {
    HttpClient client(2);
    int done = 0;
    int mostInFlight = 0;
    // Keeps the five handles alive; as discarded temporaries they would cancel their requests
    // straight away.
    std::vector<HttpHandle> handles;
    for (int i = 0; i < 5; ++i)
        handles.push_back(client.Send(Get(server.Base() + "/slow"), [&](const HttpReply& r) {
            EXPECT_EQ(r.body, "late");
            ++done;
        }));
    // Counted before any Poll, so Send itself must start the first two requests and queue the
    // other three.
    EXPECT_EQ(client.InFlight(), 2);
    EXPECT_EQ(client.Queued(), 3);
    ASSERT_TRUE(PollUntil(client, [&] {
        // PollUntil evaluates this before each Poll, so the count is sampled again after finished
        // requests have made room for waiting ones.
        mostInFlight = std::max(mostInFlight, client.InFlight());
        return done == 5;
    }));
    EXPECT_EQ(mostInFlight, 2);
}

TEST_F(HttpClientTest, AGoneHandleCancelsItsRequest) {
    // With one slot, a occupies it and b has to wait, so leaving the block cancels one running and
    // one queued request.
    HttpClient client(1);
    int running = 0, queued = 0, kept = 0;
    {
        auto a = client.Send(Get(server.Base() + "/slow"), [&](const HttpReply&) { ++running; });
        auto b = client.Send(Get(server.Base() + "/hello"), [&](const HttpReply&) { ++queued; });
        EXPECT_EQ(client.Queued(), 1);
    }
    EXPECT_EQ(client.InFlight(), 0);
    EXPECT_EQ(client.Queued(), 0);
    // The single slot must have been given back, or c would stay queued until the time limit.
    auto c = client.Send(Get(server.Base() + "/hello"), [&](const HttpReply&) { ++kept; });
    ASSERT_TRUE(PollUntil(client, [&] { return kept > 0; }));
    EXPECT_EQ(running + queued, 0);
}

TEST_F(HttpClientTest, ACallbackMayCancelAnotherFinishedRequest) {
    HttpClient client;
    int second = 0;
    // Declared ahead of a so that its callback can capture it. It is assigned before the first
    // Poll, hence before that callback can run.
    HttpHandle b;
    bool firstDone = false;
    auto a = client.Send(Get(server.Base() + "/hello"), [&](const HttpReply&) {
        firstDone = true;
        b.Cancel();
    });
    b = client.Send(Get(server.Base() + "/hello"), [&](const HttpReply&) { ++second; });
    ASSERT_TRUE(PollUntil(client, [&] { return firstDone; }));
    // About 50 ms of extra polling, time for a cancelled reply to turn up if it were still on its
    // way.
    for (int i = 0; i < 50; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // b either finished before a (delivered first) or was cancelled: never both cancelled and run.
    EXPECT_LE(second, 1);
    EXPECT_FALSE(b.Pending());
}

TEST_F(HttpClientTest, AThrowingHandlerCostsOnlyItsOwnReply) {
    HttpClient client;
    int others = 0;
    // PollUntil catches nothing, so an exception that escaped Poll would fail the test before both
    // other replies were counted.
    auto a = client.Send(Get(server.Base() + "/hello"), [](const HttpReply&) { throw std::runtime_error("boom"); });
    auto b = client.Send(Get(server.Base() + "/hello"), [&](const HttpReply&) { ++others; });
    auto c = client.Send(Get(server.Base() + "/hello"), [&](const HttpReply&) { ++others; });
    EXPECT_TRUE(PollUntil(client, [&] { return others == 2; }));
}

TEST_F(HttpClientTest, AHandleOutlivingItsClientIsHarmless) {
    HttpHandle h;
    {
        HttpClient client;
        // The slow route keeps the request unfinished when the client is destroyed at the end of
        // the block.
        h = client.Send(Get(server.Base() + "/slow"), [](const HttpReply&) { ADD_FAILURE() << "delivered after the client went"; });
    }
    EXPECT_FALSE(h.Pending());
    // Both this call and the handle's destructor run after the client is gone, so neither may
    // reach into it.
    h.Cancel();
}

TEST_F(HttpClientTest, EveryHostileValueArrivesExactlyAsGiven) {
    // Unescaped, "100&t=forged" would arrive as two parameters. The value with a nul needs its
    // length of 8 spelled out, since construction from a plain literal would stop after "nul".
    const std::vector<std::string> hostile = {
        "a&f=r", "x=y", "100&t=forged", "sp ace", "plus+sign", "per%20cent", "hash#frag", "line\nbreak",
        "slash/and?query", "ünï©ødé", std::string("nul\0byte", 8), "",
    };
    std::vector<std::pair<std::string, std::string>> owned;
    for (std::size_t i = 0; i < hostile.size(); ++i) owned.emplace_back("k" + std::to_string(i), hostile[i]);
    // These are views into the strings of owned, which must stay alive and unchanged until Query
    // has returned.
    std::vector<std::pair<std::string_view, std::string_view>> params(owned.begin(), owned.end());
    const std::string query = HttpClient::Query(params);
    // The percent sign is not in the forbidden set because the escapes themselves contain it.
    for (const std::string& v : hostile)
        EXPECT_EQ(HttpClient::Escape(v).find_first_of("&=?# +\n/"), std::string::npos) << v;

    HttpClient client;
    HttpReply got;
    auto h = client.Send(Get(server.Base() + "/echo?" + query), [&](const HttpReply& r) { got = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return got.status != 0; }));
    std::string expected;
    std::vector<std::pair<std::string, std::string>> sorted = owned;
    // Matches the server's key order, which compares text: k10 and k11 come before k2.
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [k, v] : sorted) expected += k + "=" + v + "\n";
    EXPECT_EQ(got.body, expected);
}

TEST(HttpClientEscape, KeepsUnreservedBytesAndEncodesTheRestAsUpperHex) {
    // Escaping works byte by byte: ü is two bytes in UTF-8 and gives %C3%BC. A percent sign
    // becomes %25, so text that looks escaped is escaped again and not passed through.
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"k=v&x", "k%3Dv%26x"},
        {"ü", "%C3%BC"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"100%", "100%25"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::Escape(c.in), c.out) << c.in;
}

TEST(HttpClientRuntime, TheRuntimeClientIsPolledEveryFrame) {
    LoopbackServer server;
    server.http.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    ASSERT_GT(server.Start(), 0);
    Runtime runtime;
    std::string body;
    auto h = HttpClient::Current().Send(Get(server.Base() + "/hello"), [&](const HttpReply& r) { body = r.body; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // PollUntil would poll the client itself and prove nothing; here only Runtime::Step can bring
    // the reply.
    while (body.empty() && std::chrono::steady_clock::now() < limit) {
        runtime.Step(1.0f / 30.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(body, "hi");
}

TEST(HttpClientTimeouts, ComeFromTheStoredSettingsWithSafeDefaults) {
    zk::test::TempDir dir;
    ASSERT_TRUE(DataFolder::Set(dir.Path()));
    // Makes the settings come from the fresh, empty folder, so the first request shows the
    // defaults.
    Settings::ReloadInstance();
    HttpRequest plain = HttpClient::WithSettingTimeouts({});
    EXPECT_EQ(plain.connectTimeoutMs, 5000);
    EXPECT_EQ(plain.totalTimeoutMs, 15000);
    Settings::Instance().SetInt(HttpClient::kConnectTimeoutKey, 250);
    // A negative value is raised to 1, while the 250 above passes through unchanged.
    Settings::Instance().SetInt(HttpClient::kTotalTimeoutKey, -7);
    HttpRequest set = HttpClient::WithSettingTimeouts({});
    EXPECT_EQ(set.connectTimeoutMs, 250);
    EXPECT_EQ(set.totalTimeoutMs, 1) << "a timeout is never switched off";
    // The folder is cleared first and the settings reloaded after it, so later tests in this
    // process do not see the values stored here.
    DataFolder::Clear();
    Settings::ReloadInstance();
}

}  // namespace
}  // namespace engine
