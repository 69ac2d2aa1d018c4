/*
 * Answers questions of appearance from fixed tables and short formulas, keeping no state between
 * calls. Ids choose colours, node names choose models, and an animation state with its timing
 * chooses a pose. Input that matches nothing gets a fallback value instead of an error, so callers
 * need not check names or ids first.
 */
#include "race/RaceLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "foundation/IDTool.h"

namespace zk {

engine::Color HeroTint(int heroId) {
    // Blaze, Tide, Volt, Frost, Nova: far apart in hue so racers read at a glance.
    static constexpr std::array<engine::Color, 5> kHeroes = {{
        {0.90f, 0.22f, 0.12f, 1},
        {0.16f, 0.42f, 0.92f, 1},
        {0.98f, 0.82f, 0.10f, 1},
        {0.55f, 0.90f, 0.96f, 1},
        {0.66f, 0.28f, 0.86f, 1},
    }};
    const int type = IDTool::GetModelType(heroId);
    // Types count from 1 and the table from 0: type 3 reads entry 2, the yellow one. Type 0 or 6
    // would read outside the table, so it turns grey here.
    if (type < 1 || type > static_cast<int>(kHeroes.size())) return {0.6f, 0.6f, 0.6f, 1};
    return kHeroes[static_cast<std::size_t>(type - 1)];
}

engine::Color TrafficTint(int trafficId) {
    // Muted colours, so traffic never passes for a rival.
    static constexpr std::array<engine::Color, 5> kCars = {{
        {0.80f, 0.78f, 0.72f, 1},
        {0.42f, 0.52f, 0.40f, 1},
        {0.55f, 0.40f, 0.32f, 1},
        {0.36f, 0.40f, 0.50f, 1},
        {0.70f, 0.62f, 0.45f, 1},
    }};
    static constexpr std::array<engine::Color, 4> kNpcCars = {{
        {0.25f, 0.25f, 0.28f, 1},
        {0.60f, 0.30f, 0.36f, 1},
        {0.30f, 0.55f, 0.55f, 1},
        {0.92f, 0.55f, 0.20f, 1},
    }};
    // The range test keeps the index inside the table: id 33 reads entry 2. A colour added to
    // either table needs its range widened too.
    if (trafficId >= 31 && trafficId <= 35) return kCars[static_cast<std::size_t>(trafficId - 31)];
    if (trafficId >= 41 && trafficId <= 44) return kNpcCars[static_cast<std::size_t>(trafficId - 41)];
    return {1, 1, 1, 1};
}

PartLook ModelPartLook(std::string_view partName) {
    if (partName == "che") return {"KartBody", true};
    // Matched by prefix, so wheels with differing endings share one model; the other parts need
    // their exact name.
    if (partName.starts_with("lun")) return {"Wheel", false};
    if (partName == "Hero") return {"Rider", true};
    if (partName == "MechaBody") return {"Mecha", true};
    return {};
}

PartPose PoseFor(std::string_view state, float stateTime, float clipLength, float time) {
    // p is the share of the clip played, held at 1 once it ends. A clip without length counts as
    // finished, which also avoids dividing by zero.
    const float p = clipLength > 0.0f ? std::clamp(stateTime / clipLength, 0.0f, 1.0f) : 1.0f;
    PartPose pose;
    // The square makes the drop fast at first and soft at the end: 0.3 at the start, 0.075
    // halfway, 0 when seated.
    if (state == "Setting") {
        // Settling down into the seat.
        pose.offset.y = 0.3f * (1.0f - p) * (1.0f - p);
    } else if (state == "Run") {
        // Driven by the race clock, not stateTime, so the bob does not jump when the state
        // restarts. One swing takes about 0.45 seconds.
        pose.offset.y = 0.025f * std::sin(time * 14.0f);
    } else if (state == "SpeedUp") {
        pose.pitch = 14.0f * p;
        pose.offset.y = -0.05f * p;
    } else if (state == "SpeedUpBack") {
        // Starts at the 14 degrees and -0.05 where a finished SpeedUp stands and runs back to
        // level, so the two join without a jump.
        pose.pitch = 14.0f * (1.0f - p);
        pose.offset.y = -0.05f * (1.0f - p);
    } else if (state == "Open" || state == "Init") {
        // The mecha unfolds out of the kart.
        pose.scale = 0.3f + 0.7f * p;
    }
    return pose;
}

ItemLook TrackItemLook(std::string_view objectName) {
    // The order of rows does not matter, because the longest match wins. GuideTrigger is listed
    // with an empty look: it is known, but not drawn.
    static const std::array<std::pair<std::string_view, ItemLook>, 17> kLooks = {{
        {"CoinSmall", {"Coin", {1, 1, 1, 1}, 0.8f, 1.0f}},
        {"CoinBig", {"Coin", {1, 1, 1, 1}, 1.4f, 1.3f}},
        {"RandomBox", {"ItemBox", {0.95f, 0.55f, 0.95f, 1}, 1.3f, 1.2f}},
        {"SpeedUpBox", {"ItemBox", {1.0f, 0.55f, 0.15f, 1}, 1.3f, 1.2f}},
        {"FlyBombBox", {"ItemBox", {0.95f, 0.25f, 0.25f, 1}, 1.3f, 1.2f}},
        {"ShieldBox", {"ItemBox", {0.30f, 0.75f, 1.0f, 1}, 1.3f, 1.2f}},
        {"SpeedPad", {"SpeedPad", {1, 1, 1, 1}, 1.5f, 0.0f}},
        {"ColorEggItem", {"Egg", {1, 1, 1, 1}, 1.2f, 0.8f}},
        {"GuideTrigger", {}},
        {"Missile", {"Missile", {1, 1, 1, 1}, 1.0f, 1.0f}},
        {"BananaPeel", {"Banana", {1, 1, 1, 1}, 1.0f, 0.1f}},
        {"Banana", {"Banana", {1, 1, 1, 1}, 1.0f, 0.1f}},
        {"Mine", {"Mine", {1, 1, 1, 1}, 1.0f, 0.3f}},
        {"GreenTurtleShell", {"Shell", {0.25f, 0.80f, 0.30f, 1}, 1.0f, 0.4f}},
        {"RedTurtleShell", {"Shell", {0.90f, 0.20f, 0.18f, 1}, 1.0f, 0.4f}},
        {"FlyBomb", {"Missile", {0.30f, 0.30f, 0.35f, 1}, 0.7f, 1.0f}},
        {"FireBall", {"Sphere", {1.0f, 0.45f, 0.10f, 1}, 0.9f, 0.8f}},
    }};
    const ItemLook* best = nullptr;
    std::size_t bestLength = 0;
    // "FlyBombBox(2)" starts with both "FlyBomb" and "FlyBombBox"; the 10 letters beat the 7, so
    // it looks like a box and not a missile. The loop must bind by reference, since best keeps a
    // pointer into the table.
    for (const auto& [name, look] : kLooks)
        if (objectName.starts_with(name) && name.size() > bestLength) {
            best = &look;
            bestLength = name.size();
        }
    return best ? *best : ItemLook{};
}

}  // namespace zk
