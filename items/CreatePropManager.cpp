/*
 * Keeps the road around the player's car stocked with items while a race runs. Bind finds the car,
 * the pool and the list of groups and has the pools filled; after that, one Update in six runs a
 * pass that lays out a group, spawns items, takes items back and retires a group, in that order.
 * Laid-out entries wait in itemContentList, where itemContentListIndex parts the handled ones from
 * the waiting ones, and spawned objects are tracked apart in usingItemContentList.
 * propGroupTotalLen is the distance at which the next group of the list begins. Group nodes move
 * between groupList and spareGroups_, so a retired node serves a later group.
 */
#include "items/CreatePropManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "items/ItemPrefabsCollection.h"
#include "items/weapons/WeaponNames.h"
#include "player/RaceSelection.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/ItemBase.h"
#include "race/NormalCarItem.h"
#include "race/PlayerCarControl.h"
#include "race/RoadPathManager.h"
#include "tables/GameLevelData.h"
#include "tables/ItemGroupData.h"
#include "tables/ItemOtherInfo.h"
#include "tables/WuJingConfigData.h"

namespace zk {

void CreatePropManager::Awake() {
    // The layer rules belong to the current runtime's physics; without a runtime there is nothing
    // to set.
    if (!engine::Runtime::HasCurrent()) return;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
    physics.SetLayerCollision(kItemLayer, kItemLayer, false);
    physics.SetLayerCollision(kWeaponLayer, kItemLayer, false);
    physics.SetLayerCollision(kWeaponLayer, kWeaponLayer, false);
}

void CreatePropManager::OnDestroy() { LeaveInstance(); }

void CreatePropManager::Start() { Bind(); }

// Start calls this first, and Update calls it again each frame until a car is found. Once bound,
// further calls change nothing, so the group list isn't replaced in the middle of a race.
bool CreatePropManager::Bind() {
    if (bound_) return true;
    // A car given beforehand (a scene built by hand) is kept; otherwise the player's car.
    CarMove* car = playerCarMove.Get();
    if (PlayerCarControl* player = PlayerCarControl::Instance(); !car && player) {
        car = player->carMove.Get();
        if (!car) car = player->GetComponent<CarMove>();
    }
    // Nothing has been stored yet, so the next try starts from the same state.
    if (!car) return false;
    playerCarMove = engine::Handle<CarMove>(car);
    playerTrans = engine::Handle<engine::GameObject>(car->gameObject());
    itemPool_ = &engine::Pools().Get(kPoolName);
    prefabs_ = engine::Handle<ItemPrefabsCollection>(ItemPrefabsCollection::Instance());

    const RaceSelection selection = RaceSelection::Current();
    // TestWujing is endless whatever the selection says, Run only if the selection asks for it,
    // and the other two states never are.
    const bool endless = runState == State::TestWujing || (runState == State::Run && selection.endless);
    // Only a normal Run takes its level from the selection; TestLevel keeps the curLevel it was
    // given, and TestList below keeps its own itemGroupIDList.
    if (runState == State::Run && !endless) curLevel = selection.level;
    if (runState != State::TestList)
        itemGroupIDList = endless ? WuJingConfigData::Instance().GetIDList() : GameLevelData::Instance().GetGroupIDList(curLevel);
    isWuJingModel = endless;
    bound_ = true;
    // Needs the pool, the prefabs and the group list set above, and returns early if one of them
    // is missing.
    PrewarmPools();
    return true;
}

void CreatePropManager::PrewarmPools() {
    ItemPrefabsCollection* prefabs = prefabs_.Get();
    if (!itemPool_ || !prefabs || itemGroupIDList.empty()) return;
    // The groups in the order the race will lay them, as distances along the track.
    struct Placed {
        float z;
        // Points into the parsed groups in contents_. A map doesn't move its elements when others
        // are added, so the pointer holds while later groups are parsed.
        const std::string* name;
    };
    std::vector<Placed> placed;
    const int count = static_cast<int>(itemGroupIDList.size());
    float total = 0.0f;
    for (int i = 0; i < kPrewarmGroups; ++i) {
        // Follows the order CreateGroup uses: the whole list once, then again without its first
        // group. With 4 groups the indexes run 0, 1, 2, 3, 1, 2, 3, 1. With a single group the
        // formula gives 1, which the min below brings back to 0.
        const int index = i < count ? i : 1 + (i - 1) % std::max(1, count - 1);
        const auto& content = Content(itemGroupIDList[static_cast<std::size_t>(std::min(index, count - 1))]);
        for (const ItemContentStru& entry : content) placed.push_back({total + entry.pos.z, &entry.prefabName});
        total += ItemGroupData::GetGroupLen(content);
    }
    // The most of each template inside any stretch the road holds at once; traffic stays longer,
    // as it drives on ahead of the recycling.
    const float window = kSpawnAhead + kRecycleBehind;
    // A window of 1100 units (900 ahead, 200 behind) slides over the placed items: each new item
    // is counted in, and those more than 1100 behind it are counted out. For one template at 0,
    // 600 and 1200, the item at 0 has left when 1200 comes in, so the most is 2. The loop can't
    // run past the current item, which is never behind itself.
    std::map<std::string_view, int> inWindow, most;
    std::size_t back = 0;
    for (const Placed& p : placed) {
        ++inWindow[*p.name];
        while (placed[back].z < p.z - window) --inWindow[*placed[back++].name];
        int& m = most[*p.name];
        m = std::max(m, inWindow[*p.name]);
    }
    // The weapons every car may fire, so the first shot of a race builds nothing either.
    static constexpr std::pair<const char*, int> kWeapons[] = {
        {kMissileBehaviour, 4}, {kGreenTurtleShellBehaviour, 3}, {kRedTurtleShellBehaviour, 6},
        {kMineBehaviour, 3},    {kBananaPeelBehaviour, 4},       {kFlyBombBehaviour, 6},
        {kFireBallBehaviour, 3}, {kGlovesBehaviour, 3},          {kMushroomBehaviour, 3},
        {kLightingBehaviour, 3},
    };
    // Only the shortfall is built: with 4 wanted and 3 already free, one is added.
    for (const auto& [resource, n] : kWeapons)
        itemPool_->Prewarm(resource, std::max(0, n - itemPool_->FreeCount(resource)));
    for (const auto& [name, n] : most) {
        const std::string& resource = prefabs->ResourceOf(name);
        // A name without a template is passed over here; CreateItem logs it when its turn comes.
        if (resource.empty()) continue;
        const bool traffic = resource.starts_with("Cars/");
        // One more than the window needs, and twice the window's count for traffic: a count of 3
        // asks for 4 ordinary items or 7 cars.
        const int want = (traffic ? 2 : 1) * n + 1;
        itemPool_->Prewarm(resource, std::max(0, want - itemPool_->FreeCount(resource)));
    }
    // Group nodes and lists with room for the largest group, so laying groups out later in the
    // race makes none.
    std::size_t largest = 0;
    // Looks at the whole list, not just the groups walked above, so each group is parsed by now
    // and no parse is left for the race.
    for (const std::string& id : itemGroupIDList) largest = std::max(largest, Content(id).size());
    groupList.reserve(groupList.size() + kSpareGroupNodes);
    itemContentList.reserve(itemContentList.size() + kSpareGroupNodes * largest);
    usingItemContentList.reserve(usingItemContentList.size() + kSpareGroupNodes * largest);
    spareGroups_.reserve(spareGroups_.size() + kSpareGroupNodes);
    for (std::size_t i = 0; i < kSpareGroupNodes; ++i) {
        engine::GameObject* node = engine::GameObject::Create("ItemGroup");
        node->transform().SetParent(&transform(), false);
        node->transform().ReserveChildren(largest);
        spareGroups_.emplace_back(node);
    }
}

float CreatePropManager::PlayerLen() const {
    // Without a car the distance reads as 0, the start of the track.
    const CarMove* car = playerCarMove.Get();
    return car ? car->moveLen : 0.0f;
}

void CreatePropManager::Update() {
    if (!bound_ && !Bind()) return;
    // Nothing is laid out or taken back once the race is over.
    if (const GameController* controller = GameController::Instance(); controller && controller->isFinished()) return;
    UpdateCheckItem();
}

void CreatePropManager::UpdateCheckItem() {
    // The count runs 0 to 5 and the pass falls on 0, so the first call already does one.
    // RecycleGroup takes a node only once it has no children, so it follows RecycleItem.
    if (updateCheckCount == 0) {
        CreateGroup();
        CreateItem();
        RecycleItem();
        RecycleGroup();
    }
    updateCheckCount = (updateCheckCount + 1) % kFramesPerPass;
}

void CreatePropManager::CreateGroup() {
    // Lays at most one group per call, and none while the laid track reaches 1000 units past the
    // car: at 500, a total of 1600 is enough and 1400 is not. The very first group is laid without
    // this test.
    if (!groupList.empty() && propGroupTotalLen >= PlayerLen() + kLayOutAhead) return;
    const int count = static_cast<int>(itemGroupIDList.size());
    if (count == 0) {
        if (!emptyListLogged_)
            engine::Log::Error("CreatePropManager: " + std::string(isWuJingModel ? "the endless mode" : "level " + std::to_string(curLevel)) +
                               " has no item groups; the track stays empty");
        emptyListLogged_ = true;
        return;
    }
    // With 3 groups the index goes 0, 1, 2 and then back to 1.
    if (!isWuJingModel) {
        // The first group opens the race; the rest of the list repeats. A list of one repeats it.
        if (idListIndex >= count) idListIndex = count > 1 ? 1 : 0;
        const std::string& id = itemGroupIDList[static_cast<std::size_t>(idListIndex)];
        ++idListIndex;
        AddToItemContentListByID(id);
        return;
    }
    if (groupList.empty()) {
        idListIndex = 0;
    } else {
        // The same order as in a level: with 3 groups, 2 wraps to 0 and is moved on to 1. A single
        // group stays at 0.
        idListIndex = (idListIndex + 1) % count;
        if (idListIndex < 1 && count > 1) idListIndex = 1;
    }
    const std::string& id = itemGroupIDList[static_cast<std::size_t>(idListIndex)];
    engine::Log::Debug("wujin index " + std::to_string(idListIndex) + " id " + id);
    AddToItemContentListByID(id);
}

const std::vector<ItemContentStru>& CreatePropManager::Content(const std::string& id) {
    // An empty group is kept as well, so it isn't asked for again. The returned reference stays
    // valid while other groups are added, as map elements don't move.
    if (auto it = contents_.find(id); it != contents_.end()) return it->second;
    const auto& content = contents_.emplace(id, ItemGroupData::Instance().GetContentList(id)).first->second;
    // Named now, with the parse, so that spawning the group's items later keeps no new names.
    for (const ItemContentStru& entry : content) PrefabName(entry.prefabName);
    return content;
}

std::string_view CreatePropManager::PrefabName(const std::string& name) {
    // Set elements don't move either and nothing is taken out of this set, so the views handed out
    // last as long as the manager.
    auto it = prefabNames_.find(name);
    if (it == prefabNames_.end()) it = prefabNames_.insert(name).first;
    return *it;
}

engine::GameObject* CreatePropManager::MakeGroupNode(const std::string& id, std::size_t items) {
    engine::GameObject* node = nullptr;
    // Spare handles whose node has since been destroyed are thrown away until a live one turns up
    // or none are left.
    while (!spareGroups_.empty() && !node) {
        node = spareGroups_.back().Get();
        spareGroups_.pop_back();
    }
    if (node) {
        node->SetName(id);
        node->SetActive(true);
    } else {
        node = engine::GameObject::Create(id);
        node->transform().SetParent(&transform(), false);
    }
    // A reused node and a new one start from the same pose, at the manager's own origin.
    node->transform().SetLocalPosition(engine::Vec3(0.0f));
    node->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // Its items join one by one as the player nears them; room for all of them at once.
    node->transform().ReserveChildren(items);
    groupList.emplace_back(node);
    return node;
}

// Turns a group's own distances into distances along the track. With 300 laid so far, an entry at
// 40 goes to 340, and a group length of 120 makes the next group start at 420.
void CreatePropManager::AddToItemContentListByID(const std::string& id) {
    const std::vector<ItemContentStru>& content = Content(id);
    engine::GameObject* node = MakeGroupNode(id, content.size());
    for (const ItemContentStru& entry : content) {
        ItemContentStru& laid = itemContentList.emplace_back(entry);
        laid.parent = engine::Handle<engine::GameObject>(node);
        laid.pathZ = propGroupTotalLen + entry.pos.z;
    }
    propGroupTotalLen += ItemGroupData::GetGroupLen(content);
}

void CreatePropManager::CreateItem() {
    const float limit = PlayerLen() + kSpawnAhead;
    const RoadPathManager* road = RoadPathManager::Instance();
    ItemPrefabsCollection* prefabs = prefabs_.Get();
    int spawned = 0;
    while (itemContentListIndex < static_cast<int>(itemContentList.size())) {
        ItemContentStru& entry = itemContentList[static_cast<std::size_t>(itemContentListIndex)];
        engine::GameObject* group = entry.parent.Get();
        // The node is gone or was cleared by RecycleGroup, so the entry is passed over and never
        // spawned.
        if (!group) {
            ++itemContentListIndex;
            continue;
        }
        // The first entry out of reach ends the pass, and those behind it wait for it even if they
        // are nearer.
        if (entry.pathZ > limit) break;
        // Moved on before the spawn, so an entry that can't be built isn't tried again on the next
        // pass.
        ++itemContentListIndex;
        const std::string& resource = prefabs ? prefabs->ResourceOf(entry.prefabName) : entry.prefabName;
        engine::GameObject* object = resource.empty() || !itemPool_ ? nullptr : itemPool_->Spawn(resource, group);
        if (!object) {
            // A group places one item many times; one line says it.
            if (unbuilt_.insert(group->name() + "/" + std::string(entry.prefabName)).second)
                engine::Log::Error("CreatePropManager: group " + group->name() + " names \"" + entry.prefabName +
                                   "\", which is no item template");
            continue;
        }
        if (road) {
            const engine::Vec3 at = road->GetPointByLen(entry.pathZ, entry.pos.x);
            // A second point one unit further along gives the direction to face. If the two points
            // coincide, normalizing would divide by zero, so the object keeps the rotation it has.
            const engine::Vec3 ahead = road->GetPointByLen(entry.pathZ + 1.0f, entry.pos.x);
            object->transform().SetPosition(at);
            if (glm::length(ahead - at) > 1e-5f) object->transform().SetRotation(engine::LookRotation(glm::normalize(ahead - at)));
        }
        ItemOtherInfo::SetOtherInfoOfTrans(object, entry.otherInfo);
        if (ItemBase* item = object->GetComponent<ItemBase>()) item->Init();
        engine::Handle<CarMove> carMove;
        if (auto* car = object->GetComponent<NormalCarItem>()) {
            car->InitNormalCarPos(entry.pathZ, entry.pos.x);
            entry.isCar = true;
            carMove = car->carMove;
        }
        entry.selfTrans = engine::Handle<engine::GameObject>(object);
        // The name comes from prefabNames_ and not from the entry, because RecycleGroup erases
        // handled entries while their objects are still on the road.
        usingItemContentList.push_back({PrefabName(entry.prefabName), entry.pathZ, entry.selfTrans, carMove, entry.isCar});
        // At most 11 objects appear in one pass, which spreads a dense group over several; entries
        // that failed to build don't count. The index already points at the next one to try.
        if (++spawned >= kSpawnsPerPass) break;
    }
}

void CreatePropManager::Despawn(engine::GameObject* object) {
    if (itemPool_)
        itemPool_->Despawn(object);
    else
        engine::Pools().Despawn(object);
}

void CreatePropManager::RecycleItem() {
    const float limit = PlayerLen() - kRecycleBehind;
    std::vector<PlacedItem>& list = usingItemContentList;
    // Kept items move up in whole runs, each run as one block, once the item after it goes.
    auto keep = list.begin();
    // Before anything is dropped, keep equals run and the kept items stay where they are. For A B
    // x C y D, x sets keep to 2, y copies C to 2, and the end copies D to 3, so the last two
    // places are erased.
    auto run = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it) {
        engine::GameObject* object = it->selfTrans.Get();
        bool recycle = false;
        if (!object) {
            engine::Log::Error(" some where destroy object");
        } else if (it->isCar) {
            // The component found at spawn: a pooled car keeps its components, and a destroyed
            // one reads as gone through the handle as it would to a search.
            CarMove* car = it->car.Get();
            // Traffic moves after it is spawned, so it is judged by where the car is now; other
            // items are judged by the distance they were laid at.
            if (!car || car->moveLen < limit) {
                if (car) car->isRunning = false;
                object->SetActive(false);
                recycle = true;
            }
        } else {
            recycle = it->pathZ < limit;
        }
        // An object that is already gone leaves the list too, but isn't handed to the pool.
        if (object && !recycle) continue;
        if (recycle) Despawn(object);
        keep = keep == run ? it : std::copy(run, it, keep);
        run = it + 1;
    }
    keep = keep == run ? list.end() : std::copy(run, list.end(), keep);
    list.erase(keep, list.end());
}

