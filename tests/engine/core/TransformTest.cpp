/*
 * Checks that a transform's world values stay right while nodes in its hierarchy are moved,
 * turned, scaled and given new parents. A reference calculation rebuilds the world pose from local
 * values on each call, and a shared helper compares it with what the transform reports. The tests
 * are tables of changes run in order on one hierarchy, so each row starts from the state the row
 * before it left. What is read between the changes matters as much as the changes, because reading
 * is what refreshes a kept value. The last test checks the flags by which an outside cache learns
 * that a node's world values went stale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using engine::GameObject;
using engine::Mat4;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

// World values worked out from the local ones up the chain, with nothing kept between reads.
struct World {
    Mat4 matrix;
    Quat rotation;
    // A plain product of the local scales up the chain. With turned nodes under uneven scale it
    // need not match the axis lengths of the matrix.
    Vec3 scale;
};

World FromLocals(const Transform& t) {
    // The rightmost factor acts first: a point is scaled, then turned, then moved by the local
    // position.
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    // A root has no parent, so its local values are its world values; this also ends the
    // recursion.
    if (!t.parent()) return {local, t.localRotation(), t.localScale()};
    const World up = FromLocals(*t.parent());
    // The parent's factor stands on the left in the matrix and in the rotation, since the child's
    // local pose is expressed in the parent's space. Swapping either product would give wrong
    // results as soon as two nodes in the chain are turned.
    return {up.matrix * local, up.rotation * t.localRotation(), up.scale * t.localScale()};
}

// Reads the matrix, position, rotation and scale of one node and compares each with the reference.
// These reads may refresh whatever the node and its ancestors keep, so the first node passed after
// a change gets the strictest check.
void ExpectWorldFollowsLocals(const Transform& t, const std::string& what) {
    const World want = FromLocals(t);
    const std::string where = what + ": " + t.Path();
    const Mat4& got = t.localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want.matrix[c][r], 1e-4f) << where << " [" << c << "][" << r << "]";
    // GLM matrices are indexed by column first, so column 3 holds the translation that the
    // position must equal.
    const Vec3 position = t.position();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(position[i], want.matrix[3][i], 1e-4f) << where << " position";
    const Quat rotation = t.rotation();
    // A quaternion and its negation describe the same turn, so the dot product may be 1 or -1; its
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(rotation, want.rotation)), 1.0f, 1e-5f) << where << " rotation";
    const Vec3 scale = t.lossyScale();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale[i], want.scale[i], 1e-5f) << where << " scale";
}

// Root > Mid > Leaf, and Other beside them. A change below is read back before anything else
// asks for the world values, so a value kept from before the change shows.
TEST(Transform, WorldValuesFollowEveryLocalAndParentChange) {
    struct Tree {
        GameObject* root = GameObject::Create("Root");
        GameObject* mid = GameObject::Create("Mid");
        GameObject* leaf = GameObject::Create("Leaf");
        GameObject* other = GameObject::Create("Other");
        Tree() {
            // False keeps the local values as they are when the parent changes. With the positions
            // set below, the leaf first stands at (0,0,4) + (1,0,0) = (1,0,4) in the world.
            mid->transform().SetParent(&root->transform(), false);
            leaf->transform().SetParent(&mid->transform(), false);
            mid->transform().SetLocalPosition(Vec3(0, 0, 4));
            leaf->transform().SetLocalPosition(Vec3(1, 0, 0));
            other->transform().SetLocalPosition(Vec3(-3, 2, 0));
            other->transform().SetLocalEulerAngles(Vec3(0, 45, 0));
        }
    };
    struct Step {
        std::string what;
        std::function<void(Tree&)> change;
        // Only this node is read first: its ancestors' caches are left as they were.
        std::function<const Transform&(Tree&)> readFirst;
    };
    // The return type is spelled out because a lambda without it would return by value and try to
    // copy the transform instead of referring to the node.
    auto leaf = [](Tree& t) -> const Transform& { return t.leaf->transform(); };
    auto mid = [](Tree& t) -> const Transform& { return t.mid->transform(); };
    // The rows build on each other: a scale set on the root stays in force for later rows, so
    // reordering them changes what each one tests.
    const std::vector<Step> steps = {
        {"as built", [](Tree&) {}, leaf},
        {"root moved", [](Tree& t) { t.root->transform().SetLocalPosition(Vec3(5, 0, 0)); }, leaf},
        {"root moved then turned before any read",
         [](Tree& t) {
             // Two changes with no read between them: the second reaches nodes that the first
             // already made stale, and it must not be lost.
             t.root->transform().SetLocalPosition(Vec3(2, 1, 0));
             t.root->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
         },
         leaf},
        {"mid turned then moved before any read",
         [](Tree& t) {
             t.mid->transform().SetLocalEulerAngles(Vec3(30, 0, 0));
             t.mid->transform().SetLocalPosition(Vec3(0, 2, 4));
         },
         leaf},
        {"root scaled", [](Tree& t) { t.root->transform().SetLocalScale(Vec3(2, 1, 0.5f)); }, leaf},
        {"leaf placed in world space", [](Tree& t) { t.leaf->transform().SetPosition(Vec3(7, -1, 3)); }, leaf},
        {"leaf turned in world space",
         [](Tree& t) { t.leaf->transform().SetRotation(engine::EulerToQuat(Vec3(0, 0, 60))); }, leaf},
        {"mid read, then root moved", [](Tree& t) { t.root->transform().SetLocalPosition(Vec3(-4, 0, 1)); }, mid},
        {"leaf moved under other, keeping its world pose",
         [](Tree& t) { t.leaf->transform().SetParent(&t.other->transform(), true); }, leaf},
        {"other turned", [](Tree& t) { t.other->transform().SetLocalEulerAngles(Vec3(0, -30, 10)); }, leaf},
        {"mid made a root, keeping its locals", [](Tree& t) { t.mid->transform().SetParent(nullptr, false); }, mid},
        {"leaf back under mid, keeping its locals",
         [](Tree& t) { t.leaf->transform().SetParent(&t.mid->transform(), false); }, leaf},
        {"mid moved", [](Tree& t) { t.mid->transform().SetLocalPosition(Vec3(0, 0, -9)); }, leaf},
    };
    // The runtime is declared ahead of the tree, whose member initialisers create game objects.
    engine::Runtime rt;
    Tree tree;
    for (const Step& step : steps) {
        step.change(tree);
        ExpectWorldFollowsLocals(step.readFirst(tree), step.what);
        // After the targeted read, all four nodes are checked. That also leaves them freshly read,
        // so the next row's change meets values that were up to date.
        for (GameObject* o : {tree.root, tree.mid, tree.leaf, tree.other}) ExpectWorldFollowsLocals(o->transform(), step.what);
    }
}

// A node turned to a world rotation again and again, as a car is each step, while the nodes
// above it turn between the calls: each call must take the ancestors' turn as it is now.
TEST(Transform, SetRotationReachesTheWorldRotationWhileAncestorsTurn) {
    engine::Runtime rt;
    GameObject* root = GameObject::Create("Root");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* node = GameObject::Create("Node");
    parent->transform().SetParent(&root->transform(), false);
    node->transform().SetParent(&parent->transform(), false);
    parent->transform().SetLocalEulerAngles(Vec3(0, 25, 0));
    // The changes capture the node pointers by reference and take no argument, as the hierarchy
    // here is made of locals of the test.
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as built", [] {}},
        {"parent turned", [&] { parent->transform().SetLocalEulerAngles(Vec3(0, -70, 15)); }},
        {"root turned", [&] { root->transform().SetLocalEulerAngles(Vec3(35, 0, 0)); }},
        {"parent turned in world space", [&] { parent->transform().SetRotation(engine::EulerToQuat(Vec3(5, 120, 0))); }},
        {"parent only moved", [&] { parent->transform().SetLocalPosition(Vec3(3, 0, 1)); }},
        {"root scaled and turned", [&] {
             // The uneven scale must not leak into the rotation: the world rotation is built from
             // the quaternions alone, so the target is still reached.
             root->transform().SetLocalScale(Vec3(2, 1, 1));
             root->transform().SetLocalEulerAngles(Vec3(0, 0, -50));
         }},
        {"node moved under root, keeping its pose", [&] { node->transform().SetParent(&root->transform(), true); }},
        {"root turned again", [&] { root->transform().SetLocalEulerAngles(Vec3(-20, 60, 0)); }},
    };
    // Two different targets make each call a real turn. The first call after a change meets
    // ancestors that were just altered, the second meets ancestors that have stayed the same
    // since.
    const Quat targets[] = {engine::EulerToQuat(Vec3(0, 90, 0)), engine::EulerToQuat(Vec3(30, -45, 10))};
    for (const Step& step : steps) {
        step.change();
        for (const Quat& target : targets) {
            node->transform().SetRotation(target);
            EXPECT_NEAR(std::abs(glm::dot(node->transform().rotation(), target)), 1.0f, 1e-5f) << step.what;
            // Reaching the target rotation is not enough; the matrix, position and scale must
            // agree with the new local rotation too.
            ExpectWorldFollowsLocals(node->transform(), step.what);
        }
    }
}

// A cache kept from a node's world values learns from its flag that they went stale: every
// change that reaches the node raises it, reads leave it down, and an unwatched flag hears no more.
TEST(Transform, AWatchedFlagIsRaisedByEveryChangeThatStalesTheWorldValues) {
    engine::Runtime rt;
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* node = GameObject::Create("Node");
    GameObject* other = GameObject::Create("Other");
    mid->transform().SetParent(&root->transform(), false);
    node->transform().SetParent(&mid->transform(), false);
    // Two flags on one node show that each watcher is told, and later that removing one leaves the
    // other in place.
    engine::StaleFlag first, second;
    node->transform().Watch(first);
    node->transform().Watch(second);
    struct Step {
        const char* what;
        std::function<void()> change;
        // Whether the change is expected to leave both flags up; false for reads and for nodes
        // that are not above the watched one.
        bool raised;
    };
    // The order of the rows carries meaning. The same neighbour is expected to have no effect
    // before the node moves under it and to raise the flags afterwards, while the old parent stops
    // counting from then on.
    const Step steps[] = {
        {"nothing but reads",
         [&] {
             (void)node->transform().position();
             (void)node->transform().rotation();
             (void)node->transform().localToWorldMatrix();
         },
         false},
        {"node moved", [&] { node->transform().SetLocalPosition(Vec3(1, 0, 0)); }, true},
        {"node turned", [&] { node->transform().SetLocalEulerAngles(Vec3(0, 30, 0)); }, true},
        {"node scaled", [&] { node->transform().SetLocalScale(Vec3(2, 1, 1)); }, true},
        {"node placed in world space", [&] { node->transform().SetPosition(Vec3(4, 0, 2)); }, true},
        {"node turned in world space", [&] { node->transform().SetRotation(engine::EulerToQuat(Vec3(0, 0, 45))); }, true},
        {"root moved", [&] { root->transform().SetLocalPosition(Vec3(0, 3, 0)); }, true},
        {"mid turned", [&] { mid->transform().SetLocalEulerAngles(Vec3(10, 0, 0)); }, true},
        {"root moved while mid was stale and unread",
         [&] {
             // The flags are looked at only after both moves, so the row checks the outcome of the
             // pair.
             mid->transform().SetLocalPosition(Vec3(0, 0, 1));
             root->transform().SetLocalPosition(Vec3(0, 0, 2));
         },
         true},
        {"a node beside it moved", [&] { other->transform().SetLocalPosition(Vec3(9, 0, 0)); }, false},
        {"node moved under other", [&] { node->transform().SetParent(&other->transform(), true); }, true},
        {"other turned", [&] { other->transform().SetLocalEulerAngles(Vec3(0, 90, 0)); }, true},
        {"the old parent moved", [&] { mid->transform().SetLocalPosition(Vec3(5, 5, 5)); }, false},
    };
    for (const Step& step : steps) {
        // Lowered as a cache does: after reading the world values again.
        (void)node->transform().localToWorldMatrix();
        (void)node->transform().rotation();
        // Lowering a flag is the watcher's task. Both go down here so that a raised flag can only
        // come from this row's change.
        first.raised = second.raised = false;
        step.change();
        EXPECT_EQ(first.raised, step.raised) << step.what;
        EXPECT_EQ(second.raised, step.raised) << step.what;
    }
    node->transform().Unwatch(first);
    first.raised = second.raised = false;
    // By now this object is the node's parent, so moving it stales the node and must raise the
    // flag that is still watched.
    other->transform().SetLocalPosition(Vec3(0, 1, 0));
    EXPECT_FALSE(first.raised) << "unwatched";
    EXPECT_TRUE(second.raised) << "still watched after the other flag left";
}

}  // namespace
