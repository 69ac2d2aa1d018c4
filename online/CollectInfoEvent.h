#pragma once
// Analytics events: logged, and the last few kept so that callers can be checked.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace zk {

class CollectInfoEvent {
public:
    enum class EventType : int { Guide = 36, Loading = 37 };

    struct Sent {
        EventType type;
        std::vector<std::string> parameters;
    };

    // parameters alternate name and value.
    static void SendEvent(EventType type, std::vector<std::string> parameters) {
        std::string line = "analytics event " + std::to_string(static_cast<int>(type));
        for (const std::string& p : parameters) line += " | " + p;
        engine::Log::Debug(line);
        auto& log = History();
        log.push_back({type, std::move(parameters)});
        if (log.size() > kKept) log.pop_front();
    }
    static std::deque<Sent>& History() {
        static std::deque<Sent> history;
        return history;
    }

private:
    static constexpr size_t kKept = 64;
};

}  // namespace zk
