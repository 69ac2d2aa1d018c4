/*
 * Maps component names to their class, fields and factory. Slot finds or creates the entry that
 * registration fills in, SetField adds fields to it, and Create looks a name up and runs its
 * factory. Entries are held by pointer, so references to them survive later registrations.
 */
#include "engine/resources/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

// The pointer leads into the fields vector, so a later SetField that appends may invalidate it.
const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// A field of the same name is replaced in place and keeps its position.
void ComponentType::SetField(FieldInfo info) {
    for (FieldInfo& f : fields)
        if (f.name == info.name) {
            f = std::move(info);
            return;
        }
    fields.push_back(std::move(info));
}

std::string registry_detail::TypeName(const ComponentRegistry& registry, std::type_index type) {
    const ComponentType* t = registry.FindByType(type);
    return t ? t->name : std::string("required");
}

ComponentRegistry& ComponentRegistry::Global() {
    // Built on the first call, so code running during static initialisation can already use it.
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Slot(std::string name, std::type_index type) {
    auto it = types_.find(name);
    if (it != types_.end()) {
        ComponentType& existing = *it->second;
        // Registering the same class again keeps its fields; another class under that name starts
        // with none.
        if (existing.type != type) {
            Log::Warning("component type \"" + name + "\" registered again for another class; the new one replaces it");
            existing.type = type;
            existing.fields.clear();
        }
        return existing;
    }
    auto entry = std::make_unique<ComponentType>();
    entry->name = name;
    entry->type = type;
    // Taken before entry is moved from; the object itself stays where it is.
    ComponentType& ref = *entry;
    types_.emplace(std::move(name), std::move(entry));
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

// A linear scan; if a class has several names, the first entry met wins.
const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    for (const auto& [name, t] : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

// Returns null, with a logged error, for an unknown name or a type without a factory, so callers
// must check.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const ComponentType* type = Find(name);
    if (!type) {
        Log::Error("component type \"" + std::string(name) + "\" is not registered");
        return nullptr;
    }
    if (!type->create) {
        Log::Error("component type \"" + std::string(name) + "\" is an abstract base and cannot be created");
        return nullptr;
    }
    return type->create();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(types_.size());
    for (const auto& [name, t] : types_) names.push_back(name);
    return names;
}

}  // namespace engine
