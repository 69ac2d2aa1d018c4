/*
 * Puts a tree of four objects through a list of flag and parent changes and, after each one,
 * compares the effective active state of all four with the expected row. The changes are applied
 * to the same tree one after another, so a row depends on every step before it and steps cannot be
 * reordered or removed alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace {

using engine::GameObject;

// The state is read after every change, so a value kept from before the change would show.
struct Tree {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    GameObject* other = GameObject::Create("Other");
    // Builds the chain root, mid, leaf and leaves other as a separate root.
    Tree() {
        mid->transform().SetParent(&root->transform());
        leaf->transform().SetParent(&mid->transform());
    }
    std::vector<bool> Read() const {
        return {root->activeInHierarchy(), mid->activeInHierarchy(), leaf->activeInHierarchy(),
                other->activeInHierarchy()};
    }
};

TEST(ActiveInHierarchy, FollowsEveryFlagAndParentChange) {
    struct Step {
        std::string what;
        std::function<void(Tree&)> change;
        std::vector<bool> expected;  // root, mid, leaf, other
    };
    // An object counts as active only if its own flag and those of all its ancestors are on. When
    // mid moves under other with its flag on, it still reads false, because other has been off
    // since the fifth row; switching other on then turns mid true without touching mid.
    const std::vector<Step> steps = {
        {"all active", [](Tree&) {}, {true, true, true, true}},
        {"root off", [](Tree& t) { t.root->SetActive(false); }, {false, false, false, true}},
        {"leaf moved under other", [](Tree& t) { t.leaf->transform().SetParent(&t.other->transform()); },
         {false, false, true, true}},
        {"other off", [](Tree& t) { t.other->SetActive(false); }, {false, false, false, false}},
        {"leaf back under mid", [](Tree& t) { t.leaf->transform().SetParent(&t.mid->transform()); },
         {false, false, false, false}},
        {"root on", [](Tree& t) { t.root->SetActive(true); }, {true, true, true, false}},
        {"mid off", [](Tree& t) { t.mid->SetActive(false); }, {true, false, false, false}},
        {"leaf made a root", [](Tree& t) { t.leaf->transform().SetParent(nullptr); }, {true, false, true, false}},
        {"mid under other, on", [](Tree& t) {
             t.mid->transform().SetParent(&t.other->transform());
             t.mid->SetActive(true);
         }, {true, false, true, false}},
        {"other on", [](Tree& t) { t.other->SetActive(true); }, {true, true, true, true}},
    };
    // The runtime comes first, since Tree creates its objects as it is constructed.
    engine::Runtime rt;
    Tree tree;
    for (const Step& step : steps) {
        step.change(tree);
        EXPECT_EQ(tree.Read(), step.expected) << step.what;
    }
}

}  // namespace
