/*
 * Finds the parts of one level button by their child paths, writes the level's state into them and
 * turns a tap into the level panel. SetLevelText and Awake both run the binding; the other setters
 * only write through the handles it fills, so one of those two has to come first. A setter whose
 * widget was not found skips it. The number and the lock are also kept in levelId and lockFlag,
 * and the click path reads those instead of the widgets. A tap goes through the map, whose manager
 * opens the panel.
 */
#include "meta/LevelSelectItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/LevelInfoControllor.h"
#include "meta/LevelSelectControllor.h"
#include "sound/AudioManger.h"
#include "ui/Grid.h"
#include "ui/TemplateWidgets.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "level map";

}  // namespace

void LevelSelectItem::Awake() { Bind(); }

// Runs its body once, so the click handler is added a single time however often Awake and
// SetLevelText call it. A handle that is already filled is kept, and only the empty ones are
// looked up by path. The flag is set before the search, so a child that was missing is not looked
// for again.
void LevelSelectItem::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::GameObject& item = *gameObject();
    if (!LevelText) LevelText = widgets::Find<engine::UILabel>(kScreen, item, "LevelText");
    if (!IconImage) IconImage = widgets::Find<engine::UISprite>(kScreen, item, "Button");
    if (!IconHeadImage) IconHeadImage = widgets::Find<engine::UISprite>(kScreen, item, "Head");
    if (!IconHeadGrayImage) IconHeadGrayImage = widgets::Find<engine::UISprite>(kScreen, item, "HeadGray");
    if (!StarContainer) StarContainer = widgets::Node(kScreen, item, "Stars");
    if (!YellowStarTran) YellowStarTran = widgets::Node(kScreen, item, "Stars/Yellow");
    if (!LevelPS) LevelPS = widgets::Node(kScreen, item, "LevelPS");
    if (!lockGO) lockGO = widgets::Node(kScreen, item, "Lock");
    if (!goLevelButton) goLevelButton = widgets::Find<engine::UIButton>(kScreen, item, "Button");
    // The empty and the lit stars sit in two rows that their grids lay out alike.
    for (const char* row : {"Stars/Back", "Stars/Yellow"})
        if (engine::GameObject* stars = item.FindChild(row))
            if (Grid* grid = stars->GetComponent<Grid>()) grid->ApplySortEffect();
    // The handler holds a handle and tests it, so a click that arrives after the item is gone does
    // nothing.
    if (engine::UIButton* button = goLevelButton.Get()) {
        engine::Handle<LevelSelectItem> self(this);
        button->onClick.Add([self] {
            if (self) self->LevelOnClick();
        });
    }
}

// 7 gives "07" and 12 gives "12"; 0 and negative numbers get no padding, so 0 gives "0".
std::string LevelSelectItem::LevelNumberText(int level) {
    return (level >= 1 && level <= 9 ? "0" : "") + std::to_string(level);
}

// Binds first because the number may be set before Awake has run. levelId is stored even with no
// label, as the tap passes it on.
void LevelSelectItem::SetLevelText(int level) {
    Bind();
    levelId = level;
    if (engine::UILabel* label = LevelText.Get()) label->SetText(LevelNumberText(level));
}

void LevelSelectItem::SetStarCount(int count) {
    engine::GameObject* stars = YellowStarTran.Get();
    if (!stars) return;
    // The stars are named Star0 to Star2. A count of 2 lights Star0 and Star1 and hides Star2; 0
    // or less hides all three, and more than 3 lights no more than three.
    for (int k = 0; k < 3; ++k)
        if (engine::GameObject* star = stars->FindChild("Star" + std::to_string(k))) star->SetActive(k < count);
}

void LevelSelectItem::ShowStar(bool show) { widgets::SetShown(StarContainer, show); }

// Switches the collider that takes the taps and leaves the look of the button and its lockFlag
// alone.
void LevelSelectItem::SetButtonEnable(bool enable) {
    if (engine::UIButton* button = goLevelButton.Get())
        if (auto* collider = button->gameObject()->GetComponent<engine::UIBoxCollider>()) collider->SetEnabled(enable);
}

// LevelOnClick tests the flag, so a locked level ignores taps even where the lock picture is
// missing.
void LevelSelectItem::SetLockFlag(bool locked) {
    lockFlag = locked;
    widgets::SetShown(lockGO, locked);
}

void LevelSelectItem::SetIconImage(const std::string& sprite) {
    if (engine::UISprite* face = IconImage.Get()) face->SetSpriteName(sprite);
}

// The coloured and the gray head are alternatives: setting one hides the other, so the last call
// decides which is seen.
void LevelSelectItem::SetIconHeadImage(const std::string& sprite) {
    if (engine::UISprite* head = IconHeadImage.Get()) {
        head->SetSpriteName(sprite);
        head->gameObject()->SetActive(true);
    }
    if (engine::UISprite* gray = IconHeadGrayImage.Get()) gray->gameObject()->SetActive(false);
}

void LevelSelectItem::SetIconHeadGrayImage(const std::string& sprite) {
    if (engine::UISprite* gray = IconHeadGrayImage.Get()) {
        gray->SetSpriteName(sprite);
        gray->gameObject()->SetActive(true);
    }
    if (engine::UISprite* head = IconHeadImage.Get()) head->gameObject()->SetActive(false);
}

void LevelSelectItem::HideHeads() {
    if (engine::UISprite* head = IconHeadImage.Get()) head->gameObject()->SetActive(false);
    if (engine::UISprite* gray = IconHeadGrayImage.Get()) gray->gameObject()->SetActive(false);
}

void LevelSelectItem::ShowLevelPS(bool show) { widgets::SetShown(LevelPS, show); }

// A locked level returns before the sound. The panel gets its level before it is shown, and
// without a map there is no manager to show it through.
void LevelSelectItem::LevelOnClick() {
    if (lockFlag) return;
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
    LevelSelectControllor* map = LevelSelectControllor::Instance();
    if (LevelInfoControllor* panel = LevelInfoControllor::Instance()) panel->InitData(levelId);
    if (map)
        if (UIManagerBase* owner = map->Manager()) owner->ShowModule(UISceneModuleType::LevelInfo);
    if (map) map->PlayDianJiPS(gameObject()->transform().position());
}

void LevelSelectItem::Register(engine::ComponentRegistry& r) {
    r.Add<LevelSelectItem>("LevelSelectItem")
        .Field("LevelText", &LevelSelectItem::LevelText)
        .Field("IconImage", &LevelSelectItem::IconImage)
        .Field("IconHeadImage", &LevelSelectItem::IconHeadImage)
        .Field("IconHeadGrayImage", &LevelSelectItem::IconHeadGrayImage);
}

}  // namespace zk
