/*
 * Serves a small score board and the prize activities over HTTP. One GET path goes to Talvex,
 * which picks its function by the parameter f and reports errors inside the body; the activity
 * POST paths go to Activity, which reports them by HTTP status. Both check their input before they
 * touch storage. Bind must succeed before Run, and the destructor stops the server. Accounts are
 * looked up by the hash of their token.
 */
#include "apps/zephon-board/BoardServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/crypto/Sha256.h"

namespace board {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxNick = 64;
constexpr std::size_t kMaxEmail = 254;
constexpr std::size_t kMaxData = 1024;
constexpr std::size_t kMaxRequestId = 64;
constexpr std::size_t kMaxShortText = 32;
constexpr std::size_t kMaxBody = 16 * 1024;
constexpr int kMaxEntries = 100;

// Talvex answers leave the HTTP status alone, so a client tells success from refusal by rr, which
// is the text "true" or "false" and not a JSON boolean.
std::string Ok(Json data) { return Json{{"rr", "true"}, {"data", std::move(data)}}.dump(); }
std::string Fail(const std::string& code, const std::string& message) {
    return Json{{"rr", "false"}, {"rc", code}, {"data", message}}.dump();
}
std::string BadParameter(const std::string& name, const std::string& what) {
    return Fail("bp", "parameter " + name + " " + what);
}

// Valid UTF-8 without control characters: what a nickname, e-mail or note may hold.
bool PlainText(const std::string& s) {
    // Walks one character at a time. The lead byte says how many continuation bytes follow, and
    // each of those must start with the bits 10. For the bytes C3 A9, C3 calls for one more, A9
    // fits, and i moves on by 2.
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Refuses a stray continuation byte and a character cut off by the end of the text, which
        // keeps the loop below inside the string.
        if (extra < 0 || i + extra >= s.size()) return false;
        if (extra == 0 && (c < 0x20 || c == 0x7F)) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

// Matches exactly what NewToken makes, 32 lowercase hex digits; uppercase is refused.
bool TokenShape(const std::string& t) {
    if (t.size() != 32) return false;
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool RequestIdShape(const std::string& id) {
    if (id.empty() || id.size() > kMaxRequestId) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

std::optional<std::int64_t> ParseInt(const std::string& s, std::int64_t lo, std::int64_t hi) {
    std::int64_t v = 0;
    // The whole text must be the number. "12x", "+5" and " 5" fail, as does a value too large for
    // 64 bits, while "-1" parses and is then held against the lower bound.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < lo || v > hi) return std::nullopt;
    return v;
}

// The request's parameters, each at most once: a repeated one makes the request ambiguous.
class Query {
public:
    explicit Query(const BoardServer::Params& p) : params_(p) {
        // Jumps from one distinct name to the next, as equal names lie together in the map. If
        // several names are repeated, the last in order is reported.
        for (auto it = p.begin(); it != p.end(); it = p.upper_bound(it->first))
            if (p.count(it->first) > 1) repeated_ = it->first;
    }
    const std::string& Repeated() const { return repeated_; }
    std::optional<std::string> Get(const std::string& key) const {
        auto it = params_.find(key);
        if (it == params_.end()) return std::nullopt;
        return it->second;
    }

private:
    // A reference, so the parameter map must outlive the Query.
    const BoardServer::Params& params_;
    std::string repeated_;
};

// Numbers go out as strings. The score is left out when withScore is false, as for the random
// players.
Json EntriesJson(const std::vector<BoardEntry>& entries, bool withScore) {
    Json list = Json::array();
    for (const auto& e : entries) {
        Json item{{"n", e.nick}};
        if (withScore) item["s"] = std::to_string(e.score);
        item["node"] = std::to_string(e.node);
        list.push_back(std::move(item));
    }
    return list;
}

// The packaged cpp-httplib listens with a backlog of 5, so a burst of clients overflows it and
// waits a whole second for the connect to be retried. Linux takes a second listen() on the same
// socket as a new backlog; the socket is found as ours listening on the bound port.
void WidenBacklog(int port) {
    for (int fd = 0; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t len = sizeof listening;
        // Descriptors that are not sockets fail the call and are skipped with those that are not
        // listening.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || !listening) continue;
        sockaddr_in addr{};
        socklen_t addrLen = sizeof addr;
        // Only IPv4 sockets are considered; on another family the library's backlog stays.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &addrLen) != 0 || addr.sin_family != AF_INET) continue;
        if (ntohs(addr.sin_port) == port) listen(fd, SOMAXCONN);
    }
}

}  // namespace

std::string NewToken() {
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 8; ++i) {
        std::uint32_t word = entropy();
        // Takes the low 16 bits of each word as four hex digits, so eight words give 32 digits, or
        // 128 bits.
        for (int k = 0; k < 4; ++k, word >>= 4) token += kHex[word & 0xF];
    }
    return token;
}

BoardServer::BoardServer(BoardStorage& storage, BoardConfig config)
    : storage_(storage), config_(std::move(config)), http_(std::make_unique<httplib::Server>()) {
    // Bounds the size of a body and the time a slow client can hold a worker.
    http_->set_payload_max_length(kMaxBody);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    // An idle kept-alive connection holds one of the few workers: let it go soon.
    http_->set_keep_alive_timeout(1);
    http_->Get(kTalvexPath, [this](const httplib::Request& req, httplib::Response& res) {
        BoardServer::Params params(req.params.begin(), req.params.end());
        res.set_content(Talvex(params), "application/json");
    });
    // The position in kActivityPaths becomes the kind that Activity switches on, so reordering
    // that list changes what each path does.
    for (int kind = 0; kind < static_cast<int>(kActivityPaths.size()); ++kind) {
        http_->Post(kActivityPaths[kind], [this, kind](const httplib::Request& req, httplib::Response& res) {
            int status = 200;
            res.set_content(Activity(kind, req.body, status), "application/json");
            res.status = status;
        });
    }
    if (config_.log) {
        // Path, function and status only: parameters carry tokens, e-mails and phone numbers.
        http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::string f = req.has_param("f") ? req.get_param_value("f") : "";
            // The function names have at most four letters. Anything over eight bytes or with
            // control characters is logged as "?", so a request cannot break up the log's lines.
            if (f.size() > 8 || !PlainText(f)) f = "?";
            std::fprintf(stderr, "zephon-board: %s %s f=%s %d\n", req.method.c_str(), req.path.c_str(), f.c_str(),
                         res.status);
        });
    }
}

