/*
 * Turns account, score, top-list and level-log calls into GET-style URLs for one web service and
 * routes each JSON reply back to its caller. A service call goes through CallWebService, Send,
 * Track and OnReply, and ends in a callback, which can run before the call returns when consent or
 * a server is lacking. Score calls register first when no token is stored, and callers that arrive
 * during a registration wait for the same one. Unconfirmed score amounts live in Settings rather
 * than in the object, so a later call picks up what an earlier one could not deliver.
 */
#include "online/AndroidPackage.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Settings.h"
#include "online/ConsentGate.h"
#include "online/OnlineActivityClient.h"
#include "online/ServerSetting.h"

namespace zk {

namespace {

using engine::json::Value;
// Cap put on service replies and on downloaded files alike: 262144 bytes.
constexpr std::size_t kMaxReplyBytes = 256 * 1024;
constexpr std::size_t kMaxTokenLength = 256;

// Runs the client's per-frame work for as long as the runtime lives.
struct OnlineTicker {
    // The hook asks HasInstance first, so a frame tick never creates the client by itself. The
    // runtime pointer is kept so that the destructor removes the hook from the same runtime it was
    // added to.
    OnlineTicker() : runtime(&engine::Runtime::Current()) {
        hook = runtime->AddHook(engine::LoopPhase::FrameStart, [] {
            if (AndroidPackage::HasInstance()) AndroidPackage::Instance().OnFrame();
        });
    }
    ~OnlineTicker() { runtime->RemoveHook(hook); }
    engine::Runtime* runtime;
    int hook = 0;
};

// Accepts 1 to 256 characters from '!' to '~'. Spaces, control characters and bytes outside ASCII
// fail whether char is signed or not: as negative values they fail the first test, as values above
// 0x7F the second.
bool UsableToken(const std::string& t) {
    if (t.empty() || t.size() > kMaxTokenLength) return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// The whole string must be one int: "12" gives 12 and "-3" gives -3, while "", " 12", "+5", "12a"
// and "99999999999" give nullopt. Comparing end with the end of the string is what rejects
// trailing characters.
std::optional<int> DecimalInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A service message as it may go into the log: printable, short, and never the stored token.
std::string LoggableMessage(std::string text) {
    const std::string token = engine::Settings::Instance().GetString(AndroidPackage::kTokenKey);
    // Masking comes before the cut to 200 below; the other way round, a token lying across the cut
    // would leave its first part in the log.
    if (!token.empty())
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at)) text.replace(at, token.size(), "***");
    // Line breaks become spaces, so a service message cannot spread over several log lines.
    // Without the cast, bytes of UTF-8 text would be negative where char is signed and would be
    // blanked too.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (text.size() > 200) text = text.substr(0, 200) + "...";
    return text;
}

// The title of the log line when an operation fails to prepare or start its request.
const char* ErrorTitle(std::string_view function) {
    if (function == "r") return "LBRegister error";
    if (function == "as") return "LBAddScore error";
    if (function == "twz") return "LBGetTop error";
    if (function == "ud") return "LBUpdateInfo error";
    if (function == "ruig") return "LBGetRandomUserInGame error";
    if (function == "fll") return "LogLevel error";
    // The start-of-play call "spg" has no title of its own and ends here, like any name not listed
    // above.
    return "ProcessFirstTimeEnterGame";
}

}  // namespace

// Without a current runtime no frame hook is asked for here, so a first entry that waits for
// consent is not resumed by a tick.
AndroidPackage::AndroidPackage() {
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().Service<OnlineTicker>();
}

AndroidPackage::~AndroidPackage() = default;

std::string AndroidPackage::ChannelText(int cipi) {
    // The numbers match ReleaseCIPI, but releaseCIPI is a plain int that can hold something else;
    // values outside 1 to 7 are sent as "x".
    switch (cipi) {
        case 1: return "CHPlay";
        case 2: return "Amazon";
        case 3: return "WindowStore";
        case 4: return "MoboMarket";
        case 5: return "Slideme";
        case 6: return "Appslib";
        case 7: return "Getjar";
        default: return "x";
    }
}

const char* AndroidPackage::OsText() {
#if defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__) && defined(TARGET_OS_IOS)
    return "ios";
#else
    return "unknown";
#endif
}