void CreatePropManager::RecycleGroup() {
    // Two groups always stay. Only the oldest is looked at, so one that still has children holds
    // back the groups after it.
    if (groupList.size() < 3) return;
    engine::GameObject* oldest = groupList.front().Get();
    if (oldest && !oldest->transform().children().empty()) return;
    groupList.erase(groupList.begin());
    const auto done = itemContentList.begin() + itemContentListIndex;
    // Drops the handled entries of all groups, not just this one, and the index must go back to 0
    // with them: at 40 of 100, the 60 waiting entries now start at 0.
    itemContentList.erase(itemContentList.begin(), done);
    itemContentListIndex = 0;
    if (!oldest) return;
    // Entries of this group still waiting are dropped with it, as they would be with a node gone.
    const engine::Handle<engine::GameObject> node(oldest);
    // The node is about to be reused. An entry still holding it would find it alive again and
    // spawn under the next group.
    for (ItemContentStru& entry : itemContentList)
        if (entry.parent == node) entry.parent = {};
    spareGroups_.push_back(node);
}

void CreatePropManager::InsertGruop() {
    const float d = PlayerLen();
    // A mark of 0 means no group has been inserted yet. After one at 500, calls do nothing until
    // the car reaches 700.
    if (preInsertGroupLen > 0.0f && d - preInsertGroupLen < kInsertGap) return;
    preInsertGroupLen = d;
    const std::string id = std::to_string(insertId);
    const std::vector<ItemContentStru>& content = Content(id);
    engine::GameObject* node = MakeGroupNode(id, content.size());
    // In table order, ahead of what is still waiting.
    auto at = itemContentList.begin() + itemContentListIndex;
    for (const ItemContentStru& entry : content) {
        // insert may move the whole list to new memory, so the position is taken from its result;
        // stepping past the new entry keeps the table's order. propGroupTotalLen isn't touched, so
        // the groups of the list stay where they were laid.
        at = itemContentList.insert(at, entry);
        at->parent = engine::Handle<engine::GameObject>(node);
        at->pathZ = d + kInsertAhead + entry.pos.z;
        ++at;
    }
}

void CreatePropManager::Register(engine::ComponentRegistry& r) {
    // Values set through these fields are starting values: Bind replaces itemGroupIDList except in
    // TestList, and curLevel in a Run that isn't endless.
    r.Add<CreatePropManager>("CreatePropManager")
        .Field("runState", &CreatePropManager::runState,
               {{"Run", State::Run}, {"TestList", State::TestList}, {"TestLevel", State::TestLevel}, {"TestWujing", State::TestWujing}})
        .Field("curLevel", &CreatePropManager::curLevel)
        .Field("itemGroupIDList", &CreatePropManager::itemGroupIDList)
        .Field("insertId", &CreatePropManager::insertId);
}

}  // namespace zk
