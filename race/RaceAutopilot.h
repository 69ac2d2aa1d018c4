#pragma once
// Drives the player's car in headless races through its steering flags, as the HUD buttons
// would: when a car is ahead it holds a steering direction until it has moved a lane aside,
// choosing the side the way an opponent driver does; with the way clear it steers for the
// nearest pick-up ahead, as a player would.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace zk {

class RaceAutopilot : public engine::Component {
public:
    float lookAhead = 14.0f;    // forward sensing range
    float sideLook = 5.0f;      // side sensing range
    float pickUpLook = 40.0f;   // how far ahead pick-ups are sought
    float fireAfter = 1.0f;     // seconds a held power-up is kept before it is fired
    bool answerTutorial = true; // touches the copy of a tutorial step that holds the race

    RaceAutopilot() { nearby_.reserve(16); }
    int ExecutionOrder() const override { return -30; }
    void FixedUpdate() override;

    bool isSteering() const { return steering_; }

private:
    void AnswerTutorial();
    void ChooseTarget();
    // The lateral offset of the nearest pick-up ahead, or the car's own when there is none.
    float NearestPickUpOffset() const;

    int checkCount_ = 0;
    bool steering_ = false;
    float target_ = 0.0f;
    // Kept between looks for its room: the pick-ups ahead, asked every few steps.
    mutable std::vector<engine::Collider*> nearby_;
    float held_ = 0.0f;
};

}  // namespace zk
