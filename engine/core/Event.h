#pragma once
// A multicast callback: subscribers run in subscription order, and the token Add returns
// unsubscribes. The way a lower layer tells a higher one that something happened.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) {
        const int token = nextToken_++;
        subscribers_.push_back(std::make_unique<Entry>(Entry{token, std::move(callback), 0}));
        return token;
    }
    void Remove(int token) {
        if (raising_ == 0) {
            std::erase_if(subscribers_, [token](const auto& e) { return e->token == token; });
            return;
        }
        // A raise under way still calls it; it goes once every raise has ended.
        for (const auto& e : subscribers_)
            if (e->token == token && e->removedAfter == 0) e->removedAfter = raises_;
    }
    void Clear() {
        if (raising_ == 0) {
            subscribers_.clear();
            return;
        }
        for (const auto& e : subscribers_)
            if (e->removedAfter == 0) e->removedAfter = raises_;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : subscribers_) n += e->removedAfter == 0;
        return n;
    }

    // A subscriber may add or remove subscribers while it runs; this raise still calls exactly
    // those subscribed when it began. Nothing is copied for it: entries stay where they are
    // until the last raise under way has ended.
    void Invoke(Args... args) const {
        const std::uint64_t raise = ++raises_;
        const std::size_t count = subscribers_.size();
        ++raising_;
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = subscribers_[i].get();
            if (entry->removedAfter == 0 || entry->removedAfter >= raise) entry->callback(args...);
        }
        if (--raising_ == 0)
            std::erase_if(subscribers_, [](const auto& e) { return e->removedAfter != 0; });
    }

private:
    struct Entry {
        int token;
        Callback callback;
        // The last raise begun when it was removed (0 while subscribed): raises begun up to
        // then still call it.
        std::uint64_t removedAfter;
    };
    // Each entry on its own, so a callback running stays put while others are added.
    mutable std::vector<std::unique_ptr<Entry>> subscribers_;
    mutable std::uint64_t raises_ = 0;
    mutable int raising_ = 0;
    int nextToken_ = 1;
};

}  // namespace engine
