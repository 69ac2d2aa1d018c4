/*
 * Checks how the item tables turn text into values and how they answer when the text is wrong. The
 * parsing tests pass strings straight to the parsers, which return an empty result on failure. The
 * table tests write a small table first, then take Instance() and look rows up by id; a bad cell
 * spoils the lookup that needs it, with a line in the log, and leaves the other rows usable.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tables/ItemGroupData.h"
#include "tables/ItemOtherInfo.h"
#include "tables/MissionData.h"
#include "tables/PropConfigData.h"
#include "tables/RewardData.h"
#include "tests/tables/TableFixture.h"

namespace {

using ItemTables = zk::test::TableFixture;

// The constructor takes w first, while the table text puts it last: "0* 0* 0* 1" is this same
// rotation.
const engine::Quat kIdentity(1, 0, 0, 0);

// An entry is name^position^rotation^scale, with the numbers split by * and spaces allowed after
// it. Empty rotation and scale fields mean no turn and a scale of 1, not zeros. pathZ stays 0
// although the position has z = 12.
TEST(ItemGroupContent, FourFieldEntryWithEmptyRotationAndScale) {
    std::string error;
    auto list = zk::ItemGroupData::ParseContent("Coin^0* 0* 12^^", &error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->size(), 1u);
    const zk::ItemContentStru& item = (*list)[0];
    EXPECT_EQ(item.prefabName, "Coin");
    EXPECT_EQ(item.pos, engine::Vec3(0, 0, 12));
    EXPECT_EQ(item.rotate, kIdentity);
    EXPECT_EQ(item.scale, engine::Vec3(1));
    EXPECT_EQ(item.otherInfo, "");
    EXPECT_EQ(item.pathZ, 0.0f);
}

TEST(ItemGroupContent, RotationAndScaleForms) {
    struct Case { const char* content; engine::Quat rotate; engine::Vec3 scale; };
    // The third case shows the order of the numbers: 0*0.7071*0*0.7071 is x, y, z, w and becomes
    // Quat(0.7071, 0, 0.7071, 0). The last one has no scale field at all, which gives the same
    // default as an empty one.
    for (auto [content, rotate, scale] :
         {Case{"A^1*0*2^0.0* 0.0* 0.0* 1.0^1.0* 1.0* 1.0", kIdentity, engine::Vec3(1)},
          Case{"A^1*0*2^0* 0* 0* 1", kIdentity, engine::Vec3(1)},
          Case{"A^1*0*2^0*0.7071*0*0.7071^2*1*3", engine::Quat(0.7071f, 0, 0.7071f, 0), engine::Vec3(2, 1, 3)},
          Case{"A^1*0*2^", kIdentity, engine::Vec3(1)}}) {
        std::string error;
        auto list = zk::ItemGroupData::ParseContent(content, &error);
        ASSERT_TRUE(list) << content << ": " << error;
        EXPECT_EQ((*list)[0].rotate, rotate) << content;
        EXPECT_EQ((*list)[0].scale, scale) << content;
    }
}

TEST(ItemGroupContent, ExtraFieldOnlyFromTheFifthField) {
    // The first entry has two empty fields before 7&16, which makes it the fifth. The second ends
    // at its scale, so its extra text is empty.
    auto list = zk::ItemGroupData::ParseContent("RandomProp^0*0*5^^^7&16|Coin^1*0*9^^1.0* 1.0* 1.0", nullptr);
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[0].otherInfo, "7&16");
    EXPECT_EQ((*list)[1].otherInfo, "");
    EXPECT_EQ(zk::ItemGroupData::GetGroupLen(*list), 9.0f);
}

// The length is the z of the last entry: 30 followed by 12 gives 12, so the order of entries in a
// group matters. An empty list gives 0.
TEST(ItemGroupContent, LengthIsTheLastEntryNotTheLargest) {
    auto list = zk::ItemGroupData::ParseContent("A^0*0*30^|B^0*0*12^", nullptr);
    ASSERT_TRUE(list);
    EXPECT_EQ(zk::ItemGroupData::GetGroupLen(*list), 12.0f);
    EXPECT_EQ(zk::ItemGroupData::GetGroupLen(std::vector<zk::ItemContentStru>{}), 0.0f);
}

TEST(ItemGroupContent, MalformedEntriesFailTheWholeGroup) {
    // In order: no rotation field, two position numbers, a letter for a number, three rotation
    // numbers, two scale numbers, an empty entry after the last bar, and a second entry with
    // nothing but a name. The last two start with a good entry, which is not returned either.
    for (const char* content : {"A^0*0*1", "A^0*0^", "A^0*x*1^", "A^0*0*1^0*0*1^", "A^0*0*1^^1*1",
                                "A^0*0*1^|", "A^0*0*1^|B"}) {
        std::string error;
        EXPECT_FALSE(zk::ItemGroupData::ParseContent(content, &error)) << content;
        EXPECT_FALSE(error.empty()) << content;
    }
}

TEST_F(ItemTables, GroupLookupLogsOneLineNamingTheGroup) {
    // Group 11 has a good first entry and a bad second one, and entries are counted from 1 in the
    // message.
    WriteTable("ItemGroupData", {"Id,Note,Content", "10,ok,Coin^0*0*4^|Coin^0*0*8^", "11,bad,Coin^0*0*4^|Coin^0*y*8^",
                                 "12,empty,"});
    const zk::ItemGroupData& table = zk::ItemGroupData::Instance();
    EXPECT_EQ(table.GetContentList(10).size(), 2u);
    EXPECT_EQ(table.GetGroupLen(10), 8.0f);
    EXPECT_EQ(table.GetContentList("10").size(), 2u);
    struct Case { int id; const char* line; };
    for (auto [id, line] : {Case{11, "group 11: entry 2"}, Case{12, "group 12: no content"},
                            Case{99, "key : 99 and Content is missing"}}) {
        engine::LogCapture log;
        EXPECT_TRUE(table.GetContentList(id).empty()) << id;
        EXPECT_EQ(table.GetGroupLen(id), 0.0f) << id;
        // GetContentList and GetGroupLen each log the failure, so two calls give two lines; the
        // total of 2 below rules out extra ones.
        EXPECT_EQ(log.Count(line), 2) << id << ": one line per lookup";
        EXPECT_EQ(log.Lines().size(), 2u) << id;
    }
}

// A component, so it can be put on an object, and a receiver, so ItemOtherInfo can find it there.
// The -1 values tell an untouched box from one that was given numbers.
struct FakeBox : engine::Component, zk::OtherInfoReceiver {
    void ApplyOtherInfo(int first, int second) override { itemId = first, propId = second; }
    std::pair<int, int> GetOtherInfo() const override { return {itemId, propId}; }
    int itemId = -1, propId = -1;
};

TEST(ItemOtherInfo, RandomBoxTakesItemAndFixedProp) {
    engine::Runtime runtime;
    engine::SceneManager::RegisterBuilder("Empty", [](engine::Scene&) {});
    ASSERT_TRUE(runtime.scenes().LoadScene("Empty"));
    engine::GameObject* box = engine::GameObject::Create("RandomProp");
    FakeBox* receiver = box->AddComponent<FakeBox>();
    zk::ItemOtherInfo::SetOtherInfoOfTrans(box, "7&16");
    EXPECT_EQ(receiver->itemId, 7);
    EXPECT_EQ(receiver->propId, 16);
    EXPECT_EQ(zk::ItemOtherInfo::CreateOtherInfo(box), "7&16");

    zk::ItemOtherInfo::SetOtherInfoOfTrans(box, "");
    EXPECT_EQ(receiver->propId, 16) << "an empty field is ignored";
    // Opened after the empty field was tried, so the one line counted belongs to "7", which lacks
    // its second number.
    engine::LogCapture log;
    zk::ItemOtherInfo::SetOtherInfoOfTrans(box, "7");
    EXPECT_EQ(receiver->propId, 16);
    EXPECT_EQ(log.Lines().size(), 1u);

    // The coin has no receiver: setting the text has no effect, and reading it back gives an empty
    // string.
    engine::GameObject* coin = engine::GameObject::Create("Coin");
    zk::ItemOtherInfo::SetOtherInfoOfTrans(coin, "7&16");
    EXPECT_EQ(zk::ItemOtherInfo::CreateOtherInfo(coin), "");
}

TEST(ItemOtherInfo, VectorTextRoundTrips) {
    EXPECT_EQ(zk::ItemOtherInfo::VectorToString({0, 1.5f, 30}), "0.0* 1.5* 30.0");
    EXPECT_EQ(zk::ItemOtherInfo::StringToVector("0.0* 1.5* 30.0"), engine::Vec3(0, 1.5f, 30));
    // The comparison is exact, so the text must carry enough digits for 0.1f to come back as the
    // same float.
    EXPECT_EQ(zk::ItemOtherInfo::StringToVector(zk::ItemOtherInfo::VectorToString({-2.25f, 0.1f, 7})),
              engine::Vec3(-2.25f, 0.1f, 7));
    EXPECT_EQ(zk::ItemOtherInfo::StringToVector("1*2"), std::nullopt);
    EXPECT_EQ(zk::ItemOtherInfo::Parse("3&x"), std::nullopt);
}

TEST_F(ItemTables, PropRowsByPropType) {
    // Rows are found by PropType or by plain number: SpeedUp reads row 11 and BananaPeel row 16.
    // Row 1001 ends in a comma, which keeps its empty icon cell in place.
    WriteTable("PropConfigData", {"Id,PropRate,NPCPropRate,SkillTime,VertigoTime,AddCoin,IconName",
                                  "11,0,0,3.5,1.2,0,speed_icon", "16,0.1,0.2,0,2,0,banana_icon", "1001,0,0,0,0,5,"});
    const zk::PropConfigData& table = zk::PropConfigData::Instance();
    EXPECT_EQ(table.GetSkillTime(zk::PropType::SpeedUp), 3.5f);
    EXPECT_EQ(table.GetVertigoTime(11), 1.2f);
    EXPECT_EQ(table.GetNPCPropRate(16), 0.2f);
    EXPECT_EQ(table.GetAddCoin(1001), 5);
    EXPECT_EQ(table.GetIconName(zk::PropType::BananaPeel), "banana_icon");
    EXPECT_EQ(zk::PropTypeName(16), "BananaPeel");
    EXPECT_EQ(zk::ParsePropType("FlyBmob"), zk::PropType::FlyBmob);
    EXPECT_EQ(zk::PropTypeName(26), "");
}

TEST_F(ItemTables, RewardItemTypesParseByExactName) {
    // Row 2 differs from row 1's item type by one small letter, and that is enough to give no
    // type. The log line names the row and the column, so the cell can be found.
    WriteTable("RewardData", {"Id,Name,ItemType,IconName", "1,Coins,Coin,coin_icon", "2,Bad,coin,x", "3,Eggs,ColorEgg,egg"});
    const zk::RewardData& table = zk::RewardData::Instance();
    EXPECT_EQ(table.GetItemType(1), zk::ItemType::Coin);
    EXPECT_EQ(table.GetItemType(3), zk::ItemType::ColorEgg);
    engine::LogCapture log;
    EXPECT_EQ(table.GetItemType(2), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("row 2, column ItemType"));
}

TEST_F(ItemTables, MissionTypesByName) {
    // Speed is not a mission type, so row 3 gives none and logs once. The empty ItemType cells
    // cause no line, as that count of one shows.
    WriteTable("MissionData", {"Id,MissionType,ItemType,Icon,Desc,GameDes", "1,Coin,,coin,Collect N coins,Coins",
                               "2,Ranking,,cup,Finish in top N,Rank", "3,Speed,,x,x,x"});
    const zk::MissionData& table = zk::MissionData::Instance();
    EXPECT_EQ(table.GetMissionType(1), zk::MissionType::Coin);
    EXPECT_EQ(table.GetMissionType(2), zk::MissionType::Ranking);
    EXPECT_EQ(table.GetDesc(1), "Collect N coins");
    engine::LogCapture log;
    EXPECT_EQ(table.GetMissionType(3), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(zk::MissionTypeName(zk::MissionType::CrashCar), "CrashCar");
}

}  // namespace
