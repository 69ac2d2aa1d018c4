#pragma once
// The game's side of the activity server: the five request kinds as asynchronous calls, each with
// its own callback, run exactly once, with the reply or with a failure (timeout, no server).
// With no server bound, every request fails at once and IsAvailable() is false, so the
// activities that need a server say they are offline while the local ones go on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace zk {

// Request kinds of "Data/OnlineActivity", by their member names there.
enum class UrlType : int {
    PostPhoneInfoUrl = 0,
    GetDataStateInfoUrl = 1,
    GetUserStateUrl = 2,
    PostAwardInfoUrl = 3,
    PostUserInfoUrl = 4,
};
std::string_view UrlTypeName(UrlType type);

// A reply: the parsed JSON object when it came; a failed request (no server, no consent, a
// network error) or a timed-out one carries an empty object.
struct ActivityReply {
    enum class Status { Ok, Failed, TimedOut };
    Status status = Status::Failed;
    engine::json::Value body = engine::json::Value::object();
    bool ok() const { return status == Status::Ok; }
    static ActivityReply Of(engine::json::Value body) { return {Status::Ok, std::move(body)}; }
    static ActivityReply Failure() { return {}; }
};
using ActivityCallback = std::function<void(const ActivityReply&)>;

// What the real client (or a test's fake) implements. Send must call `done` exactly once,
// later from the main loop or at once; it must never log or store the body, which holds the
// player's phone number and device identifiers.
class ActivityServer {
public:
    virtual ~ActivityServer() = default;
    virtual bool IsAvailable() const = 0;
    virtual void Send(UrlType type, const engine::json::Value& body, ActivityCallback done) = 0;
};

// Used while no server is bound: never available, every request fails at once.
class NullActivityServer : public ActivityServer {
public:
    bool IsAvailable() const override { return false; }
    void Send(UrlType, const engine::json::Value&, ActivityCallback done) override { done(ActivityReply::Failure()); }
};

// The bound server plus what the game adds around it: the consent gate, a timeout counted in
// game time, and one callback per request (a late reply after its timeout is dropped).
class ActivityRequests {
public:
    static constexpr float kTimeoutSeconds = 10.0f;

    static ActivityRequests& Get();
    // Binds the server (nullptr: the null one). Pending requests fail at once.
    void Bind(std::shared_ptr<ActivityServer> server);
    // Available when a server is bound that says so and the player has consented.
    bool IsAvailable() const;
    // The device information merged into every body (parsed object; empty object by default).
    std::function<engine::json::Value()> deviceInfo;

    // Sends `part` merged over the device information. Returns the request's number.
    int Send(UrlType type, const engine::json::Value& part, ActivityCallback done);
    // Fails the requests whose time is up; called once a frame with the frame time.
    void Tick(float deltaSeconds);
    // The same, but at most once in a frame however many screens call it.
    void TickOncePerFrame(float deltaSeconds);
    std::size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        ActivityCallback done;
        float secondsLeft = kTimeoutSeconds;
    };
    void Complete(int id, const ActivityReply& reply);

    std::shared_ptr<ActivityServer> server_;
    std::map<int, Pending> pending_;
    int nextId_ = 1;
    // Bumped on Bind so that replies of an older server are ignored.
    int generation_ = 0;
    long long lastTickFrame_ = -1;
};

// Merges two JSON objects: the keys of `second` over those of `first`. Anything that is not an
// object counts as an empty one.
engine::json::Value MergeObjects(const engine::json::Value& first, const engine::json::Value& second);

// A "True"/"true"/true reply value; anything else (or absent) is false.
bool ReplyFlag(const ActivityReply& reply, std::string_view key);

}  // namespace zk