BoardServer::~BoardServer() { Stop(); }

// Port 0 lets the system choose, and the port really bound is returned; -1 means failure.
int BoardServer::Bind(const std::string& host, int port) {
    int bound = -1;
    if (port == 0) {
        bound = http_->bind_to_any_port(host);
    } else if (http_->bind_to_port(host, port)) {
        bound = port;
    }
    bound_ = bound > 0;
    // The library already listens once it is bound, so the socket can be found here, before Run
    // begins to accept.
    if (bound_) WidenBacklog(bound);
    return bound_ ? bound : -1;
}

// Blocks while the server is serving, and returns false at once if Bind has not succeeded.
bool BoardServer::Run() { return bound_ && http_->listen_after_bind(); }

void BoardServer::Stop() {
    if (http_) http_->stop();
}

// The order of checks decides which error a client sees: repeated names, then gid, f, cpid and os,
// and only then the function's own needs.
std::string BoardServer::Talvex(const Params& params) {
    const Query q(params);
    if (!q.Repeated().empty()) return BadParameter(q.Repeated(), "is given more than once");
    // An absent gid compares unequal to the configured one, so a missing and a wrong id get the
    // same answer.
    if (q.Get("gid") != config_.gameId) return BadParameter("gid", "is missing or unknown");
    const auto f = q.Get("f");
    if (!f) return BadParameter("f", "is missing");
    const std::string channel = q.Get("cpid").value_or("");
    const std::string os = q.Get("os").value_or("");
    if (channel.size() > kMaxShortText || !PlainText(channel)) return BadParameter("cpid", "is not a channel name");
    if (os.size() > kMaxShortText || !PlainText(os)) return BadParameter("os", "is not a system name");

    // Functions that need an account answer "iv" for a token that names none.
    const std::string token = q.Get("t").value_or("");
    std::optional<std::int64_t> account;
    // A malformed or unknown token is not refused here; it just leaves the account empty. Only
    // "as" and "ud" insist on one, and the play logs pass the empty account on to storage.
    if (TokenShape(token)) account = storage_.FindAccount(engine::crypto::Sha256Hex(token));
    // A fixed count wins over rtd, an absent rtd means 10, and a value outside 1 to 100 gives
    // nothing, which the caller turns into an error.
    auto entryCount = [&](std::optional<int> fixed) -> std::optional<int> {
        if (fixed) return fixed;
        auto rtd = q.Get("rtd");
        if (!rtd) return 10;
        auto n = ParseInt(*rtd, 1, kMaxEntries);
        return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
    };

    if (*f == "r") {
        // Each attempt uses a new token, so a refused hash is not tried again. Storage gets only
        // the hash, which makes this answer the one place where the token itself appears.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string fresh = NewToken();
            if (storage_.CreateAccount(engine::crypto::Sha256Hex(fresh), channel, os)) return Ok(Json{{"t", fresh}});
        }
        return Fail("se", "cannot create an account");
    }
    // The account is checked before the other parameters, so a bad token answers "iv" whatever
    // else is wrong.
    if (*f == "as") {
        if (!account) return Fail("iv", "invalid token");
        auto s = q.Get("s");
        if (!s) return BadParameter("s", "is missing");
        auto score = ParseInt(*s, 0, 2147483647);
        if (!score) return BadParameter("s", "is not a score from 0 to 2147483647");
        const std::string data = q.Get("dt").value_or("");
        if (data.size() > kMaxData || !PlainText(data)) return BadParameter("dt", "is too long or not text");
        const std::string requestId = q.Get("rid").value_or("");
        if (!requestId.empty() && !RequestIdShape(requestId)) return BadParameter("rid", "is not a request id");
        auto result = storage_.AddScore(*account, *score, data, requestId);
        if (!result) return Fail("se", "cannot store the score");
        // Answers with the total from storage, not with the score just sent.
        return Ok(Json{{"s", std::to_string(result->total)}});
    }
    if (*f == "ud") {
        if (!account) return Fail("iv", "invalid token");
        auto nick = q.Get("n");
        if (!nick || nick->empty()) return BadParameter("n", "is missing");
        if (nick->size() > kMaxNick || !PlainText(*nick)) return BadParameter("n", "is too long or not text");
        // An absent e-mail is stored as empty text and is not an error.
        const std::string email = q.Get("ema").value_or("");
        if (email.size() > kMaxEmail || !PlainText(email)) return BadParameter("ema", "is too long or not text");
        if (!storage_.UpdateInfo(*account, *nick, email)) return Fail("se", "cannot store the account");
        return Ok(Json{{"n", *nick}});
    }
    if (*f == "twz" || *f == "t3" || *f == "ruig") {
        // "t3" ignores rtd, so asking it for 50 entries still gives at most three.
        auto count = entryCount(*f == "t3" ? std::optional<int>(3) : std::nullopt);
        if (!count) return BadParameter("rtd", "is not a count from 1 to 100");
        const bool random = *f == "ruig";
        // Random players come back under the same "top" key as the ranking, but without scores.
        auto entries = random ? storage_.RandomPlayers(*count) : storage_.Top(*count);
        return Ok(Json{{"top", EntriesJson(entries, !random)}});
    }
    if (*f == "fll") {
        auto lt = q.Get("lt");
        // An absent lt and one out of range both end up empty here and share one error; ll below
        // works the same way.
        auto type = lt ? ParseInt(*lt, 1, 3) : std::nullopt;
        if (!type) return BadParameter("lt", "is not a log type from 1 to 3");
        auto ll = q.Get("ll");
        auto level = ll ? ParseInt(*ll, 0, 100000) : std::nullopt;
        if (!level) return BadParameter("ll", "is not a level from 0 to 100000");
        if (!storage_.LogLevel(account, static_cast<int>(*type), static_cast<int>(*level)))
            return Fail("se", "cannot store the log");
        return Ok(Json::object());
    }
    if (*f == "spg") {
        if (!storage_.StartPlay(account)) return Fail("se", "cannot store the start");
        return Ok(Json::object());
    }
    return Fail("uf", "unknown function");
}

