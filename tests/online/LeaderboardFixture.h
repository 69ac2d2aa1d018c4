#pragma once
// The game's web client in a clean world with a running frame loop, consent given and the server
// set; RunUntil steps frames (with a wall-time cap, so a fault fails rather than hangs).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/storage/Settings.h"
#include "online/AndroidPackage.h"
#include "online/ConsentGate.h"
#include "online/ServerSetting.h"
#include "tests/support/game/CleanWorld.h"

namespace zk::test {

class LeaderboardFixture : public ::testing::Test {
protected:
    LeaderboardFixture() { ConsentGate::SetAllowed(true); }
    ~LeaderboardFixture() override {
        ServerSetting::SetCommandLine("");
        ConsentGate::SetAllowed(false);
    }

    bool RunUntil(const std::function<bool()>& done, int maxSeconds = 10) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            runtime.Step(1.0f / 30.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames for a while, so that anything still to arrive has arrived.
    void RunFor(int millis) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        while (std::chrono::steady_clock::now() < until) {
            runtime.Step(1.0f / 30.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    engine::Settings& Stored() { return engine::Settings::Instance(); }
    AndroidPackage& Client() { return AndroidPackage::Instance(); }

    CleanWorld world;
    engine::Runtime runtime;
};

// Records a failure callback's arguments.
struct Failure {
    int calls = 0;
    std::string code, message;
    AndroidPackage::FailedCallback Callback() {
        return [this](const std::string& c, const std::string& m) { ++calls, code = c, message = m; };
    }
};

}  // namespace zk::test