std::string AndroidPackage::currentCIPIParam() const {
    // With the default channel 1 this gives "&cpid=CHPlay". The leading "&" lets Send append it
    // directly.
    return std::string("&") + KeyDefine::requestKeyCPID + "=" + engine::HttpClient::Escape(ChannelText(releaseCIPI));
}

// An empty string means that no server is set; CallWebService tests for exactly that before it
// builds a request.
std::string AndroidPackage::GetServiceUrl() const {
    auto base = ServerSetting::Base();
    return base ? *base + kServicePath : std::string();
}

bool AndroidPackage::Online() const { return ServerSetting::Base().has_value(); }

std::string AndroidPackage::StatusText() const { return Online() ? "online" : ServerSetting::kOfflineText; }

void AndroidPackage::CallWebService(const char* function, const Params& params, DataCallback onSuccess,
                                    FailureCallback onFailed) {
    // Consent is checked before the server, so a player who has not agreed gets "noconsent" even
    // when offline. Failures found here are reported as not answered, which makes SubmitScore's
    // failure handler keep its stored request for a resend.
    if (!ConsentGate::Allowed()) {
        onFailed(kCodeNoConsent, "", false);
        return;
    }
    const std::string service = GetServiceUrl();
    if (service.empty() || !engine::Runtime::HasCurrent()) {
        // The offline line is logged once per client, not once per call; ProcessFirstTimeEnterGame
        // sets the same flag when it has logged its own.
        if (!offlineReported_) engine::Log::Info(std::string("leaderboard: ") + ServerSetting::kOfflineText);
        offlineReported_ = true;
        onFailed(kCodeOffline, "", false);
        return;
    }
    try {
        // onFailed is passed as a copy, because the catch below still needs it if Send throws;
        // onSuccess is not used again and can be moved.
        Send(function, service, params, std::move(onSuccess), onFailed);
    } catch (const std::exception& e) {
        // One line and a failure to the caller: the game goes on.
        engine::Log::Error(std::string(ErrorTitle(function)) + ": " + e.what());
        onFailed("", "", false);
    }
}

void AndroidPackage::Send(const char* function, const std::string& service, const Params& params,
                          DataCallback onSuccess, FailureCallback onFailed) {
    // The service path already holds "?gid=10000", so further parameters start with "&". Adding 50
    // points on channel 1 gives "...?gid=10000&f=as&cpid=CHPlay&s=50&dt=...&rid=s1&t=...&os=...".
    // Values are escaped, keys are not, so keys must be URL-ready constants.
    std::string url = service + "&" + KeyDefine::requestKeyFunction + "=" + function + currentCIPIParam();
    for (const auto& [key, value] : params) url += "&" + key + "=" + engine::HttpClient::Escape(value);
    url += std::string("&") + KeyDefine::requestKeyToken + "=" +
           engine::HttpClient::Escape(engine::Settings::Instance().GetString(kTokenKey));
    url += std::string("&os=") + OsText();
    // Parameters stay out of the log: they carry the token, the nickname and the e-mail.
    engine::Log::Debug("===> call url:" + service + "&" + KeyDefine::requestKeyFunction + "=" + function);

    engine::HttpRequest request;
    request.url = std::move(url);
    request.maxReplyBytes = kMaxReplyBytes;
    request = engine::HttpClient::WithSettingTimeouts(std::move(request));
    // The reply arrives later, so the lambda owns a string instead of keeping the caller's
    // pointer.
    std::string fn = function;
    Track(std::move(request), [this, fn, onSuccess = std::move(onSuccess),
                               onFailed = std::move(onFailed)](const engine::HttpReply& reply) {
        OnReply(fn, reply, onSuccess, onFailed);
    });
}

void AndroidPackage::Track(engine::HttpRequest request, std::function<void(const engine::HttpReply&)> done) {
    const std::uint64_t id = nextCall_++;
    // The handle lives with this client: if the client goes first, its replies are dropped.
    inFlight_[id] = engine::HttpClient::Current().Send(std::move(request),
                                                       [this, id, done = std::move(done)](const engine::HttpReply& r) {
                                                           // The entry leaves the map before done runs, because
                                                           // done may start further requests through Track, as
                                                           // SubmitScore does after a resend.
                                                           inFlight_.erase(id);
                                                           done(r);
                                                       });
}

