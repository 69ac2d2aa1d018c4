#pragma once
// A multicast callback with one argument, the new value, raised after the value is stored.
#include <functional>
#include <utility>
#include <vector>

namespace zk {

template <typename T>
class DataChangeHandle {
public:
    using Callback = std::function<void(T)>;

    // Subscribers run in subscription order; the returned token unsubscribes.
    int Add(Callback callback) {
        const int token = nextToken_++;
        subscribers_.push_back({token, std::move(callback)});
        return token;
    }
    void Remove(int token) {
        std::erase_if(subscribers_, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { subscribers_.clear(); }
    size_t Count() const { return subscribers_.size(); }

    // A subscriber may add or remove subscribers while it runs; this raise still calls exactly
    // those subscribed when it began.
    void Invoke(T value) const {
        const std::vector<Entry> snapshot = subscribers_;
        for (const Entry& entry : snapshot) entry.callback(value);
    }

private:
    struct Entry {
        int token;
        Callback callback;
    };
    std::vector<Entry> subscribers_;
    int nextToken_ = 1;
};

}  // namespace zk
