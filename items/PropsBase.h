#pragma once
// Base of the pick-ups a car collects by driving through them. A collected pick-up leaves the
// track until it is recycled; the player's magnet can pull one in first.
#include "race/ItemBase.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class PropsBase : public ItemBase {
public:
    static constexpr const char* kItemPoolName = "ItemPool";
    // The tag of the trigger volume a pick-up carries on a direct child.
    static constexpr const char* kItemTag = "Item";

    bool isCanBeAbsorb = true;

    void Init() override;
    void GetItem(PropState* propCon) override;
    // Starts the flight toward target (a pull by the magnet); offsetZ is not used.
    void UseAbsorbAnim(engine::GameObject* target, float delay, float offsetZ) override;
    // Credits the coin value of this item's id to the race.
    void AddValueByID();

    void OnDespawned() override;
    // A pick-up taken mid-flight stops flying.
    void OnDisable() override { isUseAbsorbing = false; }

    static void Register(engine::ComponentRegistry& r);

protected:
    // Shows or hides the direct children: the look and the trigger volume.
    void SetChildrenActive(bool active);

private:
    engine::Routine UseAbsorb(engine::Handle<engine::GameObject> target, float delay);
};

}  // namespace zk
