#pragma once
// Asynchronous HTTP over libcurl's multi interface. Nothing runs on another thread: Poll (called
// once a frame by the runtime's hook, see NetService) moves the transfers on and delivers each
// finished request's reply exactly once, on the caller's thread, in completion order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;                        // http:// or https:// only
    std::string body;                       // sent with POST as application/json
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxReplyBytes = 1024 * 1024;  // a longer reply fails rather than filling memory
};

struct HttpReply {
    long status = 0;        // HTTP status, 0 when nothing came back
    std::string body;
    std::string error;      // empty when the transfer completed (whatever the status)
};

// Cancels its request when it goes, so a callback never reaches an owner that is gone.
class HttpHandle {
public:
    HttpHandle() = default;
    ~HttpHandle() { Cancel(); }
    HttpHandle(HttpHandle&& other) noexcept { *this = std::move(other); }
    HttpHandle& operator=(HttpHandle&& other) noexcept;
    HttpHandle(const HttpHandle&) = delete;
    HttpHandle& operator=(const HttpHandle&) = delete;

    void Cancel();
    // True until the reply has been delivered or the request cancelled.
    bool Pending() const;

private:
    friend class HttpClient;
    struct State;
    HttpHandle(std::weak_ptr<State> client, std::uint64_t id) : client_(std::move(client)), id_(id) {}
    std::weak_ptr<State> client_;
    std::uint64_t id_ = 0;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpReply&)>;

    static constexpr int kDefaultMaxInFlight = 4;
    static constexpr std::size_t kMaxQueued = 64;
    // Stored-setting keys for the timeouts every game request uses.
    static constexpr const char* kConnectTimeoutKey = "HttpConnectTimeoutMs";
    static constexpr const char* kTotalTimeoutKey = "HttpTotalTimeoutMs";

    explicit HttpClient(int maxInFlight = kDefaultMaxInFlight);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the current runtime, polled at the start of every frame.
    static HttpClient& Current();

    // Starts (or queues, when maxInFlight are already running) a request. Keep the handle for as
    // long as the callback may run; a request refused at once still replies, at the next Poll.
    [[nodiscard]] HttpHandle Send(HttpRequest request, Callback done);
    void Poll();

    int InFlight() const;
    int Queued() const;

    // A request with the connect and total timeouts of the stored settings (5 s and 15 s unset).
    static HttpRequest WithSettingTimeouts(HttpRequest request);

    // Percent-escapes one query value (every byte but unreserved ones).
    static std::string Escape(std::string_view value);
    // "k1=v1&k2=v2" with every value escaped; keys are the caller's constants.
    static std::string Query(const std::vector<std::pair<std::string_view, std::string_view>>& params);

private:
    std::shared_ptr<HttpHandle::State> state_;
};

}  // namespace engine
