#pragma once
// A multicast callback: subscribers run in subscription order, and the token Add returns
// unsubscribes. The way a lower layer tells a higher one that something happened.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) {
        const int token = nextToken_++;
        subscribers_.push_back({token, std::move(callback)});
        return token;
    }
    void Remove(int token) {
        std::erase_if(subscribers_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { subscribers_.clear(); }
    std::size_t Count() const { return subscribers_.size(); }

    // A subscriber may add or remove subscribers while it runs; this raise still calls exactly
    // those subscribed when it began.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = subscribers_;
        for (const Entry& entry : snapshot) entry.callback(args...);
    }

private:
    struct Entry {
        int token;
        Callback callback;
    };
    std::vector<Entry> subscribers_;
    int nextToken_ = 1;
};

}  // namespace engine
