/*
 * Damages one text in a copy of the game's assets and checks that the race built from it stops
 * with a dialog naming the problem, then returns to the menu. Each case starts the game on the
 * intact assets and switches to the copy before the race is entered, so the menu comes up first.
 * The saved record is compared before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/UILabel.h"
#include "tests/harness/Harness.h"
#include "tests/support/TempDir.h"

namespace {

// The race scene's dialog text while it is shown; "" otherwise.
std::string DialogText() {
    engine::GameObject* text = engine::GameObject::Find("UIRoot/ThirdCanvas/DialogBox/TextInfo");
    if (!text || !text->activeInHierarchy()) return "";
    const auto* label = text->GetComponent<engine::UILabel>();
    return label ? label->GetText() : "";
}

// A copy of the shipped assets with one text replaced in one file.
class BrokenAssets {
public:
    // Replaces the first match alone, and has to run before Use() so that the copy exists when the
    // game reads from it.
    bool Break(const std::string& file, const std::string& from, const std::string& to) {
        std::filesystem::copy(ZK_SOURCE_ASSETS, dir_.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path path = dir_.Path() / file;
        std::string text = engine::ReadWholeFile(path).value_or("");
        const size_t at = text.find(from);
        // An unreadable file gives an empty text and also ends here. Returning false stops the
        // case, which would otherwise race on undamaged assets.
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return true;
    }
    // The harness points the game at the shipped assets as it starts; the copy is used from then on.
    void Use() { engine::Resources::SetRoot(dir_.Path()); }
    ~BrokenAssets() { engine::Resources::ResetRoot(); }

private:
    zk::test::TempDir dir_;
};

TEST(RaceSetUpFail, ABrokenRaceSaysWhyAndTakesThePlayerBackToTheMenuWithTheRecordIntact) {
    struct Case { const char* file; const char* from; const char* to; const char* named; };
    const Case cases[] = {
        {"Data/GameLevelData.csv", "Rank,Env_Meadow,Road_Meadow,1", "Rank,Env_Meadow,Road_Meadow,99", "road 99"},
        {"Data/GameLevelData.csv", ",70,1,301|401,Rank,", ",70,0,301|401,Rank,", "lap count below 1"},
        {"Data/GameLevelData.csv", ",301|401,Rank,", ",301|401,Ranked,", "\"Ranked\""},
        {"UIScene/GamePlayerUI.json", "{", "{ broken", "GamePlayerUI"},
        {"Cars/PlayerCar.json", "{", "{ broken", "PlayerCar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Declared before the harness and so destroyed after it: the asset root is reset once the
        // game is gone.
        BrokenAssets assets;
        ASSERT_TRUE(assets.Break(c.file, c.from, c.to)) << "fixture text not found in " << c.file;
        zk::test::Harness game;
        assets.Use();
        ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
        EXPECT_EQ(game.TapIntoRace(), "");
        // Taken after the tap, so whatever entering the race saves is already part of the
        // baseline.
        const std::string record = game.SavedRecord();

        ASSERT_TRUE(game.RunUntil([] { return !DialogText().empty(); }, 600));
        EXPECT_NE(DialogText().find(c.named), std::string::npos) << DialogText();
        EXPECT_FALSE(zk::test::Harness::RaceShown());

        // Nothing is tapped after the dialog shows; the way back to the menu has to happen by
        // itself within 600 frames.
        ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 600));
        EXPECT_EQ(game.SceneName(), "UIScene");
        EXPECT_EQ(game.SavedRecord(), record);
    }
}

}  // namespace
