/*
 * Builds the level map and opens the level panel from it. Init finds the map's nodes and calls
 * InitData, which spawns one pooled button per layout entry and dresses it as passed, current or
 * locked from the player's progress. Show hides the main menu, scrolls to the current level and
 * starts a short routine that may open the panel for a new player. Hide undoes this: it stops the
 * routine and brings the menu back. Scrolling and the play button both find their target through
 * ItemOfLevel.
 */
#include "meta/LevelSelectControllor.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "engine/ui/UIScrollView.h"
#include "foundation/IJsonData.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "meta/LevelInfoControllor.h"
#include "meta/LevelSelectItem.h"
#include "sound/AudioManger.h"
#include "tables/LevelData.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

constexpr const char* kLayoutTable = "LevelItemJsonData";
// A level below this opens its panel straight away, so a new player is not left on the map.
constexpr int kFirstLevelsWithPanel = 4;

// The button places of the map: "level0" ... in order, each "x|y|z". A bad entry is logged and
// the button stands at the origin.
std::vector<engine::Vec3> ReadLayout() {
    std::vector<engine::Vec3> places;
    IJsonData table;
    // Without the table the list is empty, and the map then gets no buttons.
    if (!table.InitData(kLayoutTable)) return places;
    const engine::json::Value& data = table.GetData();
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::string key = "level" + std::to_string(i);
        engine::Vec3 at(0.0f);
        const auto found = data.find(key);
        const std::optional<std::string> text = found != data.end() ? engine::json::AsString(*found) : std::nullopt;
        if (!text || std::sscanf(text->c_str(), "%f|%f|%f", &at.x, &at.y, &at.z) != 3)
            engine::Log::Warning("Data/" + std::string(kLayoutTable) + ": \"" + key + "\" is not \"x|y|z\"");
        // Something is pushed even for a bad entry, because the position in the list decides the
        // level: "level0" places level 1, and a gap would shift every later button.
        places.push_back(at);
    }
    return places;
}

}  // namespace

// Handles that are already set are kept, and the rest are looked up by path. The nodes have to be
// known before InitData, which needs the container to spawn under.
void LevelSelectControllor::Init() {
    BecomeInstance();
    engine::GameObject& root = *gameObject();
    if (!scrollArea)
        if (engine::GameObject* node = root.FindChild("Map"))
            scrollArea = engine::Handle<engine::UIScrollView>(node->GetComponent<engine::UIScrollView>());
    if (!ItemContainer)
        if (engine::GameObject* node = root.FindChild("Map/Content")) ItemContainer = engine::Handle<engine::GameObject>(node);
    if (!LevelItemContainer)
        if (engine::GameObject* node = root.FindChild("Map/Content/Levels"))
            LevelItemContainer = engine::Handle<engine::GameObject>(node);
    if (!DianJiPS)
        if (engine::GameObject* node = root.FindChild("TapEffect")) DianJiPS = engine::Handle<engine::GameObject>(node);
    if (!LevelItemContainer) engine::Log::Warning("level map: template " + root.name() + " has no node at \"Map/Content/Levels\"");
    InitData();
    UIBoxBase::Init();
}

void LevelSelectControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<LevelSelectControllor> self(this);
    handlers["BackOnClick"] = [self] {
        if (self) self->BackOnClick();
    };
    handlers["PlayOnClick"] = [self] {
        if (self) self->PlayOnClick();
    };
}

void LevelSelectControllor::InitData() {
    bMainInterfaceEnter = true;
    PlayerData& player = PlayerData::Instance();
    CurChallengeLevel = player.GetCurrentChallengeLevel();
    const std::vector<int> stars = player.GetLevelStarState().value_or(std::vector<int>{});
    engine::GameObject* parent = LevelItemContainer.Get();
    // The current level is already stored by now, but without a container no buttons are spawned.
    if (!parent) return;
    engine::Pool& pool = engine::Pools().Get(kPoolName);
    // Buttons from an earlier call go back to the pool first, so filling the map again does not
    // double them.
    for (const engine::Handle<LevelSelectItem>& old : items_)
        if (LevelSelectItem* item = old.Get()) pool.Despawn(item->gameObject());
    items_.clear();
    const std::vector<engine::Vec3> places = ReadLayout();
    const int maxLevel = GlobalConst::MaxLevel();
    // The current level cannot go beyond the last one, so finishing that level shows only in the
    // number of star entries. With 20 levels, level 20 and 19 entries mean it is still to be
    // played; 20 entries mean all are passed.
    const bool allPassed = CurChallengeLevel == maxLevel && static_cast<int>(stars.size()) == maxLevel;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        engine::GameObject* node = pool.Spawn(kItemTemplate, parent);
        LevelSelectItem* item = node ? node->GetComponent<LevelSelectItem>() : nullptr;
        if (!item) {
            engine::Log::Warning(std::string("level map: template ") + kItemTemplate + " has no LevelSelectItem");
            // Each pass spawns the same template, so the remaining ones would fail in the same
            // way.
            break;
        }
        node->SetName("LevelItem" + std::to_string(level));
        node->transform().SetLocalPosition(places[i]);
        node->transform().SetLocalScale(engine::Vec3(1.0f));
        item->SetLevelText(level);
        const std::string& icon = LevelData::Instance().GetLevelIcon(level);
        // Switched off for each button first; only the current level turns it on again below.
        item->ShowLevelPS(false);
        // Indexes start at 0 and levels at 1. With level 5 current, indexes 0 to 3 are passed,
        // index 4 is current and the rest are locked.
        if (static_cast<int>(i) < CurChallengeLevel - 1 || allPassed) {
            if (i >= stars.size()) {
                engine::Log::Error("star State");
            } else {
                // Full stars get the coloured button without heads; a passed level with fewer
                // keeps its head icon on a green one.
                if (stars[i] >= 3) {
                    item->SetIconImage("btn_level_color");
                    item->HideHeads();
                } else {
                    item->SetIconImage("btn_level_green");
                    item->SetIconHeadImage(icon);
                }
                item->SetLockFlag(false);
                item->SetButtonEnable(true);
                item->ShowStar(true);
                item->SetStarCount(stars[i]);
            }
        } else if (static_cast<int>(i) == CurChallengeLevel - 1) {
            item->SetIconHeadImage(icon);
            item->SetIconImage("btn_level_yellow");
            item->SetLockFlag(false);
            item->SetButtonEnable(true);
            item->ShowStar(false);
            item->ShowLevelPS(true);
        } else {
            item->SetIconHeadGrayImage(icon);
            item->SetIconImage("btn_level_gray");
            item->SetLockFlag(true);
            item->SetButtonEnable(false);
            item->ShowStar(false);
        }
        items_.emplace_back(item);
    }
}

