#pragma once
// A list of handlers for one UI event. Handlers may add or remove handlers while it fires; a
// firing calls exactly those added before it began.
#include "engine/core/Event.h"

namespace engine {

template <typename... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove. An empty handler is kept (its id still counts) but never called.
    int Add(Handler handler) {
        if (!handler) handler = [](Args...) {};
        return handlers_.Add(std::move(handler));
    }
    void Remove(int id) { handlers_.Remove(id); }
    void Clear() { handlers_.Clear(); }
    bool Empty() const { return handlers_.Count() == 0; }
    int Count() const { return static_cast<int>(handlers_.Count()); }

    void Invoke(Args... args) const { handlers_.Invoke(args...); }

private:
    Event<Args...> handlers_;
};

}  // namespace engine
