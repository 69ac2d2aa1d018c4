#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/app/AppOptions.h"
#include "engine/app/DesktopDriver.h"
#include "engine/core/Log.h"
#include "engine/render/MotionSmoothing.h"
#include "engine/ui/UITouch.h"
#include "boot/GameBoot.h"
#include "tests/harness/Harness.h"

namespace {

// The window's driver draws the race through the game's scene renderer and shuts down cleanly
// with the race's scenery still uploaded (it used to free the renderer before the scenery).
TEST(DesktopDriver, DrawsARaceAndClosesWithItsSceneryUploaded) {
    zk::test::Harness game;
    engine::AppOptions options;
    options.frames = 3;
    options.screenshot = (std::filesystem::path(ZK_BUILD_DIR) / "desktop_driver_race.png").string();
    auto desktop = std::make_unique<engine::DesktopDriver>(game.runtime(), options);
    std::string error;
    if (!desktop->Open(&error)) GTEST_SKIP() << "no GLES 3 window here: " << error;
    zk::GameBoot::AttachRenderer(*desktop);

    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
    ASSERT_EQ(game.TapIntoRace(), "");
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::RaceShown, 600));
    game.RunFrames(30);

    EXPECT_EQ(desktop->Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(options.screenshot));
    // The window's frames smooth what the fixed steps move.
    EXPECT_NE(game.runtime().FindService<engine::MotionSmoothing>(), nullptr);
    desktop.reset();
    SUCCEED() << "closed without touching freed GPU state";
}

// A picture that cannot be written fails the run with one line, not a second try at exit.
TEST(DesktopDriver, AnUnwritableScreenshotFailsTheRunWithOneLine) {
    zk::test::Harness game;
    engine::AppOptions options;
    options.frames = 2;
    options.screenshot = (std::filesystem::path(ZK_BUILD_DIR) / "no-such-folder" / "shot.png").string();
    auto desktop = std::make_unique<engine::DesktopDriver>(game.runtime(), options);
    std::string error;
    if (!desktop->Open(&error)) GTEST_SKIP() << "no GLES 3 window here: " << error;
    zk::GameBoot::AttachRenderer(*desktop);

    engine::LogCapture log;
    EXPECT_EQ(desktop->Run(), 1);
    EXPECT_EQ(log.Count("screenshot " + options.screenshot + " not written"), 1);
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

// A minimised window is the game in the background: it is told, then nothing moves until the
// window is back, and the time away does not count. Desktops differ in what they send on the way
// back; any sign that the window is on screen again ends the hold.
TEST(DesktopDriver, AMinimisedWindowHoldsTheGameUntilItIsBack) {
    auto push = [](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    using Clock = std::chrono::steady_clock;
    for (const Uint8 comeBack : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_EXPOSED}) {
        SCOPED_TRACE(static_cast<int>(comeBack));
        zk::test::Harness game;
        engine::AppOptions options;  // real time, as a player runs it
        auto desktop = std::make_unique<engine::DesktopDriver>(game.runtime(), options);
        std::string error;
        if (!desktop->Open(&error)) GTEST_SKIP() << "no GLES 3 window here: " << error;
        zk::GameBoot::AttachRenderer(*desktop);
        ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));

        Clock::duration back{};
        push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
        std::thread player([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const Clock::time_point restored = Clock::now();
            push(SDL_WINDOWEVENT, comeBack);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            push(SDL_QUIT);
            back = Clock::now() - restored;
        });
        const double before = game.runtime().timeSinceStart();
        const std::int64_t framesBefore = game.runtime().frameCount();
        desktop->Run();
        player.join();

        // One frame tells the game it went away; the frames after the window came back play on.
        const double played = game.runtime().timeSinceStart() - before;
        // Slack for the frame under way when the window closes (a slow one under a sanitizer).
        EXPECT_LT(played, std::chrono::duration<double>(back).count() + 0.25) << "the half second away counted";
        EXPECT_GT(game.runtime().frameCount() - framesBefore, 3) << "the game came back";
    }
}

}  // namespace