void AndroidPackage::DownloadFile(const std::string& url, std::function<void(const Value&)> onSuccess,
                                  FailedCallback onFailed) {
    // Calling an empty std::function throws, so null callbacks are replaced once here and the code
    // below calls them unchecked. The LB methods do the same.
    if (!onSuccess) onSuccess = [](const Value&) {};
    if (!onFailed) onFailed = [](const std::string&, const std::string&) {};
    // Unlike a service call this does not ask ServerSetting, since the URL is the caller's; only
    // consent and a running runtime are needed.
    if (!ConsentGate::Allowed()) return onFailed(kCodeNoConsent, "");
    if (!engine::Runtime::HasCurrent()) return onFailed(kCodeOffline, "");
    // The log gets the URL up to the "?", so query values stay out of it. Without a "?" find
    // returns npos and the whole URL is logged.
    engine::Log::Debug("===> download file url:" + url.substr(0, url.find('?')));
    engine::HttpRequest request;
    request.url = url;
    request.maxReplyBytes = kMaxReplyBytes;
    Track(engine::HttpClient::WithSettingTimeouts(std::move(request)),
          [this, onSuccess, onFailed](const engine::HttpReply& reply) {
              if (!reply.error.empty()) return onFailed(reply.error, "");
              if (isDebug) errorString += "\ndownload: " + std::to_string(reply.body.size()) + " bytes";
              auto parsed = engine::json::Parse(reply.body);
              if (reply.status != 200 || !parsed || !parsed->is_object()) {
                  engine::Log::Warning("leaderboard: a downloaded file is not a JSON object; nothing used");
                  return onFailed(kCodeBadReply, "");
              }
              onSuccess(*parsed);
          });
}

void AndroidPackage::BadReply(const std::string& function, const std::string& what, const FailureCallback& onFailed) {
    // The failure goes out with answered false, although something did arrive: an unreadable reply
    // does not tell whether the service acted, so an add-score is kept for resending just as after
    // a lost reply.
    engine::Log::Warning("leaderboard: bad reply to f=" + function + ": " + what + "; nothing changed");
    onFailed(kCodeBadReply, what, false);
}

// Sorts a reply into four ends: transport error, malformed reply, success and refusal. Only a
// refusal is passed on with answered true, and SubmitScore relies on that to decide whether its
// request may be forgotten.
void AndroidPackage::OnReply(const std::string& function, const engine::HttpReply& reply,
                             const DataCallback& onSuccess, const FailureCallback& onFailed) {
    if (!reply.error.empty()) {
        engine::Log::Warning("leaderboard: f=" + function + " failed: " + reply.error);
        onFailed(reply.error, "", false);
        return;
    }
    if (isDebug) errorString += "\nf=" + function + " status " + std::to_string(reply.status) + ", " +
                                std::to_string(reply.body.size()) + " bytes";
    if (reply.status != 200) return BadReply(function, "HTTP status " + std::to_string(reply.status), onFailed);
    std::string parseError;
    auto parsed = engine::json::Parse(reply.body, &parseError);
    if (!parsed || !parsed->is_object()) return BadReply(function, "not a JSON object", onFailed);
    const Value* rr = engine::json::Find(*parsed, KeyDefine::retResult);
    const Value* data = engine::json::Find(*parsed, KeyDefine::retData);
    // Success is the JSON string "true"; a boolean true, another value or a missing "rr" is taken
    // as a refusal below.
    if (rr && rr->is_string() && rr->get<std::string>() == "true") {
        if (!data || !data->is_object()) return BadReply(function, "\"data\" is not an object", onFailed);
        // onSuccess checks the data itself and returns what is wrong with it, so a reply that says
        // "true" can still end as a bad reply. It must therefore report its fault before changing
        // anything.
        if (std::string fault = onSuccess(*data); !fault.empty()) return BadReply(function, fault, onFailed);
        return;
    }
    const Value* rc = engine::json::Find(*parsed, KeyDefine::retCode);
    const std::string code = rc && rc->is_string() ? rc->get<std::string>() : "";
    const std::string message = data && data->is_string() ? data->get<std::string>() : "";
    engine::Log::Warning("Call service error [code:" + LoggableMessage(code) + "][mess:" + LoggableMessage(message) + "]");
    // Dropping the rejected token makes the next LBRegister ask for a new one; otherwise it would
    // keep finding the old token and report success.
    if (code == KeyDefine::codeInvalidToken) engine::Settings::Instance().SetString(kTokenKey, "");
    onFailed(code, message, true);
}

