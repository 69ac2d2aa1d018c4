#pragma once
// A runtime with one UI camera and helpers to build widgets in a line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        root = engine::GameObject::Create("UIRoot");
        camera = root->AddComponent<engine::UICamera>();
    }

    engine::GameObject* Node(const std::string& name, engine::GameObject* parent = nullptr, engine::Vec2 at = {0, 0},
                             int layer = 0) {
        auto* o = engine::GameObject::Create(name);
        o->transform().SetParent(parent ? &parent->transform() : &root->transform(), false);
        o->transform().SetLocalPosition({at.x, at.y, 0});
        o->SetLayer(layer);
        return o;
    }
    engine::UISprite* Sprite(engine::GameObject* o, engine::Vec2 size, int order = 0) {
        auto* s = o->AddComponent<engine::UISprite>();
        s->spriteName = "panel";
        s->size = size;
        s->sortingOrder = order;
        return s;
    }
    // A button with a sprite and a collider of the same size.
    engine::UIButton* Button(const std::string& name, engine::Vec2 at, engine::Vec2 size, int order = 0,
                             int layer = 0, engine::GameObject* parent = nullptr) {
        auto* o = Node(name, parent, at, layer);
        Sprite(o, size, order);
        o->AddComponent<engine::UIBoxCollider>()->size = size;
        return o->AddComponent<engine::UIButton>();
    }
    // Feeds a touch in window pixels and runs one frame.
    void Touch(int id, engine::Vec2 screen, engine::TouchPhase phase) {
        runtime.input().AddTouch({id, screen, phase});
        runtime.Step(1.0f / 30.0f);
    }

    engine::Runtime runtime;
    engine::GameObject* root = nullptr;
    engine::UICamera* camera = nullptr;
};

}  // namespace uitest
