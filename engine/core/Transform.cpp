/*
 * Derives world matrix, rotation and scale from local values and the parent chain, caching them
 * until a change marks them stale. Marks run down the tree and raise watchers; recomputing happens
 * on a later read and pulls from the parent. Revision counters tell the cached inverses when their
 * source was recomputed. Parent and child links are changed together, followed by MarkReparented.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::MarkMoved() {
    // Stopping here relies on a rule: below a stale node the whole subtree is stale already.
    if (worldDirty_) return;
    worldDirty_ = true;
    RaiseWatchers();
    for (Transform* child : children_) child->MarkMoved();
}

void Transform::MarkTurned() {
    // Both flags are needed to stop: a node that has only moved is stale in its matrix, but its
    // rotation and scale still have to be marked.
    if (worldDirty_ && orientationDirty_) return;
    worldDirty_ = true;
    orientationDirty_ = true;
    RaiseWatchers();
    for (Transform* child : children_) child->MarkTurned();
}

void Transform::MarkReparented() {
    // Cleared so that MarkTurned cannot return early: a node that was already stale must still
    // raise its watchers under the new parent.
    worldDirty_ = false;
    orientationDirty_ = false;
    MarkTurned();
}

void Transform::Refresh() const {
    ++worldRevision_;
    // Translate * rotate * scale written out: the ones and zeros of the translation and scale
    // matrices add nothing but the sign of a zero.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Vec4 c0(r[0] * localScale_.x, 0.0f), c1(r[1] * localScale_.y, 0.0f), c2(r[2] * localScale_.z, 0.0f);
    if (!parent_) {
        world_ = Mat4(c0, c1, c2, Vec4(localPosition_, 1.0f));
    } else {
        // Every world matrix is affine, so the parent's last row adds nothing either.
        const Mat4& p = parent_->localToWorldMatrix();
        world_[0] = p[0] * c0.x + p[1] * c0.y + p[2] * c0.z;
        world_[1] = p[0] * c1.x + p[1] * c1.y + p[2] * c1.z;
        world_[2] = p[0] * c2.x + p[1] * c2.y + p[2] * c2.z;
        // The position has an implied w of 1, so p[3] is added here and not to the axes: local x 1
        // under an unrotated, unscaled parent at x 5 gives 6.
        world_[3] = p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3];
    }
    worldDirty_ = false;
}

void Transform::RefreshOrientation() const {
    if (parent_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        // Scale is multiplied per axis, so the skew that a rotated child gets from an unevenly
        // scaled parent shows in the matrix but not here.
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    ++orientationRevision_;
    orientationDirty_ = false;
}

const Quat& Transform::InverseRotation() const {
    if (orientationDirty_) RefreshOrientation();
    // The stored number is the source revision plus one: an inverse made at revision 4 is kept as
    // 5, and is remade once RefreshOrientation moves the revision to 5 and 6 is expected.
    if (inverseRotationRevision_ != orientationRevision_ + 1) {
        inverseRotation_ = glm::inverse(worldRotation_);
        inverseRotationRevision_ = orientationRevision_ + 1;
    }
    return inverseRotation_;
}

const Mat4& Transform::worldToLocalMatrix() const {
    if (worldDirty_) Refresh();
    if (inverseRevision_ != worldRevision_ + 1) {
        inverse_ = glm::inverse(world_);
        inverseRevision_ = worldRevision_ + 1;
    }
    return inverse_;
}

void Transform::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? parent_->InverseRotation() * world : world);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 dir = worldTarget - position();
    if (glm::length(dir) > 1e-6f) SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from this node's own subtree would close a loop, and walks up parent_ would never
    // end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read while the old parent is still linked; afterwards they would come from the new one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_->ForgetActive();
    MarkReparented();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3; on an axis where the parent is 0
        // the world value is kept.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        SetLocalScale(Vec3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                           safeDiv(worldScale.z, parentScale.z)));
    }
    owner_->OnParentChanged(wasActive);
}

void Transform::Watch(StaleFlag& flag) const {
    // The flag is linked in by address, so it must stay in place while watched and be in one list
    // at a time.
    flag.next = watchers_;
    watchers_ = &flag;
}

void Transform::Unwatch(StaleFlag& flag) const {
    // Walks the links rather than the flags, so removing the first needs no special case.
    for (StaleFlag** at = &watchers_; *at; at = &(*at)->next)
        if (*at == &flag) {
            *at = flag.next;
            flag.next = nullptr;
            return;
        }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: with 3 siblings, 2 remain, so index 5 becomes 2 and the node goes
    // last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" equals "a/b", and an empty path returns this node.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : node->children_)
            if (child->owner_->name() == part) {
                // The first child of that name is final: a later namesake is not tried if the rest
                // of the path fails.
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

// A node counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Starts with the root's own name, which Find called on that root does not expect.
std::string Transform::Path() const {
    std::string path = owner_->name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->owner_->name() + "/" + path;
    return path;
}

}  // namespace engine
