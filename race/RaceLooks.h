#pragma once
// How the racers and track items look: one body colour per hero type, a palette for the traffic
// cars, the model of each named part of a hero or mecha model and how it moves with the model's
// animation state, and the model, colour and size of each track item template.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace zk {

// Body and suit colour of a hero's car and mecha, by hero type (id / 100); every level of a hero
// shares it. Unknown types get a neutral grey.
engine::Color HeroTint(int heroId);

// Colour of a traffic car by its prop-table id (31..35, 41..44); other ids get a plain white.
engine::Color TrafficTint(int trafficId);

// The look of a part of a hero or mecha model by the part's node name: the kart body "che", the
// wheels "lun..", the hero "Hero", the mecha's "MechaBody". Unknown parts have no look (empty kind).
struct PartLook {
    std::string_view kind;
    bool tinted = false;  // takes the hero's colour
};
PartLook ModelPartLook(std::string_view partName);

// How a hero's or mecha's drawn part stands in an animation state: raised, pitched forward
// (degrees) and scaled. `stateTime` is how long the state has played, `clipLength` its length,
// `time` the race clock (for the idle sway of a loop).
struct PartPose {
    engine::Vec3 offset{0.0f};
    float pitch = 0.0f;
    float scale = 1.0f;
};
PartPose PoseFor(std::string_view state, float stateTime, float clipLength, float time);

struct ItemLook {
    std::string kind;               // a procedural model kind; empty: the item is not drawn
    engine::Color tint{1, 1, 1, 1};
    float scale = 1.0f;
    float lift = 0.0f;              // height of the model's origin above the item's node
};

// The look of a track item or weapon by its template name. A spawned copy may carry a suffix
// ("CoinSmall(3)"), so the longest known name the object's name starts with is used.
ItemLook TrackItemLook(std::string_view objectName);

}  // namespace zk