// The demands grow with the kind: 0 and 1 need only a JSON object, 2 also an ActivityType, and 3
// and 4 an AwardID as well. status is set to 200 first and changed on each refusal or storage
// failure.
std::string BoardServer::Activity(int kind, const std::string& body, int& status) {
    status = 200;
    auto refuse = [&](const std::string& what) {
        status = 400;
        return Json{{"error", what}}.dump();
    };
    // Parsing with exceptions off yields a discarded value for bad JSON, which the next line
    // refuses.
    Json request = Json::parse(body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) return refuse("the body is not a JSON object");
    // An absent key reads as empty text and a value of another type as nothing, so callers can
    // tell the two apart.
    auto text = [&](const char* key) -> std::optional<std::string> {
        auto it = request.find(key);
        if (it == request.end()) return std::string();
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    if (kind >= 2) {
        auto type = text("ActivityType");
        if (!type || type->empty()) return refuse("ActivityType is missing");
    }
    if (kind >= 3) {
        // The wheel names a sector; the egg and the exchange name their own prize ids.
        auto it = request.find("AwardID");
        const bool wheel = text("ActivityType").value_or("") == kWheelActivity;
        // The limit is exclusive. With eight weights the wheel accepts 0 to 7; other activities
        // accept 1 to kMaxPrizeId.
        const std::int64_t limit = wheel ? static_cast<std::int64_t>(config_.prizeWeights.size()) : kMaxPrizeId + 1;
        const std::int64_t lowest = wheel ? 0 : 1;
        // The type is tested before the value is read, so text or a fraction such as 3.5 is
        // refused without a conversion.
        if (it == request.end() || !it->is_number_integer() || it->get<std::int64_t>() < lowest ||
            it->get<std::int64_t>() >= limit)
            return refuse("AwardID is not a prize index");
    }
    auto phoneShape = [&] {
        auto phone = text("PhoneNum");
        // An absent number reads as empty text and fails the length test, so a kind 4 claim cannot
        // omit it.
        return phone && phone->size() == 11 && phone->find_first_not_of("0123456789") == std::string::npos;
    };
    // A claim (kind 4, or a kind 3 that carries the number) must name a number the office can call.
    if ((kind == 4 || (kind == 3 && request.contains("PhoneNum"))) && !phoneShape())
        return refuse("PhoneNum is not 11 digits");
    // Device identifiers are never kept, whatever a client sends.
    for (const char* key : {"IMEI", "IMSI", "MAC"}) request.erase(key);
    // Kinds 1 and 2 only ask for something and leave no record. For the rest the record must be
    // stored before success is reported; a failure answers 500.
    if (kind != 1 && kind != 2 && !storage_.SaveActivityRecord(kind, request.dump())) {
        status = 500;
        return Json{{"error", "cannot store the record"}}.dump();
    }
    switch (kind) {
        case 0: return Json{{"ActivityEnabled", "true"}}.dump();
        case 1: return Json{{"clean", 0}}.dump();
        // -1 is the state in which the wheel's Choose prefers the server's weights over its local
        // table, so the two fields belong together.
        case 2: return Json{{"UserEnabled", -1}, {"Probability", config_.prizeWeights}}.dump();
        case 3: return Json{{"SaveSuccessful", "true"}}.dump();
        default: return Json{{"Successful", "true"}}.dump();
    }
}

}  // namespace board
