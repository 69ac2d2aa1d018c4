/*
 * Keeps outgoing requests in a map by number until a reply, a timeout or a new Bind takes them
 * out. Send files the entry and hands the merged body to the server; the reply and Tick both end
 * in Complete, where removing the entry stops a second answer from reaching the callback. Timeouts
 * advance only through Tick, so a screen waiting for a reply has to keep ticking.
 */
#include "activities/ActivityServer.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "online/ConsentGate.h"

namespace zk {

std::string_view UrlTypeName(UrlType type) {
    switch (type) {
        case UrlType::PostPhoneInfoUrl: return "PostPhoneInfoUrl";
        case UrlType::GetDataStateInfoUrl: return "GetDataStateInfoUrl";
        case UrlType::GetUserStateUrl: return "GetUserStateUrl";
        case UrlType::PostAwardInfoUrl: return "PostAwardInfoUrl";
        case UrlType::PostUserInfoUrl: return "PostUserInfoUrl";
    }
    return "";
}

ActivityRequests& ActivityRequests::Get() {
    static ActivityRequests requests;
    return requests;
}

// The pending map is swapped into a local first, so a callback that calls Send again adds to the
// new map and neither disturbs this loop nor gets failed by it.
void ActivityRequests::Bind(std::shared_ptr<ActivityServer> server) {
    server_ = std::move(server);
    ++generation_;
    std::map<int, Pending> failed;
    failed.swap(pending_);
    for (auto& [id, pending] : failed)
        if (pending.done) pending.done(ActivityReply::Failure());
}

bool ActivityRequests::IsAvailable() const {
    return server_ && ConsentGate::Allowed() && server_->IsAvailable();
}

int ActivityRequests::Send(UrlType type, const engine::json::Value& part, ActivityCallback done) {
    const int id = nextId_++;
    // On this path the callback runs before Send returns, so the caller does not have the number
    // yet.
    if (!IsAvailable()) {
        if (done) done(ActivityReply::Failure());
        return id;
    }
    // Filed before the server is called: a server may answer at once, and Complete drops a reply
    // whose entry it cannot find.
    pending_[id] = Pending{std::move(done), kTimeoutSeconds};
    engine::json::Value body = MergeObjects(deviceInfo ? deviceInfo() : engine::json::Value::object(), part);
    // The body carries the phone number and device identifiers: only the kind is logged.
    engine::Log::Info("activity request " + std::string(UrlTypeName(type)));
    const int generation = generation_;
    server_->Send(type, body, [this, id, generation](const ActivityReply& reply) {
        if (generation == generation_) Complete(id, reply);
    });
    return id;
}

void ActivityRequests::Complete(int id, const ActivityReply& reply) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;   // timed out already
    // The callback is moved out and its entry erased before it runs, so it may call Send or Bind
    // itself.
    ActivityCallback done = std::move(it->second.done);
    pending_.erase(it);
    if (!done) return;
    // An Ok reply whose body is, say, an array is passed on as a failure.
    if (reply.ok() && !reply.body.is_object()) done(ActivityReply::Failure());
    else done(reply);
}

void ActivityRequests::Tick(float deltaSeconds) {
    std::vector<int> expired;
    for (auto& [id, pending] : pending_) {
        pending.secondsLeft -= deltaSeconds;
        if (pending.secondsLeft <= 0.0f) expired.push_back(id);
    }
    // Completed in a second pass because Complete erases from the map the first loop walks.
    for (int id : expired) {
        engine::Log::Warning("activity request " + std::to_string(id) + " timed out");
        Complete(id, ActivityReply{ActivityReply::Status::TimedOut, engine::json::Value::object()});
    }
}

void ActivityRequests::TickOncePerFrame(float deltaSeconds) {
    const long long frame = engine::Time::frameCount();
    // With two screens ticking in one frame, the 10 seconds would otherwise run out in 5.
    if (frame == lastTickFrame_) return;
    lastTickFrame_ = frame;
    Tick(deltaSeconds);
}

engine::json::Value MergeObjects(const engine::json::Value& first, const engine::json::Value& second) {
    engine::json::Value merged = first.is_object() ? first : engine::json::Value::object();
    if (second.is_object())
        for (auto it = second.begin(); it != second.end(); ++it) merged[it.key()] = it.value();
    return merged;
}

bool ReplyFlag(const ActivityReply& reply, std::string_view key) {
    if (!reply.ok()) return false;
    const engine::json::Value* v = engine::json::Find(reply.body, key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        return s == "True" || s == "true";
    }
    return false;
}

}  // namespace zk
