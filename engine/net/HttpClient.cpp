/*
 * Runs web requests on curl's multi interface without blocking the caller. Send queues a request
 * and starts it if a slot is free; Poll moves transfers forward, collects the ended ones, refills
 * the slots and then runs the callbacks. An accepted request moves from `queued` to `running` to
 * `finished`, while a refused one goes straight to `finished`, so failures also reach the callback
 * through Poll. The client owns the shared state and handles refer to it weakly, so a handle may
 * outlive its client. Nothing here locks, so a client and its handles belong on one thread.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/CurlLibrary.h"
#include "engine/storage/Settings.h"

namespace engine {

namespace {

bool HasWebScheme(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// Curl keeps raw pointers to this object and to `errorText`, so it must stay at one address until
// its easy handle is cleaned up.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpClient::Callback done;
    std::string body;
    std::size_t maxBytes = 0;
    // Curl reports an aborted write as a plain write error; this flag tells the size limit apart
    // from other causes.
    bool overflow = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// A reply of exactly `maxBytes` passes: with a limit of 10 and 8 bytes held, a chunk of 2 fits and
// one of 3 aborts.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t->body.size() + bytes > t->maxBytes) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

}  // namespace

struct HttpHandle::State {
    using Callback = HttpClient::Callback;
    struct Waiting {
        std::uint64_t id;
        HttpRequest request;
        Callback done;
    };
    struct Finished {
        Callback done;
        HttpReply reply;
    };

    const CurlLibrary* curl = nullptr;  // with multi, from the first transfer on
    CURLM* multi = nullptr;
    int maxInFlight = HttpClient::kDefaultMaxInFlight;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> running;
    std::deque<Waiting> queued;
    std::map<std::uint64_t, Finished> finished;  // ids grow, so the map keeps completion order per batch
    // May still name cancelled requests, since Cancel removes them from `finished` only; Poll
    // skips such ids.
    std::vector<std::uint64_t> finishOrder;

    // Stores the reply without calling `done`, so no callback runs inside Send, before the caller
    // has its handle.
    void Finish(std::uint64_t id, Callback done, HttpReply reply) {
        finished.emplace(id, Finished{std::move(done), std::move(reply)});
        finishOrder.push_back(id);
    }

    // For transfers already added to `multi`: the handle must leave it before cleanup, and the
    // header list must live as long as the handle that uses it.
    void Release(Transfer& t) {
        curl->multi_remove_handle(multi, t.easy);
        curl->easy_cleanup(t.easy);
        curl->slist_free_all(t.headers);
    }

    // A failed load is remembered by CurlLibrary, while a failed multi_init is tried again at the
    // next transfer.
    bool Ready() {
        if (multi) return true;
        if (!curl) curl = CurlLibrary::Get();
        if (curl) multi = curl->multi_init();
        return multi != nullptr;
    }

    // Ends in one of two ways: the transfer enters `running`, or an error reply with status 0 goes
    // to Finish.
    void Start(Waiting w) {
        auto t = std::make_unique<Transfer>();
        t->done = std::move(w.done);
        t->maxBytes = w.request.maxReplyBytes;
        if (!Ready()) {
            Finish(w.id, std::move(t->done), HttpReply{0, {}, "web requests are off: libcurl cannot be loaded"});
            return;
        }
        t->easy = curl->easy_init();
        if (!t->easy) {
            Finish(w.id, std::move(t->done), HttpReply{0, {}, "cannot create a transfer"});
            return;
        }
        CURL* e = t->easy;
        curl->easy_setopt(e, CURLOPT_URL, w.request.url.c_str());
        curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is not followed; its 3xx status reaches the callback as the reply.
        curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Curl reads a timeout of 0 as its default or as no limit at all, so 1 ms is the least
        // passed on.
        curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, w.request.connectTimeoutMs));
        curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, w.request.totalTimeoutMs));
        curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        // Carries the id, not a pointer, so Collect finds the transfer through `running`.
        curl->easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(w.id)));
        if (w.request.method == HttpRequest::Method::Post) {
            t->headers = curl->slist_append(nullptr, "Content-Type: application/json");
            curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once;
            // without it the body would end at its first NUL byte.
            curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(w.request.body.size()));
            curl->easy_setopt(e, CURLOPT_COPYPOSTFIELDS, w.request.body.c_str());
        }
        if (curl->multi_add_handle(multi, e) != CURLM_OK) {
            Callback done = std::move(t->done);
            curl->easy_cleanup(e);
            curl->slist_free_all(t->headers);
            Finish(w.id, std::move(done), HttpReply{0, {}, "cannot start the transfer"});
            return;
        }
        // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl
        // stay good.
        running.emplace(w.id, std::move(t));
    }

    // A start that fails takes no slot, so the loop goes straight on to the next waiting request.
    void StartQueued() {
        while (!queued.empty() && static_cast<int>(running.size()) < maxInFlight) {
            Waiting w = std::move(queued.front());
            queued.pop_front();
            Start(std::move(w));
        }
    }

    void Collect() {
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            const auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv));
            auto it = running.find(id);
            if (it == running.end()) continue;
            Transfer& t = *it->second;
            HttpReply reply;
            curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
            // Copied before Release, because the message is no longer valid once its handle leaves
            // `multi`. An HTTP error such as 404 still counts as CURLE_OK here and keeps its body.
            const CURLcode result = msg->data.result;
            if (result != CURLE_OK) {
                if (t.overflow)
                    reply.error = "reply larger than " + std::to_string(t.maxBytes) + " bytes";
                else
                    reply.error = t.errorText[0] ? t.errorText : curl->easy_strerror(result);
            } else {
                reply.body = std::move(t.body);
            }
            // Moved out first, as erasing the entry destroys `t`.
            Callback done = std::move(t.done);
            Release(t);
            running.erase(it);
            Finish(id, std::move(done), std::move(reply));
        }
    }

    // Drops the request at whichever stage it is, and its callback will not run. False means the
    // id is unknown or its callback has already been taken out by Poll.
    bool Cancel(std::uint64_t id) {
        if (auto it = running.find(id); it != running.end()) {
            Release(*it->second);
            running.erase(it);
            return true;
        }
        auto q = std::find_if(queued.begin(), queued.end(), [&](const Waiting& w) { return w.id == id; });
        if (q != queued.end()) {
            queued.erase(q);
            return true;
        }
        return finished.erase(id) > 0;
    }

    bool Pending(std::uint64_t id) const {
        if (running.count(id) || finished.count(id)) return true;
        return std::any_of(queued.begin(), queued.end(), [&](const Waiting& w) { return w.id == id; });
    }

    // Callbacks of requests still waiting, running or finished are dropped uncalled. Easy handles
    // go before the multi handle they are attached to.
    ~State() {
        for (auto& [id, t] : running) Release(*t);
        if (multi) curl->multi_cleanup(multi);
    }
};

// Assigning over a handle cancels the request it held before; the source is left empty and cannot
// cancel the one handed over.
HttpHandle& HttpHandle::operator=(HttpHandle&& other) noexcept {
    if (this != &other) {
        Cancel();
        client_ = std::move(other.client_);
        id_ = other.id_;
        other.client_.reset();
        other.id_ = 0;
    }
    return *this;
}

// Harmless to repeat: after the reset there is no state to lock. Id 0 is free to mean "none", as
// ids start at 1.
void HttpHandle::Cancel() {
    if (auto state = client_.lock()) state->Cancel(id_);
    client_.reset();
    id_ = 0;
}

bool HttpHandle::Pending() const {
    auto state = client_.lock();
    return state && state->Pending(id_);
}

HttpClient::HttpClient(int maxInFlight) : state_(std::make_shared<HttpHandle::State>()) {
    // With a limit of 0, StartQueued would never start anything.
    state_->maxInFlight = std::max(1, maxInFlight);
}

HttpClient::~HttpClient() = default;

namespace {
// Polls the runtime's client at the start of every frame, before any game code reads replies.
struct NetService {
    NetService() : runtime(&Runtime::Current()) {
        hook = runtime->AddHook(LoopPhase::FrameStart, [this] { client.Poll(); });
    }
    // The hook captures `this`, so it must go before `client` is destroyed.
    ~NetService() { runtime->RemoveHook(hook); }
    Runtime* runtime;
    HttpClient client;
    int hook = 0;
};
}  // namespace

HttpClient& HttpClient::Current() { return Runtime::Current().Service<NetService>().client; }

HttpHandle HttpClient::Send(HttpRequest request, Callback done) {
    auto& s = *state_;
    const std::uint64_t id = s.nextId++;
    // Calling an empty std::function throws, so a missing callback becomes one that does nothing.
    if (!done) done = [](const HttpReply&) {};
    if (!HasWebScheme(request.url)) {
        s.Finish(id, std::move(done), HttpReply{0, {}, "only http and https addresses are allowed"});
    } else if (s.queued.size() >= kMaxQueued) {
        s.Finish(id, std::move(done), HttpReply{0, {}, "too many requests waiting"});
    } else {
        s.queued.push_back({id, std::move(request), std::move(done)});
        s.StartQueued();
    }
    return HttpHandle(state_, id);
}

void HttpClient::Poll() {
    auto keep = state_;  // a callback may destroy this client
    auto& s = *keep;
    // Something running also means that `curl` and `multi` are set.
    if (!s.running.empty()) {
        int still = 0;
        s.curl->multi_perform(s.multi, &still);
        s.Collect();
    }
    s.StartQueued();
    std::vector<std::uint64_t> order;
    // Taking the list first leaves requests that finish during a callback, such as a refused Send,
    // for the next Poll.
    order.swap(s.finishOrder);
    for (std::uint64_t id : order) {
        auto it = s.finished.find(id);
        if (it == s.finished.end()) continue;  // cancelled by an earlier callback
        // Taken out of the map before the call, so the callback may send or cancel freely, and its
        // own handle no longer reads as pending.
        HttpHandle::State::Finished f = std::move(it->second);
        s.finished.erase(it);
        // A failing handler costs its own reply, never the frame or the other replies.
        try {
            f.done(f.reply);
        } catch (const std::exception& e) {
            Log::Error(std::string("net: a reply handler failed: ") + e.what());
        }
    }
}

int HttpClient::InFlight() const { return static_cast<int>(state_->running.size()); }
int HttpClient::Queued() const { return static_cast<int>(state_->queued.size()); }

// Replaces both timeouts with the stored settings, held between 1 ms and 10 minutes; a stored 0
// becomes 1.
HttpRequest HttpClient::WithSettingTimeouts(HttpRequest request) {
    auto clampMs = [](std::int32_t v) { return static_cast<long>(std::clamp<std::int32_t>(v, 1, 600000)); };
    auto& settings = Settings::Instance();
    request.connectTimeoutMs = clampMs(settings.GetInt(kConnectTimeoutKey, 5000));
    request.totalTimeoutMs = clampMs(settings.GetInt(kTotalTimeoutKey, 15000));
    return request;
}

// Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9" and a space "%20".
std::string HttpClient::Escape(std::string_view value) {
    // RFC 3986: letters, digits and "-._~" stand as they are; every other byte becomes %XX.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        const auto b = static_cast<unsigned char>(ch);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                                b == '-' || b == '.' || b == '_' || b == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

// Joins pairs as "a=1&b=2" without a leading '?'. Only values are escaped, so keys must already be
// fit for a URL.
std::string HttpClient::Query(const std::vector<std::pair<std::string_view, std::string_view>>& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        // `out` is empty only before the first pair, since even an empty key and value add '='.
        if (!out.empty()) out += '&';
        out += key;
        out += '=';
        out += Escape(value);
    }
    return out;
}

}  // namespace engine
