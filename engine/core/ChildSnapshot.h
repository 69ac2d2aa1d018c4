#pragma once
// A copy of a node's child list to walk while callbacks may reparent the children. The usual
// handful of children stays on the stack, so walking a tree every spawn allocates nothing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class Transform;

class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Transform*>& children) : size_(children.size()) {
        if (size_ <= kInline)
            std::copy(children.begin(), children.end(), inline_.begin());
        else
            heap_.assign(children.begin(), children.end());
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    Transform* const* begin() const { return size_ <= kInline ? inline_.data() : heap_.data(); }
    Transform* const* end() const { return begin() + size_; }

private:
    static constexpr std::size_t kInline = 16;
    std::size_t size_;
    std::array<Transform*, kInline> inline_{};
    std::vector<Transform*> heap_;
};

}  // namespace engine
