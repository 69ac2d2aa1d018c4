/*
 * Resolves short item names to template paths and makes copies from them. ResourceOf searches the
 * folders once per name and caches the answer, which getItemTransformByName then instantiates.
 */
#include "items/ItemPrefabsCollection.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Templates.h"

namespace zk {

const std::string& ItemPrefabsCollection::ResourceOf(std::string_view name) {
    if (auto it = resources_.find(name); it != resources_.end()) return it->second;
    std::string found;
    // A name with a folder or a dot could reach templates that are not track items.
    if (!name.empty() && name.find_first_of("/\\.") == std::string_view::npos)
        for (const std::string& folder : folders) {
            std::string candidate = folder + "/" + std::string(name);
            if (engine::Templates::Exists(candidate)) {
                found = std::move(candidate);
                break;
            }
        }
    // A miss is cached too, as an empty string, so later changes to folders do not affect names
    // already asked for. The returned reference stays valid as the map grows, since std::map does
    // not move its elements.
    return resources_.emplace(std::string(name), std::move(found)).first->second;
}

engine::GameObject* ItemPrefabsCollection::getItemTransformByName(std::string_view name) {
    const std::string& resource = ResourceOf(name);
    return resource.empty() ? nullptr : engine::Templates::Instantiate(resource);
}

void ItemPrefabsCollection::Register(engine::ComponentRegistry& r) {
    r.Add<ItemPrefabsCollection>("ItemPrefabsCollection").Field("folders", &ItemPrefabsCollection::folders);
}

}  // namespace zk
