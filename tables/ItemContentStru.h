#pragma once
// One object of an item group as authored ("name^pos^rotation^scale^extra"), plus the fields
// track placement fills in when it spawns the object.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace zk {

enum class EditItemType { PickupProp = 0, RoadProp = 1, Obstacle = 2, Traffic = 3, Other = 4 };

struct ItemContentStru {
    int id = 0;                                  // catalogue id; not filled by the loader
    std::string editName;                        // designer's name; not filled by the loader
    std::string prefabName;                      // template taken from the item pool
    EditItemType itemType = EditItemType::Other; // not filled by the loader
    engine::Vec3 pos{0.0f};                      // x = lateral offset, z = distance inside the group
    engine::Quat rotate{1.0f, 0.0f, 0.0f, 0.0f}; // authored rotation (w first in glm)
    engine::Vec3 scale{1.0f};
    std::string otherInfo;                       // "A&B" for tutorial triggers and random boxes
    float pathZ = 0.0f;                          // absolute distance along the track, set by placement
    engine::Handle<engine::GameObject> parent;   // the group node, set by placement
    engine::Handle<engine::GameObject> selfTrans;// the spawned object while it exists
    bool isCar = false;                          // the spawned object is a traffic car
};

}  // namespace zk
