/*
 * Checks which analytics calls get through to the platform host. Level calls are passed on only
 * while ConsentGate allows it, general events are not passed on at all, and an exception from the
 * host ends in the log. A recording host lists the calls it receives, and a throwing one stands in
 * for a host that fails.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "online/CollectInfoEvent.h"
#include "online/ConsentGate.h"
#include "tests/online/RecordingHost.h"

namespace zk::test {
namespace {

class CollectInfoEventTest : public ::testing::Test {
protected:
    // Consent is shared by the whole program, so it is closed again for the next test.
    void TearDown() override { ConsentGate::SetAllowed(false); }
    RecordingHostScope scope;
};

TEST_F(CollectInfoEventTest, LevelCallsReachTheHostOnlyAfterConsent) {
    ConsentGate::SetAllowed(false);
    engine::LogCapture log;
    CollectInfoEvent::StartLevel(3);
    CollectInfoEvent::FailLevel(3);
    CollectInfoEvent::FinishLevel(4);
    EXPECT_TRUE(scope.host.calls.empty());
    // The colon is the full-width character and must match the logged text exactly.
    EXPECT_TRUE(log.Contains("Start the level：3")) << "the local log line is still written";

    ConsentGate::SetAllowed(true);
    CollectInfoEvent::StartLevel(3);
    CollectInfoEvent::FailLevel(3);
    CollectInfoEvent::FinishLevel(4);
    // Exactly three calls: the ones made before consent were dropped, not kept and sent later.
    EXPECT_EQ(scope.host.calls, (std::vector<std::string>{"StartLevel(3)", "FailLevel(3)", "FinishLevel(4)"}));
}

TEST_F(CollectInfoEventTest, GeneralEventsNeverReachTheHost) {
    ConsentGate::SetAllowed(true);
    engine::LogCapture log;
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::SignIn, {"days", "3"});
    CollectInfoEvent::SendEvent("custom", {"k", "v"});
    CollectInfoEvent::SendEventWithCount(CollectInfoEvent::EventType::Level_, "2", {"result", "win"});
    EXPECT_TRUE(scope.host.calls.empty());
    EXPECT_TRUE(log.Contains("Disable SendEvent"));
    EXPECT_FALSE(log.Contains("days")) << "event parameters stay out of the log too";
}

// Both calls into the host throw, so an exception that CollectInfoEvent let through would reach
// the test.
struct ThrowingHost : PlatformHost {
    bool Call(std::string_view, std::string_view) override { throw std::runtime_error("host gone"); }
    std::optional<std::string> CallForText(std::string_view) override { throw std::runtime_error("host gone"); }
    bool OpenUrl(std::string_view) override { return false; }
};

TEST(CollectInfoEventHost, AFailingHostCallIsLoggedAndTheGameGoesOn) {
    PlatformHost::Install(std::make_unique<ThrowingHost>());
    ConsentGate::SetAllowed(true);
    engine::LogCapture log;
    EXPECT_NO_THROW(CollectInfoEvent::FinishLevel(2));
    EXPECT_TRUE(log.Contains("host gone"));
    // Takes the throwing host out again, since an installed host outlasts the test.
    PlatformHost::Install(nullptr);
    ConsentGate::SetAllowed(false);
}

}  // namespace
}  // namespace zk::test
