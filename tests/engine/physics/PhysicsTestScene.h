#pragma once
// A runtime with helpers to place boxes and a component that logs what it hears.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Listener : public engine::Component {
public:
    std::string id;
    std::function<void(engine::Collider&)> onEnter;
    void FixedUpdate() override { Calls().push_back(id + ".Fixed"); }
    void OnTriggerEnter(engine::Collider& other) override {
        Calls().push_back(id + ".Enter(" + other.name() + ")");
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override { Calls().push_back(id + ".Exit(" + other.name() + ")"); }
};

class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }

    // A box object named name at position with the given size, listened to under the same name.
    engine::BoxCollider* AddBox(const std::string& name, engine::Vec3 position, bool trigger = true,
                                engine::Vec3 size = engine::Vec3(1.0f), bool listen = true) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = trigger;
        box->size = size;
        if (listen) go->AddComponent<Listener>()->id = name;
        return box;
    }
    static Listener* ListenerOf(engine::Collider* c) { return c->gameObject()->GetComponent<Listener>(); }

    void FixedStep() { runtime.Step(engine::Runtime::kFixedDelta); }
    // Steps once and returns what was heard, the per-step FixedUpdate lines left out.
    std::vector<std::string> StepHeard() {
        Calls().clear();
        FixedStep();
        std::vector<std::string> heard;
        for (const auto& c : Calls())
            if (c.find(".Fixed") == std::string::npos) heard.push_back(c);
        return heard;
    }

    engine::Runtime runtime;
};

using Lines = std::vector<std::string>;

}  // namespace physics_test
