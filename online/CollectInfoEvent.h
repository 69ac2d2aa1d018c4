#pragma once
// Gameplay and screen events. The per-level calls go to the host application once the player has
// consented; the general events stay on this device: they are logged and nothing is sent.
#include <deque>
#include <string>
#include <vector>

namespace zk {

class CollectInfoEvent {
public:
    enum class EventType : int {
        SignIn = 0,
        Turnplate = 1,
        ConvertCenter = 3,
        DailyMission = 5,
        Achievement = 6,
        Complain = 7,
        Activity = 8,
        Level_ = 12,
        Level_Quit = 13,
        Player_WakeUp = 14,
        Player_Upgrade = 15,
        Strength_Buy = 16,
        Dead = 17,
        Prop_SpeedUp = 33,
        Prop_Shield = 34,
        Prop_FlyBomb = 35,
        Guide = 36,
        Loading = 37,
    };

    struct Sent {
        EventType type;
        std::vector<std::string> parameters;
    };

    static void StartLevel(int level);
    static void FailLevel(int level);
    static void FinishLevel(int level);

    // parameters alternate name and value. Only a log line results.
    static void SendEvent(EventType type, std::vector<std::string> parameters);
    static void SendEvent(const std::string& eventName, const std::vector<std::string>& parameters);
    static void SendEventWithCount(EventType type, const std::string& count, const std::vector<std::string>& parameters);

    // The last few general events raised, for callers to be checked against.
    static std::deque<Sent>& History();

private:
    static void ToHost(const char* method, int level);
    static constexpr size_t kKept = 64;
};

}  // namespace zk