// Searches by the button's own levelId rather than by list position, and skips handles whose
// button no longer exists. Returns null when no button has that level.
LevelSelectItem* LevelSelectControllor::ItemOfLevel(int level) const {
    for (const engine::Handle<LevelSelectItem>& handle : items_)
        if (LevelSelectItem* item = handle.Get(); item && item->levelId == level) return item;
    return nullptr;
}

// Turns a button's x into the content's offset, clamped so the map does not scroll past either
// end. With a content length of 3000 and a visible length of 1000 the furthest shift is 2000: x
// 500 gives -500, x 2500 gives -2000 and x -20 gives 0.
float LevelSelectControllor::CenterShift(float x) {
    const float far = contentLength - visibleAreaLength;
    if (x < 0.0f) return 0.0f;
    if (x > far) return -far;
    return -x;
}

void LevelSelectControllor::SetCenterPosition(const LevelSelectItem* item) {
    // A null item means the current challenge level, which is how Show calls it. If no button has
    // the level, the map stays where it is.
    const int level = item ? item->levelId : CurChallengeLevel;
    LevelSelectItem* target = ItemOfLevel(level);
    if (!target) return;
    itemTran = engine::Handle<engine::GameObject>(target->gameObject());
    const float d = CenterShift(target->gameObject()->transform().localPosition().x);
    if (engine::GameObject* content = ItemContainer.Get()) content->transform().SetLocalPosition(engine::Vec3(d, 0.0f, 0.0f));
}

void LevelSelectControllor::PlayDianJiPS(const engine::Vec3& worldPosition) {
    engine::GameObject* effect = DianJiPS.Get();
    if (!effect) return;
    effect->transform().SetPosition(worldPosition);
    // Off and on again, so a tap made while the effect is still active from the last one activates
    // it afresh.
    effect->SetActive(false);
    effect->SetActive(true);
}

void LevelSelectControllor::SetMainMenuShown(bool shown) {
    // Switches the menu's object directly, without going through the box's own Show and Hide.
    if (UIManagerBase* owner = Manager())
        if (UIBoxBase* menu = owner->GetBox(UISceneModuleType::MainInterface)) menu->gameObject()->SetActive(shown);
}

void LevelSelectControllor::Show() {
    UIBoxBase::Show();
    open_ = true;
    gameObject()->transform().SetLocalPosition(GlobalConst::ShowPos);
    SetMainMenuShown(false);
    SetCenterPosition(nullptr);
    // Started under a name so that Hide can stop it.
    StartRoutine(DelayShowLevelInfo(), "DelayShowLevelInfo");
}

// After a short wait, opens the panel in two cases: the player is below level 4 and LevelInfo is
// not the module GlobalConst asks for, or bMainInterfaceEnter has been cleared. InitData sets that
// flag, so by default a player at level 7 stays on the map and one at level 2 gets the panel.
engine::Routine LevelSelectControllor::DelayShowLevelInfo() {
    co_await engine::Seconds(0.1f);
    const int level = PlayerData::Instance().GetCurrentChallengeLevel();
    const bool early = level < kFirstLevelsWithPanel && GlobalConst::ShowModuleType != UISceneModuleType::LevelInfo;
    if (!early && bMainInterfaceEnter) co_return;
    // A box the player opened meanwhile (the panel itself, say) is left on top.
    UIManagerBase* owner = Manager();
    if (!owner || owner->curBoxType != UISceneModuleType::LevelSelect) co_return;
    // The level is filled in before the panel shows, because the panel's Show picks a level itself
    // only when none has been set and would otherwise keep an earlier one.
    if (LevelInfoControllor* panel = LevelInfoControllor::Instance()) panel->InitData(level);
    owner->ShowModule(UISceneModuleType::LevelInfo);
}

void LevelSelectControllor::Hide() {
    if (!open_) return;
    open_ = false;
    // Leaving within the short delay must not open the panel over the main menu.
    StopRoutine("DelayShowLevelInfo");
    UIBoxBase::Hide();
    SetMainMenuShown(true);
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void LevelSelectControllor::PlayOnClick() {
    // Goes through the button's own click, so playing from here and tapping the current level on
    // the map take the same path.
    if (LevelSelectItem* next = ItemOfLevel(CurChallengeLevel)) next->LevelOnClick();
}

void LevelSelectControllor::Back() { BackOnClick(); }

void LevelSelectControllor::BackOnClick() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
    Hide();
}

void LevelSelectControllor::Register(engine::ComponentRegistry& r) {
    r.Add<LevelSelectControllor>("LevelSelectControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
