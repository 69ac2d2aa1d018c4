/*
 * Registers each Object in the global slot table on construction and frees its slot on
 * destruction, which is what lets a Handle detect a dead object.
 */
#include "engine/core/Object.h"

namespace engine {

namespace detail {
constinit ObjectTable g_objects;
}  // namespace detail

Object::Object() {
    detail::ObjectTable& t = detail::g_objects;
    if (t.slots.empty()) t.slots.push_back(detail::ObjectSlot{});  // slot 0 stays unused
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(detail::ObjectSlot{});
    }
    t.slots[index].object = this;
    id_ = ObjectId{index, t.slots[index].generation};
}

Object::~Object() {
    detail::ObjectTable& t = detail::g_objects;
    detail::ObjectSlot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // Slots are reused, so the generation must change: an id {1, 1} no longer matches once slot 1
    // moves to generation 2.
    ++slot.generation;
    t.free.push_back(id_.index);
}

}  // namespace engine