void AndroidPackage::LBRegister(std::function<void()> onSuccess, FailedCallback onFailed) {
    if (!onSuccess) onSuccess = [] {};
    if (!onFailed) onFailed = [](const std::string&, const std::string&) {};
    // With a token already stored, onSuccess runs before this method returns and no request is
    // made.
    if (!engine::Settings::Instance().GetString(kTokenKey).empty()) {
        onSuccess();
        return;
    }
    // The caller is queued before the registering_ test, so one that comes during a registration
    // is answered by FinishRegister along with the first.
    registerWaiters_.push_back({std::move(onSuccess), std::move(onFailed)});
    // One registration at a time: two in flight would make two accounts.
    if (registering_) return;
    registering_ = true;
    CallWebService(
        KeyDefine::fRegister, {},
        [this](const Value& data) -> std::string {
            const Value* t = engine::json::Find(data, KeyDefine::jKeyToken);
            if (!t || !t->is_string() || !UsableToken(t->get<std::string>())) return "\"data.t\" is not a token";
            engine::Settings::Instance().SetString(kTokenKey, t->get<std::string>());
            FinishRegister(true, "", "");
            return "";
        },
        [this](const std::string& code, const std::string& message, bool) { FinishRegister(false, code, message); });
}

void AndroidPackage::FinishRegister(bool ok, const std::string& code, const std::string& message) {
    // The flag is cleared and the list swapped out before callbacks run, since a callback may call
    // LBRegister again; it then starts a new round instead of growing the list being walked.
    registering_ = false;
    std::vector<Waiter> waiters;
    waiters.swap(registerWaiters_);
    for (auto& w : waiters) ok ? w.onSuccess() : w.onFailed(code, message);
}

void AndroidPackage::LBAddScore(int score, const std::string& additionalData, std::function<void()> onSuccess,
                                FailedCallback onFailed) {
    if (!onSuccess) onSuccess = [] {};
    if (!onFailed) onFailed = [](const std::string&, const std::string&) {};
    // Zero is allowed. A negative score would lower the points still owed to the player, so it
    // fails without touching the pending amount.
    if (score < 0) {
        engine::Log::Warning("leaderboard: a negative score of " + std::to_string(score) + " is not added");
        onFailed("", "");
        return;
    }
    auto& settings = engine::Settings::Instance();
    // The sum is made in 64 bits and capped: 2147483647 pending plus 10 stays 2147483647 instead
    // of overflowing. It is stored before anything is sent, so after a failure the next LBAddScore
    // carries these points too.
    const std::int64_t pending = std::int64_t{std::max(0, settings.GetInt(kPendingScoreKey))} + score;
    settings.SetInt(kPendingScoreKey, static_cast<int>(std::min<std::int64_t>(pending, std::numeric_limits<int>::max())));
    scoreWaiters_.push_back({std::move(onSuccess), std::move(onFailed)});
    // One value is shared by all waiting callers, so a request that covers several scores carries
    // the data of the latest call.
    scoreData_ = additionalData;
    // One add-score at a time: a second would carry the same pending amount again.
    if (!scoreInFlight_) SendScore();
}

void AndroidPackage::SendScore() {
    scoreInFlight_ = true;
    LBRegister([this] { SubmitScore(); },
               [this](const std::string& code, const std::string& message) {
                   // Registration failed, so no score was sent and all who wait now are told.
                   // Their points stay in the pending amount.
                   FinishScore(false, code, message, scoreWaiters_.size());
               });
}

