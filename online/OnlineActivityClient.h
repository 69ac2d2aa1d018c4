#pragma once
// Requests to the activity server (the prize wheel and its kin), posted as JSON to the configured
// server. Like every request of the game they wait for consent; any failure reads as an empty
// reply, which the activities take as "use the defaults".
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/net/HttpClient.h"
#include "foundation/SingletonBase.h"

namespace zk {

class OnlineActivityClient : public SingletonBase<OnlineActivityClient> {
public:
    enum class UrlType { PostPhoneInfoUrl = 0, GetDataStateInfoUrl = 1, GetUserStateUrl = 2, PostAwardInfoUrl = 3,
                         PostUserInfoUrl = 4 };
    using ReplyCallback = std::function<void(const std::string& reply)>;

    // The path of each request kind on the server.
    static const char* Path(UrlType type);

    // The device object sent with every request. The default names no device: the host bridge
    // may supply its own, which must hold no identifier either.
    std::function<std::string()> phoneInfo;

    // Posts `body`; `done` gets the reply text, or "" when consent, a server or the reply is missing.
    void PostData(UrlType type, const std::string& body, ReplyCallback done);

    // Kind 0, once per start: its reply says whether the activities are on.
    void ReportStart();
    bool ActivityEnabled() const { return activityEnabled_; }

private:
    std::string PhoneInfo() const;

    std::map<std::uint64_t, engine::HttpHandle> inFlight_;
    std::uint64_t nextCall_ = 1;
    bool reported_ = false;
    bool activityEnabled_ = false;
};

}  // namespace zk
