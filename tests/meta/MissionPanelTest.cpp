// The star-mission panel as a player meets it in a level race: three rows beside the HUD with each
// mission's icon, words and count, kept up to date by the race, and a mark popping in when one is met.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/GameData.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "tables/MissionData.h"
#include "tests/meta/MissionFixture.h"

namespace {

using engine::GameObject;
using zk::MissionType;

// Opens the level race on the extended table and shows its HUD. The final assertion in setup stops
// a test before its body when the panel is absent, since the helpers below partly rely on its
// rows.
class Panel : public meta_test::MissionRace {
protected:
    void SetUp() override {
        // The table must be in place before the race opens, so this call comes first.
        MissionRace::SetUp();
        OpenRace();
        UI().ShowModule(zk::UISceneModuleType::GamePlayerUI);
        RunFrames(2);
        ASSERT_NE(PanelNode("Row0"), nullptr) << "no mission panel under the HUD";
    }
    std::string IconOf(int row) {
        GameObject* node = PanelNode("Row" + std::to_string(row) + "/Icon");
        auto* sprite = node ? node->GetComponent<engine::UISprite>() : nullptr;
        return sprite ? sprite->spriteName : "<no icon>";
    }
    // Dereferences the node directly: the row must exist, though it may be hidden.
    GameObject& Mark(int row) { return *PanelNode("Row" + std::to_string(row) + "/Complete"); }
};

TEST_F(Panel, TheHudShowsTheLevelsThreeMissionsWithTheirCounts) {
    // Level 1: finish third or better, use 2 power-ups, collect 55 coins.
    struct Row { const char* desc; const char* count; const char* icon; };
    // The ranking row follows the rank the HUD reads from the first frame.
    const std::string rank = std::to_string(zk::GameData::Instance()->rank()) + "/3";
    // The first count points into the string above, which therefore has to outlive this array.
    const Row rows[] = {{"Podium", rank.c_str(), "mission_rank"}, {"Power-ups", "0/2", "mission_item"}, {"Coins", "0/55", "mission_coin"}};
    for (int i = 0; i < 3; ++i) {
        const std::string row = "Row" + std::to_string(i);
        EXPECT_TRUE(PanelNode(row)->activeInHierarchy()) << row;
        EXPECT_EQ(LabelText(row + "/Desc"), rows[i].desc) << row;
        EXPECT_EQ(LabelText(row + "/Count"), rows[i].count) << row;
        EXPECT_EQ(IconOf(i), rows[i].icon) << row;
        EXPECT_FALSE(Mark(i).activeSelf()) << row;
        // Ties board order to screen order: mission i of the level is the one shown in row i.
        EXPECT_EQ(Board().missionList[static_cast<std::size_t>(i)].showTrans.Get(), PanelNode(row)) << row;
    }
    ASSERT_EQ(Board().tranMissionList.size(), 3u);
}

TEST_F(Panel, CountsFollowTheRace) {
    Session().SetcurCoin(12);
    Session().SetitemUseCount(1);
    // A rank counts downwards, so 4/3 is a miss and not a target exceeded. The other two counts
    // stay below their targets, and so no mark may show. The labels are read without running a
    // frame, which means the setters themselves must update them.
    Session().Setrank(4);
    EXPECT_EQ(LabelText("Row2/Count"), "12/55");
    EXPECT_EQ(LabelText("Row1/Count"), "1/2");
    EXPECT_EQ(LabelText("Row0/Count"), "4/3");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Mark(i).activeSelf()) << i;
}

TEST_F(Panel, AMetMissionsMarkPopsInLargeAndSettlesBackWithAnOvershoot) {
    StartMissions(91);  // Coin 50, Crash 3, Ranking 2
    EXPECT_EQ(LabelText("Row0/Count"), "0/50");
    Session().SetcurCoin(50);
    ASSERT_TRUE(Mark(0).activeSelf());
    // Read before any frame runs, so this is the starting size of the pop, twice the final one.
    EXPECT_FLOAT_EQ(Mark(0).transform().localScale().x, 2.0f);
    // Keeps the lowest scale seen in 40 frames. A plain ease from 2 to 1 would never go below 1;
    // an overshoot dips under it and then returns, which the two checks after the loop tell apart.
    float smallest = 2.0f;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        smallest = std::min(smallest, Mark(0).transform().localScale().x);
    }
    EXPECT_LT(smallest, 0.999f) << "an out-back ease passes below its end";
    EXPECT_NEAR(Mark(0).transform().localScale().x, 1.0f, 1e-4f);
    // Zero crashes already satisfies a limit of 3, yet the row stays unmarked, because a later
    // crash could still break it. Only the check at the finish settles it.
    EXPECT_FALSE(Mark(1).activeSelf());
    // The finish marks what it decides: no crash, but fourth place.
    Director().finalRank = 4;
    Board().CheckMission();
    EXPECT_TRUE(Mark(1).activeSelf());
    EXPECT_FALSE(Mark(2).activeSelf());
    // The finish also refreshes the rank row: place 4 against a target of 2 reads 4/2 and earns no
    // mark.
    EXPECT_EQ(LabelText("Row2/Count"), "4/2");
}

