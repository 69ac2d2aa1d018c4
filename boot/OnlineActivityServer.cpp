/*
 * Posts an activity's request as JSON text through the web client and turns the text that comes
 * back into a parsed object or a failure for the caller's callback.
 */
#include "boot/OnlineActivityServer.h"

#include "engine/core/Log.h"
#include "online/OnlineActivityClient.h"
#include "online/ServerSetting.h"

namespace zk {

bool OnlineActivityServer::IsAvailable() const { return ServerSetting::Base().has_value(); }

void OnlineActivityServer::Send(UrlType type, const engine::json::Value& body, ActivityCallback done) {
    // The two enums are matched by number, so both must keep the same values for the same
    // requests.
    const auto kind = static_cast<OnlineActivityClient::UrlType>(static_cast<int>(type));
    OnlineActivityClient::Instance().PostData(kind, engine::json::Write(body), [done = std::move(done), type](const std::string& reply) {
        if (reply.empty()) return done(ActivityReply::Failure());
        std::optional<engine::json::Value> parsed = engine::json::Parse(reply);
        // A valid array or bare number is refused too.
        if (!parsed || !parsed->is_object()) {
            // The reply's text may carry what the player typed: say only which request it was.
            engine::Log::Warning("activity server: the reply to " + std::string(UrlTypeName(type)) + " is not a JSON object");
            return done(ActivityReply::Failure());
        }
        done(ActivityReply::Of(std::move(*parsed)));
    });
}

}  // namespace zk
