/*
 * Posts JSON bodies to the configured server and reduces the outcome to one string, empty on
 * failure. PostData checks its preconditions, sends the request and keeps the handle in inFlight_
 * under a running id until the reply arrives. ReportStart uses that path for the start-up post and
 * keeps the server's answer in activityEnabled_.
 */
#include "online/OnlineActivityClient.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "online/ConsentGate.h"
#include "online/GameInfo.h"
#include "online/ServerSetting.h"

namespace zk {

namespace {
constexpr std::size_t kMaxReplyBytes = 64 * 1024;
}

const char* OnlineActivityClient::Path(UrlType type) {
    switch (type) {
        case UrlType::PostPhoneInfoUrl: return "/Activity/PostPhoneInfo";
        case UrlType::GetDataStateInfoUrl: return "/Activity/GetDataStateInfo";
        case UrlType::GetUserStateUrl: return "/Activity/GetUserState";
        case UrlType::PostAwardInfoUrl: return "/Activity/PostAwardInfo";
        case UrlType::PostUserInfoUrl: return "/Activity/PostUserInfo";
    }
    return "";
}

std::string OnlineActivityClient::PhoneInfo() const {
    // A supplied function replaces the default object whole; nothing is merged.
    if (phoneInfo) return phoneInfo();
    engine::json::Value info{{"IMEI", ""}, {"IMSI", ""}, {"MAC", ""},
                             {"versionCode", std::string(GameInfo::kVersion)}, {"channelid", "x"}};
    return engine::json::Write(info);
}

void OnlineActivityClient::PostData(UrlType type, const std::string& body, ReplyCallback done) {
    if (!done) done = [](const std::string&) {};
    auto base = ServerSetting::Base();
    if (!ConsentGate::Allowed() || !base || !engine::Runtime::HasCurrent()) {
        // Here the callback runs before PostData returns, so callers must be ready for an
        // immediate answer.
        done("");
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = *base + Path(type);
    request.body = body;
    request.maxReplyBytes = kMaxReplyBytes;
    request = engine::HttpClient::WithSettingTimeouts(std::move(request));
    // The body stays out of the log: it may hold a phone number.
    engine::Log::Debug("Type: " + std::to_string(static_cast<int>(type)) + " PostData");
    const std::uint64_t id = nextCall_++;
    inFlight_[id] = engine::HttpClient::Current().Send(
        std::move(request), [this, id, done = std::move(done)](const engine::HttpReply& reply) {
            inFlight_.erase(id);
            // Only status 200 counts as success: a 204 is logged as an error and reads as "".
            if (!reply.error.empty() || reply.status != 200) {
                engine::Log::Error("www error:" + (reply.error.empty() ? "HTTP status " + std::to_string(reply.status)
                                                                      : reply.error));
                done("");
                return;
            }
            done(reply.body);
        });
}

void OnlineActivityClient::ReportStart() {
    // Leaving before the flag is set means a call made too early can be repeated once consent and
    // a server are there. A post that fails afterwards is not repeated.
    if (reported_ || !ConsentGate::Allowed() || !ServerSetting::Base()) return;
    reported_ = true;
    PostData(UrlType::PostPhoneInfoUrl, PhoneInfo(), [this](const std::string& reply) {
        // Off comes first, so an empty, unparsable or incomplete reply leaves the activities off.
        activityEnabled_ = false;
        if (reply.empty()) return;
        auto parsed = engine::json::Parse(reply);
        const engine::json::Value* enabled =
            parsed && parsed->is_object() ? engine::json::Find(*parsed, "ActivityEnabled") : nullptr;
        if (!enabled) {
            engine::Log::Warning("activities: the phone-info reply has no \"ActivityEnabled\"; activities stay off");
            return;
        }
        // The server writes it as boolean text; a JSON boolean means the same.
        if (enabled->is_boolean()) {
            activityEnabled_ = enabled->get<bool>();
        } else if (enabled->is_string()) {
            // Lower-cased before comparing, so "True" and "TRUE" switch on, while "1" stays off.
            // The unsigned char cast matters because tolower is undefined for negative char
            // values.
            std::string text = enabled->get<std::string>();
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            activityEnabled_ = text == "true";
        }
    });
}

}  // namespace zk