void AndroidPackage::SubmitScore() {
    auto& settings = engine::Settings::Instance();
    std::string requestId = settings.GetString(kSentScoreIdKey);
    int amount = settings.GetInt(kSentScoreAmountKey);
    // An unconfirmed add-score goes again exactly as it was, so the service counts it once.
    const bool resend = !requestId.empty();
    // A resend covers none of the waiting callers, because its amount was fixed earlier. Example:
    // s1 with 50 got no reply, then 30 is added and pending is 80. s1 goes again with 50, pending
    // drops to 30, and s2 then sends 30 for the new caller.
    const std::size_t covered = resend ? 0 : scoreWaiters_.size();
    if (!resend) {
        amount = std::max(0, settings.GetInt(kPendingScoreKey));
        const int serial = settings.GetInt(kScoreSerialKey) + 1;
        settings.SetInt(kScoreSerialKey, serial);
        requestId = "s" + std::to_string(serial);
        // Id and amount are stored before the call, so they are there to repeat if no usable reply
        // comes.
        settings.SetString(kSentScoreIdKey, requestId);
        settings.SetInt(kSentScoreAmountKey, amount);
    }
    CallWebService(
        KeyDefine::fAddScore,
        {{KeyDefine::requestKeyScore, std::to_string(amount)},
         {KeyDefine::requestKeyData, scoreData_},
         {KeyDefine::requestKeyRequestId, requestId}},
        [this, amount, covered, resend](const Value&) -> std::string {
            auto& s = engine::Settings::Instance();
            // Subtracts what was sent instead of setting zero, because LBAddScore may have raised
            // the pending amount while the request was out.
            s.SetInt(kPendingScoreKey, std::max(0, s.GetInt(kPendingScoreKey) - amount));
            s.DeleteKey(kSentScoreIdKey);
            s.DeleteKey(kSentScoreAmountKey);
            if (resend)
                SubmitScore();  // now the scores of the waiting callers
            else
                FinishScore(true, "", "", covered);
            return "";
        },
        [this, covered, resend](const std::string& code, const std::string& message, bool refused) {
            // A refusal means these points were not counted, so the request is forgotten but the
            // pending amount stays; the next attempt sends it under a new id.
            if (refused) {
                auto& s = engine::Settings::Instance();
                s.DeleteKey(kSentScoreIdKey);
                s.DeleteKey(kSentScoreAmountKey);
            }
            // After a failed resend the waiting callers must fail too. If they stayed queued,
            // FinishScore would start the same request again at once, over and over while offline.
            FinishScore(false, code, message, resend ? scoreWaiters_.size() : covered);
        });
}

void AndroidPackage::FinishScore(bool ok, const std::string& code, const std::string& message, std::size_t waiters) {
    scoreInFlight_ = false;
    // Waiters are appended at the back, so the first ones are those the request covered. They are
    // moved out before any callback runs, because a callback may call LBAddScore and change the
    // list.
    waiters = std::min(waiters, scoreWaiters_.size());
    std::vector<Waiter> done(std::make_move_iterator(scoreWaiters_.begin()),
                             std::make_move_iterator(scoreWaiters_.begin() + static_cast<std::ptrdiff_t>(waiters)));
    scoreWaiters_.erase(scoreWaiters_.begin(), scoreWaiters_.begin() + static_cast<std::ptrdiff_t>(waiters));
    for (auto& w : done) ok ? w.onSuccess() : w.onFailed(code, message);
    // Callers that came while this one was out have their scores in the pending amount.
    if (!scoreWaiters_.empty() && !scoreInFlight_) SendScore();
}

void AndroidPackage::LBGetTop(std::function<void(const Value& top)> onSuccess, FailedCallback onFailed, int totalData) {
    if (!onSuccess) onSuccess = [](const Value&) {};
    if (!onFailed) onFailed = [](const std::string&, const std::string&) {};
    CallWebService(
        KeyDefine::fGetTopWarZone, {{KeyDefine::requestTotalData, std::to_string(totalData)}},
        [onSuccess](const Value& data) -> std::string {
            const Value* top = engine::json::Find(data, KeyDefine::jKeyTop);
            if (!top || !top->is_array()) return "\"data.top\" is not a list";
            // The whole list is checked before it is handed over, so the caller can read a
            // nickname from each entry; one bad entry rejects the reply.
            for (const Value& e : *top) {
                const Value* n = e.is_object() ? engine::json::Find(e, KeyDefine::jKeyNick) : nullptr;
                if (!n || !n->is_string()) return "an entry of \"data.top\" has no nickname";
            }
            onSuccess(*top);
            return "";
        },
        [onFailed](const std::string& code, const std::string& message, bool) { onFailed(code, message); });
}

