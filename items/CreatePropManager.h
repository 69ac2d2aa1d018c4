#pragma once
// Streams the track items of a race: walks the level's (or the endless mode's) list of item
// groups, lays the groups end to end along the track ahead of the player's car, spawns their
// objects from the item pool as the car comes within reach and gives them back once it has passed.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "tables/ItemContentStru.h"

namespace engine {
class ComponentRegistry;
class Pool;
}  // namespace engine

namespace zk {

class CarMove;
class ItemPrefabsCollection;

// An item out on the road: what taking it back needs, small so that the list stays cheap to close
// up when items in its middle go.
struct PlacedItem {
    std::string_view prefabName;                  // the group's name for its template
    float pathZ = 0.0f;                           // absolute distance along the track
    engine::Handle<engine::GameObject> selfTrans; // the spawned object
    engine::Handle<CarMove> car;                  // a traffic car's movement, found at spawn
    bool isCar = false;
};

class CreatePropManager : public engine::SingleInstance<CreatePropManager> {
public:
    enum class State { Run = 0, TestList = 1, TestLevel = 2, TestWujing = 3 };

    static constexpr const char* kPoolName = "ItemPool";
    // Distances from the player's car along the track.
    static constexpr float kLayOutAhead = 1000.0f;
    static constexpr float kSpawnAhead = 900.0f;
    static constexpr float kInsertAhead = 100.0f;
    static constexpr float kRecycleBehind = 200.0f;
    static constexpr float kInsertGap = 200.0f;
    static constexpr int kSpawnsPerPass = 11;
    static constexpr int kFramesPerPass = 6;
    // Item objects sit on this layer; they never touch each other.
    static constexpr int kItemLayer = 9;
    // How many groups of the list are looked through to size the pools before the race.
    static constexpr int kPrewarmGroups = 24;
    // Group nodes made with the pools: more than the road holds at once.
    static constexpr std::size_t kSpareGroupNodes = 16;

    State runState = State::Run;
    int curLevel = 1;
    bool isWuJingModel = false;
    std::vector<std::string> itemGroupIDList;
    int idListIndex = 0;
    int insertId = 5000;
    std::vector<ItemContentStru> itemContentList;
    int itemContentListIndex = 0;
    std::vector<PlacedItem> usingItemContentList;
    // Oldest first; a few at a time, so taking the front off is cheap and keeps the memory.
    std::vector<engine::Handle<engine::GameObject>> groupList;
    engine::Handle<engine::GameObject> playerTrans;
    int updateCheckCount = 0;
    float propGroupTotalLen = 0.0f;
    engine::Handle<CarMove> playerCarMove;
    float preInsertGroupLen = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One pass on one frame in six: lay out, spawn, recycle items, recycle a group.
    void UpdateCheckItem();
    // Lays the boost group out just ahead of the player, at most once per 200 track units.
    void InsertGruop();

    // The steps of a pass, public so a test can drive them one at a time.
    void CreateGroup();
    void AddToItemContentListByID(const std::string& id);
    void CreateItem();
    void RecycleItem();
    void RecycleGroup();

    // Takes the player's car and the group list; Start does this once the scene is there.
    bool Bind();

    static void Register(engine::ComponentRegistry& r);

private:
    float PlayerLen() const;
    engine::GameObject* MakeGroupNode(const std::string& id, std::size_t items);
    // The parsed group, parsed once per race (a malformed group logs once and stays empty).
    const std::vector<ItemContentStru>& Content(const std::string& id);
    // The one kept copy of a template name, which the items on the road point at.
    std::string_view PrefabName(const std::string& name);
    void Despawn(engine::GameObject* object);
    // Builds ahead, before the race, as many of each item as the road will hold at once, so no
    // template is built while the player drives.
    void PrewarmPools();

    engine::Pool* itemPool_ = nullptr;
    engine::Handle<ItemPrefabsCollection> prefabs_;
    std::map<std::string, std::vector<ItemContentStru>, std::less<>> contents_;
    std::set<std::string, std::less<>> prefabNames_;
    // Group nodes taken back are kept for the next groups instead of being made again.
    std::vector<engine::Handle<engine::GameObject>> spareGroups_;
    // "group/item" of the items that could not be built, logged once each.
    std::set<std::string, std::less<>> unbuilt_;
    bool bound_ = false;
    bool emptyListLogged_ = false;
};

}  // namespace zk
