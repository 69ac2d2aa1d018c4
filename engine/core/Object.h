#pragma once
// Base of every scene object and component: a slot in a process-wide table with a generation,
// so handles can tell a live object from a destroyed one.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;       // 0 is never a live slot
    std::uint32_t generation = 0;
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Every handle read goes through this table, so it is a plain global read inline; slot 0 is
// never live.
struct ObjectTable {
    std::vector<ObjectSlot> slots;
    std::vector<std::uint32_t> free;
};
extern constinit ObjectTable g_objects;
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    static Object* Lookup(ObjectId id) {
        const auto& slots = detail::g_objects.slots;
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const detail::ObjectSlot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    ObjectId id_;
};

// Generation-checked reference: reads as empty once the object is destroyed.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) : id_(object ? object->Id() : ObjectId{}) {}

    T* Get() const { return static_cast<T*>(Object::Lookup(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return id_.index != 0; }
    void Reset() { id_ = {}; }
    ObjectId Id() const { return id_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }

private:
    ObjectId id_;
};

}  // namespace engine