void AndroidPackage::LBUpdateInfo(const std::string& nick, const std::string& email,
                                  std::function<void(const std::string& nick)> onSuccess, FailedCallback onFailed) {
    if (!onSuccess) onSuccess = [](const std::string&) {};
    if (!onFailed) onFailed = [](const std::string&, const std::string&) {};
    // An account must exist before its details can change. The arguments are captured by value
    // because registration may finish after this call has returned.
    LBRegister(
        [this, nick, email, onSuccess, onFailed] {
            CallWebService(
                KeyDefine::fUpdateInfo, {{KeyDefine::requestKeyNick, nick}, {KeyDefine::requestKeyEmail, email}},
                [onSuccess, nick](const Value&) -> std::string {
                    // The reply's data is not read; the caller gets back the nickname it sent.
                    onSuccess(nick);
                    return "";
                },
                [onFailed](const std::string& code, const std::string& message, bool) { onFailed(code, message); });
        },
        onFailed);
}

void AndroidPackage::LBGetRandomUserInGame(std::function<void(const std::vector<TopUserInMap>&)> onSuccess,
                                           FailedCallback onFailed, int totalData) {
    if (!onSuccess) onSuccess = [](const std::vector<TopUserInMap>&) {};
    if (!onFailed) onFailed = [](const std::string&, const std::string&) {};
    CallWebService(
        KeyDefine::fGetRandomUserInGame, {{KeyDefine::requestTotalData, std::to_string(totalData)}},
        [this, onSuccess](const Value& data) -> std::string {
            const Value* top = engine::json::Find(data, KeyDefine::jKeyTop);
            if (!top || !top->is_array()) return "\"data.top\" is not a list";
            std::vector<TopUserInMap> users;
            for (const Value& e : *top) {
                const Value* n = e.is_object() ? engine::json::Find(e, KeyDefine::jKeyNick) : nullptr;
                const Value* node = e.is_object() ? engine::json::Find(e, KeyDefine::jKeyNode) : nullptr;
                if (!n || !n->is_string()) return "an entry of \"data.top\" has no nickname";
                // "node" has to be a decimal number in a string: "12" is accepted, while the JSON
                // number 12 makes the whole reply a bad one.
                auto value = node && node->is_string() ? DecimalInt(node->get<std::string>()) : std::nullopt;
                if (!value) return "an entry of \"data.top\" has a \"node\" that is not a decimal number";
                users.push_back({n->get<std::string>(), *value});
            }
            // Replaced only once all entries have passed, so a bad reply leaves the previous list,
            // and set before onSuccess so that the callback sees the new one.
            lstTopUserInMap = users;
            onSuccess(users);
            return "";
        },
        [onFailed](const std::string& code, const std::string& message, bool) { onFailed(code, message); });
}

// Nobody is told the outcome, and no registration is started; without a stored token the request
// goes out with an empty one. A won level 7 is sent as lt=2 and ll=7.
void AndroidPackage::LogLevel(LogLevelType logLevelType, int level) {
    CallWebService(
        KeyDefine::fLogLevel,
        {{KeyDefine::jKeyLogType, std::to_string(static_cast<int>(logLevelType))},
         {KeyDefine::jKeyLogLevel, std::to_string(level)}},
        [](const Value&) { return std::string(); }, [](const std::string&, const std::string&, bool) {});
}

void AndroidPackage::StartPlayGame() {
    CallWebService(KeyDefine::fStartPlayGame, {}, [](const Value&) { return std::string(); },
                   [](const std::string&, const std::string&, bool) {});
}

void AndroidPackage::ProcessFirstTimeEnterGame() {
    // With no server the wait for consent is dropped as well, so OnFrame does not try again.
    if (!Online()) {
        engine::Log::Info(std::string("online: ") + ServerSetting::kOfflineText + " (no usable server set)");
        offlineReported_ = true;
        firstEntryWaiting_ = false;
        return;
    }
    if (!ConsentGate::Allowed()) {
        if (!firstEntryWaiting_) engine::Log::Info("online: nothing is sent until the player gives consent");
        firstEntryWaiting_ = true;
        return;
    }
    // Cleared before anything is sent, so OnFrame does not repeat this entry on the next frame.
    firstEntryWaiting_ = false;
    if (engine::Settings::Instance().GetString(kTokenKey).empty())
        LBRegister(nullptr, nullptr);
    else
        StartPlayGame();
    OnlineActivityClient::Instance().ReportStart();
}

void AndroidPackage::OnFrame() {
    // Consent is asked about only while an entry is waiting, and the entry method clears the flag,
    // so it runs once after consent is given.
    if (firstEntryWaiting_ && ConsentGate::Allowed()) ProcessFirstTimeEnterGame();
}

}  // namespace zk
