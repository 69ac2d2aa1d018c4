#pragma once
// Drives the player's car in headless races through its steering flags, as the HUD buttons
// would: when a car is ahead it holds a steering direction until it has moved a lane aside,
// choosing the side the way an opponent driver does.
#include "engine/core/Component.h"

namespace zk {

class RaceAutopilot : public engine::Component {
public:
    float lookAhead = 14.0f;    // forward sensing range
    float sideLook = 5.0f;      // side sensing range

    int ExecutionOrder() const override { return -30; }
    void FixedUpdate() override;

    bool isSteering() const { return steering_; }

private:
    void ChooseTarget();

    int checkCount_ = 0;
    bool steering_ = false;
    float target_ = 0.0f;
};

}  // namespace zk
