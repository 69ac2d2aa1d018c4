/*
 * Puts a private level table in front of the race, so a test can pick its missions by level id
 * instead of depending on shipped targets. Setup runs the base race setup, selects the level mode,
 * then loads the extended table; a derived fixture opens its race only after that. During a test,
 * counters are changed through the session and the board reacts, while the lookup helpers read the
 * result from the panel under the HUD.
 */
#pragma once
// The real race scene (level 1) with three extra rows in the level table, so every mission type
// can be raced with a chosen target:
//   91: Coin 50, Crash 3, Ranking 2
//   92: LimitTime 85, Item 2, BeHitByItem 3
//   93: SpeedUp 2, CrashCar 2, first place
//   94: three missions but only two targets
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/UILabel.h"
#include "meta/MissionBoard.h"
#include "player/PlayerData.h"
#include "tables/LevelData.h"
#include "tests/race/GameSceneFixture.h"
#include "tests/support/TempDir.h"
#include "ui/UIBoxBase.h"

namespace meta_test {

class MissionRace : public race_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        zk::PlayerData::Instance().SetGameMode("Level");
        LoadLevelTableWithTestRows();
    }

    // Row 1 of the shipped table with other ids and missions.
    void LoadLevelTableWithTestRows() {
        const std::filesystem::path shipped = std::filesystem::path(ZK_SOURCE_ASSETS) / "Data" / "LevelData.csv";
        std::ifstream in(shipped);
        std::string header, first, all, line;
        std::getline(in, header);
        std::getline(in, first);
        // The first data row is kept apart as the pattern for the added rows, but is also copied,
        // so level 1 stays in the table.
        all = header + "\n" + first + "\n";
        while (std::getline(in, line)) all += line + "\n";
        // Columns 11 and 12 are MissionIdList and MissionNumList.
        auto row = [&first](int id, const std::string& ids, const std::string& nums) {
            // A plain split on commas: the pattern row must hold no quoted comma and at most 64
            // cells.
            std::string cells[64];
            int n = 0;
            std::string cell;
            // The added comma closes the last cell, which would otherwise never be stored.
            for (char c : first + ",") {
                if (c == ',') cells[n++] = cell, cell.clear();
                else cell += c;
            }
            // Indexes count from zero, so columns 11 and 12 are cells 10 and 11.
            cells[0] = std::to_string(id), cells[10] = ids, cells[11] = nums;
            std::string out;
            for (int i = 0; i < n; ++i) out += (i ? "," : "") + cells[i];
            return out + "\n";
        };
        all += row(91, "3|4|2", "50|3|2") + row(92, "1|5|6", "85|2|3") + row(93, "7|8|9", "2|2|1") +
               row(94, "3|4|2", "50|3");
        std::filesystem::create_directories(tables_.Path() / "Data");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the table is read.
        std::ofstream(tables_.Path() / "Data" / "LevelData.csv") << all;
        engine::Resources::SetRoot(tables_.Path());
        // The table has to be loaded while the root points at the temporary folder. The root is
        // put back before the assertion, because a failed ASSERT returns at once and would leave
        // it there.
        const bool loaded = zk::LevelData::TryInstance() != nullptr;
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
        ASSERT_TRUE(loaded);
        // Row 91 exists only in the written table, so this also shows that the test rows were the
        // ones loaded.
        ASSERT_EQ(zk::LevelData::Instance().GetMissionNumList(91), (std::vector<int>{50, 3, 2}));
    }

    zk::MissionBoard& Board() { return *zk::MissionBoard::Instance(); }
    // A fresh race's counters and outcome, then the level's missions.
    void StartMissions(int level) {
        // Everything is cleared before InitMission, so new rows start from zero: level 91 opens
        // with its coin row at 0/50.
        Session().SetcurCoin(0);
        Session().SetcrashCount(0);
        Session().SetcrashCarCount(0);
        Session().SetbeHitCount(0);
        Session().SetitemUseCount(0);
        Session().SetspeeedUpCount(0);
        Director().finalRank = 0;
        Session().StarCount = 0;
        Session().completeMissionIds.clear();
        Board().InitMission(level);
    }
    bool Counted(int missionId) {
        const auto& ids = Session().completeMissionIds;
        return std::find(ids.begin(), ids.end(), missionId) != ids.end();
    }

    // The box is dereferenced unchecked, so the race HUD must exist before any panel helper is
    // called.
    engine::GameObject& Hud() { return *UI().GetBox(zk::UISceneModuleType::GamePlayerUI)->gameObject(); }
    engine::GameObject* PanelNode(const std::string& path) { return Hud().FindChild("MissionPanel/" + path); }
    // A missing node or label comes back as text naming the path, so a comparison fails readably
    // instead of crashing.
    std::string LabelText(const std::string& path) {
        engine::GameObject* node = PanelNode(path);
        engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->GetText() : "<no label at " + path + ">";
    }

    zk::test::TempDir tables_;
};

}  // namespace meta_test
