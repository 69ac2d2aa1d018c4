/*
 * Reports level starts, failures and finishes to the platform host, and keeps other game events in
 * a short list in memory. Level reports are logged first and reach the host only with consent,
 * while typed events go no further than the list. Host errors end here, so callers need not handle
 * them.
 */
#include "online/CollectInfoEvent.h"

#include <exception>

#include "engine/core/Log.h"
#include "online/ConsentGate.h"
#include "online/PlatformHost.h"

namespace zk {
namespace {

// The switch has no default, so compilers that check enum switches can point out a new event type
// without a name. Values not listed come out as their number.
std::string TypeName(CollectInfoEvent::EventType type) {
    using T = CollectInfoEvent::EventType;
    switch (type) {
        case T::SignIn: return "SignIn";
        case T::Turnplate: return "Turnplate";
        case T::ConvertCenter: return "ConvertCenter";
        case T::DailyMission: return "DailyMission";
        case T::Achievement: return "Achievement";
        case T::Complain: return "Complain";
        case T::Activity: return "Activity";
        case T::Level_: return "Level_";
        case T::Level_Quit: return "Level_Quit";
        case T::Player_WakeUp: return "Player_WakeUp";
        case T::Player_Upgrade: return "Player_Upgrade";
        case T::Strength_Buy: return "Strength_Buy";
        case T::Dead: return "Dead";
        case T::Prop_SpeedUp: return "Prop_SpeedUp";
        case T::Prop_Shield: return "Prop_Shield";
        case T::Prop_FlyBomb: return "Prop_FlyBomb";
        case T::Guide: return "Guide";
        case T::Loading: return "Loading";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void CollectInfoEvent::StartLevel(int level) {
    // Asking Writes first avoids building the string when this level is not logged. The host call
    // does not depend on it.
    if (engine::Log::Writes(engine::LogLevel::Info)) engine::Log::Info("Start the level：" + std::to_string(level));
    ToHost("StartLevel", level);
}

void CollectInfoEvent::FailLevel(int level) {
    if (engine::Log::Writes(engine::LogLevel::Info)) engine::Log::Info("Failure level：" + std::to_string(level));
    ToHost("FailLevel", level);
}

void CollectInfoEvent::FinishLevel(int level) {
    if (engine::Log::Writes(engine::LogLevel::Info)) engine::Log::Info("Complete the level：" + std::to_string(level));
    ToHost("FinishLevel", level);
}

// The method name goes to the host as it is and the level as decimal text, so level 12 arrives as
// "12". Without consent the report is dropped, not kept for later.
void CollectInfoEvent::ToHost(const char* method, int level) {
    if (!ConsentGate::Allowed()) {
        if (engine::Log::Writes(engine::LogLevel::Debug))
            engine::Log::Debug(std::string(method) + " stays on this device: no consent yet");
        return;
    }
    try {
        PlatformHost::Current().Call(method, std::to_string(level));
    } catch (const std::exception& e) {
        // The host's analytics are never worth a race.
        engine::Log::Warning(std::string("host call ") + method + " failed: " + e.what());
    }
}

void CollectInfoEvent::SendEvent(EventType type, std::vector<std::string> parameters) {
    engine::Log::Info("Disable SendEvent");
    std::deque<Sent>& log = History();
    log.push_back({type, std::move(parameters)});
    // Dropping the oldest after each push keeps at most kKept events.
    if (log.size() > kKept) log.pop_front();
}

// Events named by a string are discarded without being recorded. SendEventWithCount ends here too,
// because it joins type and count into a string, so its events do not appear in History.
void CollectInfoEvent::SendEvent(const std::string&, const std::vector<std::string>&) {}

void CollectInfoEvent::SendEventWithCount(EventType type, const std::string& count,
                                          const std::vector<std::string>& parameters) {
    SendEvent(TypeName(type) + count, parameters);
}

std::deque<CollectInfoEvent::Sent>& CollectInfoEvent::History() {
    // Created on first use and shared by all callers. The reference gives direct access, and the
    // size limit is applied only in SendEvent.
    static std::deque<Sent> history;
    return history;
}

}  // namespace zk