TEST_F(Panel, TheTimeRowShowsSecondsAndHundredthsLeft) {
    StartMissions(92);
    // Time left is 85 - 72.95 = 12.05 seconds, shown as 12:05. The hundredths need their leading
    // zero, or the label would read 12:5.
    Director().totalUseTime = 85.0f;
    Director().playerUseTime = 72.95f;
    Board().UpdateLimitTimeCheck();
    EXPECT_EQ(LabelText("Row0/Count"), "12:05");
    EXPECT_EQ(LabelText("Row0/Desc"), "Beat the clock");
    EXPECT_EQ(IconOf(0), "mission_time");
    // Time is still left at the finish, so the limit counts as met and the mark appears.
    Board().CheckMission();
    EXPECT_TRUE(Mark(0).activeSelf());
}

TEST_F(Panel, ALevelWithTwoMissionsHidesTheThirdRow) {
    // Level 94 lists three mission ids but two targets, and only the pairs that are complete get a
    // row.
    StartMissions(94);
    EXPECT_TRUE(PanelNode("Row1")->activeSelf());
    EXPECT_FALSE(PanelNode("Row2")->activeSelf());
    // Going back to a level with three missions in the same panel checks that the hidden row is
    // switched on again and refilled, not left as the shorter level set it.
    StartMissions(1);
    EXPECT_TRUE(PanelNode("Row2")->activeSelf());
    EXPECT_EQ(LabelText("Row2/Count"), "0/55");
    EXPECT_FALSE(Mark(2).activeSelf()) << "a new race starts unmarked";
}

// The left side of the HUD between the speed read-out and the steering button is the panel's.
TEST_F(Panel, EveryWidgetStaysInTheLeftRegionAndRowsDoNotOverlap) {
    // Left, bottom, right and top edges in UI units, with y growing upwards.
    const engine::UIRect region{-640, -130, -390, 160};
    std::vector<engine::UIRect> backs;
    for (int i = 0; i < 3; ++i) Mark(i).SetActive(true);  // the widest the panel gets
    for (engine::UIWidget* widget : Hud().FindChild("MissionPanel")->GetComponentsInChildren<engine::UIWidget>(true)) {
        const engine::UIRect r = widget->WorldRect();
        const std::string name = widget->gameObject()->name();
        EXPECT_GE(r.xMin, region.xMin) << name;
        EXPECT_LE(r.xMax, region.xMax) << name;
        EXPECT_GE(r.yMin, region.yMin) << name;
        EXPECT_LE(r.yMax, region.yMax) << name;
        if (name == "Back") backs.push_back(r);
    }
    ASSERT_EQ(backs.size(), 3u);
    // Row 0 is on top, so the upper edge of each later background may touch the lower edge of the
    // one before it but not pass it.
    for (std::size_t i = 1; i < backs.size(); ++i) EXPECT_LE(backs[i].yMax, backs[i - 1].yMin) << i;
}

TEST_F(Panel, LongestWordsFitTheirRow) {
    zk::MissionData& table = zk::MissionData::Instance();
    auto* desc = PanelNode("Row0/Desc")->GetComponent<engine::UILabel>();
    const float rowRight = PanelNode("Row0/Back")->GetComponent<engine::UIWidget>()->WorldRect().xMax;
    // Walks ids upwards from 1 and stops at the first one absent from the table, so ids have to be
    // consecutive for each text to be measured. Row 0's label stands in for all rows.
    for (int id = 1; table.HasProperty("GameDes", std::to_string(id)); ++id) {
        desc->SetText(table.GetGameDes(id));
        EXPECT_LE(desc->WorldRect().xMax, rowRight) << table.GetGameDes(id);
    }
}

TEST(MissionAssets, EveryMissionIconIsASpriteAndThePanelTemplateIsSound) {
    // This test uses no fixture, so it has to set the resource root itself before the table is
    // first asked for.
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    zk::MissionData& table = zk::MissionData::Instance();
    int rows = 0;
    for (int id = 1; table.HasProperty("Icon", std::to_string(id)); ++id, ++rows)
        EXPECT_TRUE(engine::Resources::Exists("Sprites/" + table.GetIcon(id))) << id << " " << table.GetIcon(id);
    // Without this an empty table would skip the loop and pass.
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(engine::Templates::Validate(zk::MissionBoard::kPanelTemplate).empty());
}

}  // namespace
