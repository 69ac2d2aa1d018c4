#pragma once
// A whole session played with keys alone: the menu, level selection, the first race with its
// tutorial steps, the results and back. The back key differs between a keyboard and a gamepad.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITouch.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "race_screens/GameEndingScoreControllor.h"
#include "tests/harness/Harness.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIManager.h"

namespace zk::test {

struct KeySet {
    const char* name;
    engine::Key back;       // closes the level panel on the way in
    engine::Key lastBack;   // closes it on the way home
    bool padInRace = false; // a pad's east button in the race fires, it does not pause
};

inline std::string FocusedPath() {
    const engine::UIButton* b = PublicSceneObject::Instance().focusPoint.curFocusItem();
    return b ? b->transform().Path() : "";
}

inline bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Walks the focus with the arrows until it rests on the button at path; false if no arrow reaches it.
inline bool FocusOn(Harness& game, const std::string& path) {
    for (engine::Key key : {engine::Key::Right, engine::Key::Down, engine::Key::Left, engine::Key::Up})
        for (int i = 0; i < 30; ++i) {
            if (EndsWith(FocusedPath(), path)) return true;
            game.PressKey(key);
        }
    return EndsWith(FocusedPath(), path);
}

inline bool Paused() { return GameData::Instance() && GameData::Instance()->IsPause(); }

inline void PlayTheFirstLevelWithKeys(const KeySet& keys) {
    SCOPED_TRACE(keys.name);
    using M = UISceneModuleType;
    HarnessOptions newPlayer;
    newPlayer.racedBefore = false;
    Harness game(newPlayer);
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    game.RunFrames(15);

    // A new player's menu points at the level button with the tutorial's copy, the one button
    // the keys can reach.
    ASSERT_TRUE(UIGuideControllor::StepShows(UIGuideType::MainInterfaceStartGameGuide));
    game.RunFrames(6);
    EXPECT_TRUE(EndsWith(FocusedPath(), "goMainInterfaceStartGameGuideBtn")) << FocusedPath();
    game.PressKey(keys.back);
    EXPECT_TRUE(UIGuideControllor::StepShows(UIGuideType::MainInterfaceStartGameGuide)) << "the tutorial takes no back key";
    game.PressKey(engine::Key::Enter);
    // On the first levels the map opens the level's panel by itself.
    ASSERT_TRUE(game.RunUntil([&] { return game.CurrentModule() == M::LevelInfo; }, 120));
    game.RunFrames(20);
    // Back closes the panel, and the map's play button opens it again.
    game.PressKey(keys.back);
    ASSERT_TRUE(game.RunUntil([&] { return game.CurrentModule() == M::LevelSelect; }, 60));
    game.RunFrames(15);
    ASSERT_TRUE(FocusOn(game, "LevelSelect/Buttons/LevelInfo")) << FocusedPath();
    game.PressKey(engine::Key::Enter);
    ASSERT_TRUE(game.RunUntil([&] { return game.CurrentModule() == M::LevelInfo; }, 60));
    game.RunFrames(20);
    ASSERT_TRUE(FocusOn(game, "LevelInfo/Buttons/ToRace")) << FocusedPath();
    game.PressKey(engine::Key::Enter);
    ASSERT_TRUE(game.RunUntil([] { return GameController::Instance() && GameController::Instance()->isStarted(); }, 900));
    // The driving is the autopilot's; every screen and tutorial step below takes keys only.
    PlayerCarControl::Instance()->gameObject()->AddComponent<RaceAutopilot>()->answerTutorial = false;

    struct Step {
        UIGuideType step;
        engine::Key key;
    };
    for (auto [step, key] : {Step{UIGuideType::GamePlayerUILeftGuide, engine::Key::Left},
                             Step{UIGuideType::GamePlayerUIRightGuide, engine::Key::Right},
                             Step{UIGuideType::GamePlayerUIUseCurPropGuide, engine::Key::Up}}) {
        SCOPED_TRACE(UIGuideTypeName(step));
        ASSERT_TRUE(game.RunUntil([step] { return UIGuideControllor::StepShows(step); }, 30 * 60));
        EXPECT_TRUE(Paused());
        game.RunFrames(6);  // the guide's layer settles and its copy takes the focus
        EXPECT_TRUE(EndsWith(FocusedPath(), std::string(UIGuideControllor::Instance()->StepButton(step)->gameObject()->name())))
            << FocusedPath();
        game.PressKey(key);
        EXPECT_FALSE(UIGuideControllor::StepShows(step));
        EXPECT_FALSE(Paused());
    }
    if (keys.padInRace) {
        // In a race the east button fires the held power-up; it never opens the pause box.
        game.PressKey(engine::Key::PadEast);
        game.RunFrames(3);
        EXPECT_NE(game.CurrentModule(), M::GamePause);
    }

    ASSERT_TRUE(game.RunUntil([] { return Harness::RaceOpen(M::GameEndingScore); }, 60 * 30 * 15));
    ASSERT_TRUE(GameData::Instance()->IsWin) << "the autopilot should win level 1 with this seed";
    ASSERT_TRUE(game.RunUntil([] { return UIGuideControllor::StepShows(UIGuideType::GameEndingScoreNextGuide); }, 10 * 30));
    EXPECT_TRUE(PlayerData::Instance().GetUIGuideState(UIGuideType::GameEndingScoreNextGuide));
    game.RunFrames(6);
    game.PressKey(keys.back);  // the tutorial takes no back key
    EXPECT_TRUE(UIGuideControllor::StepShows(UIGuideType::GameEndingScoreNextGuide));
    game.PressKey(engine::Key::Enter);
    EXPECT_FALSE(PlayerData::Instance().GetUIGuideState(UIGuideType::GameEndingScoreNextGuide));
    ASSERT_TRUE(game.RunUntil([] { return UIManager::Instance() && UIManager::Instance()->IsOpen(M::LevelInfo); }, 900));
    EXPECT_EQ(PlayerData::Instance().GetCurrentChallengeLevel(), 2);
    // The second level's panel points at its start button; the keys start the race from the copy.
    ASSERT_TRUE(game.RunUntil([] { return UIGuideControllor::StepShows(UIGuideType::LevelInfoGuide); }, 60));
    game.RunFrames(20);
    game.PressKey(keys.lastBack);
    EXPECT_TRUE(UIGuideControllor::StepShows(UIGuideType::LevelInfoGuide));
    EXPECT_TRUE(EndsWith(FocusedPath(), "goLevelInfoGuideBtn")) << FocusedPath();
    game.PressKey(engine::Key::Enter);
    ASSERT_TRUE(game.RunUntil([] { return GameController::Instance() && GameController::Instance()->isStarted(); }, 900));
    // Home from the race through the pause box.
    game.PressKey(keys.padInRace ? engine::Key::PadBack : keys.lastBack);
    ASSERT_TRUE(game.RunUntil([&] { return game.CurrentModule() == M::GamePause; }, 60));
    game.RunFrames(15);
    ASSERT_TRUE(FocusOn(game, "GamePause/Buttons/ToMenu")) << FocusedPath();
    game.PressKey(engine::Key::Enter);
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 900));
    EXPECT_EQ(PlayerData::Instance().GetCurrentChallengeLevel(), 2);
}

}  // namespace zk::test
