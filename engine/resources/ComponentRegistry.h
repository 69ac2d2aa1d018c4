#pragma once
// Every component type a template may carry: a factory by type name and the fields a template
// may set, registered next to the class:
//   r.Add<WheelSpin>("WheelSpin").Field("radius", &WheelSpin::radius);
// Object references are given as paths below the template root and bound once the whole tree exists.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "engine/resources/ComponentRegistryFields.h"

namespace engine {

// What the template builder offers a field while it is being set.
class FieldContext {
public:
    // Gets the object at the path (never null); returns an error text, empty on success.
    using Bind = std::function<std::string(GameObject& target)>;
    virtual ~FieldContext() = default;
    // Binds after the whole tree is built; the path is relative to the template root.
    virtual void DeferReference(std::string path, Bind bind) = 0;
};

struct FieldInfo {
    std::string name;
    // Sets the field from the value: an empty text on success, else what is wrong (the field is
    // then left as it was).
    std::function<std::string(Component& component, const json::Value& value, FieldContext& context)> apply;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for an abstract base
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view field) const;
    // Adds the field, or replaces one of the same name (a derived class overriding its base).
    void SetField(FieldInfo info);
};

class ComponentRegistry;

namespace registry_detail {
template <typename>
struct HandleTarget {
    using type = void;
};
template <typename X>
struct HandleTarget<Handle<X>> {
    using type = X;
};
// The registered name of a component class, for messages.
std::string TypeName(const ComponentRegistry& registry, std::type_index type);
}  // namespace registry_detail

template <typename T>
class ComponentTypeBuilder {
public:
    ComponentTypeBuilder(ComponentRegistry& registry, ComponentType& type) : registry_(registry), type_(type) {}

    // A plain value, a list, an enum by number, or a Handle<GameObject> / Handle<SomeComponent>
    // given as a path. The member may belong to a base class of T.
    template <typename B, typename M>
        requires std::is_base_of_v<B, T>
    ComponentTypeBuilder& Field(std::string name, M B::*member);

    // An enum given by member name (or by a number that names a member).
    template <typename B, typename E>
        requires std::is_base_of_v<B, T> && std::is_enum_v<E>
    ComponentTypeBuilder& Field(std::string name, E B::*member,
                                std::initializer_list<std::pair<std::string_view, std::type_identity_t<E>>> names);

    // A field read by the class's own function (an empty text on success).
    ComponentTypeBuilder& Field(std::string name, std::function<std::string(T&, const json::Value&)> read);

    // Takes every field registered for the base class B (registered before T).
    template <typename B>
        requires std::is_base_of_v<B, T> && std::is_base_of_v<Component, B>
    ComponentTypeBuilder& Inherit();

private:
    ComponentRegistry& registry_;
    ComponentType& type_;
};

class ComponentRegistry {
public:
    // The registry the game's templates use.
    static ComponentRegistry& Global();

    // Registering a name again replaces its factory; its fields stay unless the class changed.
    template <typename T>
        requires std::is_base_of_v<Component, T>
    ComponentTypeBuilder<T> Add(std::string name) {
        ComponentType& type = Slot(std::move(name), typeid(T));
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
            type.create = nullptr;
        else
            type.create = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
        return ComponentTypeBuilder<T>(*this, type);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(std::type_index type) const;
    // A new component of the named type; an unknown or abstract type logs one line and gives null.
    std::unique_ptr<Component> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    ComponentType& Slot(std::string name, std::type_index type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

template <typename T>
template <typename B, typename M>
    requires std::is_base_of_v<B, T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Field(std::string name, M B::*member) {
    FieldInfo info;
    info.name = std::move(name);
    using Target = typename registry_detail::HandleTarget<M>::type;
    if constexpr (std::is_same_v<Target, GameObject>) {
        info.apply = [member](Component& c, const json::Value& v, FieldContext& context) -> std::string {
            if (!v.is_string()) return fields::Expected("a path text", v);
            T* self = static_cast<T*>(&c);
            context.DeferReference(v.get<std::string>(), [self, member](GameObject& target) -> std::string {
                self->*member = Handle<GameObject>(&target);
                return {};
            });
            return {};
        };
    } else if constexpr (!std::is_void_v<Target>) {
        static_assert(std::is_base_of_v<Component, Target>, "a handle field refers to an object or a component");
        const ComponentRegistry* registry = &registry_;
        info.apply = [member, registry](Component& c, const json::Value& v, FieldContext& context) -> std::string {
            if (!v.is_string()) return fields::Expected("a path text", v);
            T* self = static_cast<T*>(&c);
            context.DeferReference(v.get<std::string>(), [self, member, registry](GameObject& target) -> std::string {
                Target* found = target.GetComponent<Target>();
                if (!found)
                    return "the object there has no " + registry_detail::TypeName(*registry, typeid(Target)) +
                           " component";
                self->*member = Handle<Target>(found);
                return {};
            });
            return {};
        };
    } else {
        static_assert(requires(M& m, const json::Value& v) { fields::Read(m, v); },
                      "no template reader for this field type");
        info.apply = [member](Component& c, const json::Value& v, FieldContext&) -> std::string {
            return fields::Read(static_cast<T&>(c).*member, v);
        };
    }
    type_.SetField(std::move(info));
    return *this;
}

template <typename T>
template <typename B, typename E>
    requires std::is_base_of_v<B, T> && std::is_enum_v<E>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Field(
    std::string name, E B::*member,
    std::initializer_list<std::pair<std::string_view, std::type_identity_t<E>>> names) {
    std::vector<std::pair<std::string, E>> table;
    for (const auto& [n, e] : names) table.emplace_back(std::string(n), e);
    FieldInfo info;
    info.name = std::move(name);
    info.apply = [member, table = std::move(table)](Component& c, const json::Value& v, FieldContext&) -> std::string {
        E& field = static_cast<T&>(c).*member;
        if (v.is_string()) {
            for (const auto& [n, e] : table)
                if (n == v.get_ref<const std::string&>()) {
                    field = e;
                    return {};
                }
            return "\"" + v.get<std::string>() + "\" names no member";
        }
        if (const auto n = json::AsInt(v)) {
            for (const auto& entry : table)
                if (static_cast<long long>(entry.second) == *n) {
                    field = entry.second;
                    return {};
                }
            return std::to_string(*n) + " is no member's value";
        }
        return fields::Expected("a member name", v);
    };
    type_.SetField(std::move(info));
    return *this;
}

template <typename T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Field(std::string name,
                                                        std::function<std::string(T&, const json::Value&)> read) {
    FieldInfo info;
    info.name = std::move(name);
    info.apply = [read = std::move(read)](Component& c, const json::Value& v, FieldContext&) {
        return read(static_cast<T&>(c), v);
    };
    type_.SetField(std::move(info));
    return *this;
}

template <typename T>
template <typename B>
    requires std::is_base_of_v<B, T> && std::is_base_of_v<Component, B>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherit() {
    const ComponentType* base = registry_.FindByType(typeid(B));
    if (!base) {
        Log::Error("component type \"" + type_.name + "\": its base class is not registered (register it first)");
        return *this;
    }
    // Copy first: a type inheriting from itself would otherwise read what it writes.
    const std::vector<FieldInfo> inherited = base->fields;
    for (const FieldInfo& f : inherited) type_.SetField(f);
    return *this;
}

}  // namespace engine
