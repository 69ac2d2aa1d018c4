#pragma once
// The templates the track items are made from, found by their short names ("CoinSmall",
// "NormalCar1") in the item and car template folders. It sits on the item pool's scene object.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SingleInstance.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class ItemPrefabsCollection : public engine::SingleInstance<ItemPrefabsCollection> {
public:
    // Looked through in this order for a template of the given name.
    std::vector<std::string> folders = {"Items", "Cars"};

    // The resource name of the template ("Items/CoinSmall"), or an empty text when no folder has
    // it. Found once per name.
    const std::string& ResourceOf(std::string_view name);
    // A new copy of the named template, outside any pool; null when no template has that name.
    engine::GameObject* getItemTransformByName(std::string_view name);

    static void Register(engine::ComponentRegistry& r);

private:
    std::map<std::string, std::string, std::less<>> resources_;
};

}  // namespace zk
