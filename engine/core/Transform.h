#pragma once
// Position, rotation and scale of a scene object relative to its parent; world values are derived.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Raised whenever a node's world values go stale, for a cache kept from them that would rather
// not read the node to learn that it still holds (a collider's world box, asked for every step).
struct StaleFlag {
    bool raised = true;
    StaleFlag* next = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        MarkMoved();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q;
        MarkTurned();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkTurned();
    }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vec3 position() const { return parent_ ? Vec3(localToWorldMatrix()[3]) : localPosition_; }
    Quat rotation() const {
        if (orientationDirty_) RefreshOrientation();
        return worldRotation_;
    }
    Vec3 lossyScale() const {
        if (orientationDirty_) RefreshOrientation();
        return worldScale_;
    }
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    // Cached: recomputed only after this node or one above it moved.
    const Mat4& localToWorldMatrix() const {
        if (worldDirty_) Refresh();
        return world_;
    }
    // Cached like the matrix it inverts: placing a child in world space asks for its parent's.
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }
    Vec3 InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f)); }
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vec3& localDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(localDegrees)); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays is true, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for this many children, for a node filled and emptied again and again (a pool's group).
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Child by '/'-separated path of names below this node; empty path is this node.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    // Changes whenever the world values are recomputed: what is derived from them can be kept
    // until this moves on.
    std::uint64_t WorldRevision() const {
        if (worldDirty_) Refresh();
        return worldRevision_;
    }
    // Full path of names from the root, joined by '/'.
    std::string Path() const;
    // The flag is raised each time this node's world values go stale from here on; its owner
    // lowers it once it has read them again. Unwatch before the flag goes.
    void Watch(StaleFlag& flag) const;
    void Unwatch(StaleFlag& flag) const;

private:
    friend class GameObject;
    friend class Runtime;
    // A dirty node's whole subtree is dirty too, so a clean node can trust its cache. Moving a
    // node leaves the world rotation and scale of its subtree as they were.
    void MarkMoved();
    void MarkTurned();
    // After the parent changed: the whole subtree, whatever its flags said.
    void MarkReparented();
    void RaiseWatchers() const {
        for (StaleFlag* f = watchers_; f; f = f->next) f->raised = true;
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    void Refresh() const;
    void RefreshOrientation() const;
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1.0f};
    mutable bool worldDirty_ = true;        // world_
    mutable bool orientationDirty_ = true;  // worldRotation_ and worldScale_
    mutable StaleFlag* watchers_ = nullptr;
    // The inverse of worldRotation_, for children turned to a world rotation every step, and
    // the orientation it was taken from: bumped each time worldRotation_ is recomputed.
    const Quat& InverseRotation() const;
    mutable Quat inverseRotation_{1, 0, 0, 0};
    mutable std::uint64_t orientationRevision_ = 0;
    mutable std::uint64_t inverseRotationRevision_ = 0;  // orientationRevision_ + 1 of inverseRotation_; 0 for none
    mutable std::uint64_t worldRevision_ = 0;
    mutable Mat4 inverse_{1.0f};
    mutable std::uint64_t inverseRevision_ = 0;  // worldRevision_ + 1 of inverse_; 0 for none
};

}  // namespace engine
