/*
 * Fills one row of the achievement list from the progress manager and the achievement table, and
 * handles its collect button. Bind finds the row's widgets and hooks up the button, then InitData
 * draws whatever level the manager holds for this row's index. A press goes through GetOnClick to
 * the manager's Collect; if that succeeds, the row hands itself to the open screen and plays its
 * effect. The row keeps no progress of its own, so InitData must run again before a changed count
 * or level shows.
 */
#include "meta/AchievementItem.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/AchievementCheckManager.h"
#include "meta/AchievementControllor.h"
#include "sound/AudioManger.h"
#include "ui/TemplateWidgets.h"
#include "tables/AchievementData.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "achievements";


void Play(AudioManger::SoundName sound) { AudioManger::GetOrCreate().PlaySound(sound); }

}  // namespace

void AchievementItem::Awake() { Bind(); }

void AchievementItem::Bind() {
    // Both Awake and Init call this. The flag lets whichever comes first do the work, so the click
    // handler is added once and one press collects once.
    if (bound_) return;
    bound_ = true;
    engine::GameObject& row = *gameObject();
    if (!iconSprite) iconSprite = widgets::Find<engine::UISprite>(kScreen, row, "Icon");
    if (!titleText) titleText = widgets::Find<engine::UILabel>(kScreen, row, "Title");
    if (!descText) descText = widgets::Find<engine::UILabel>(kScreen, row, "Desc");
    if (!levelText) levelText = widgets::Find<engine::UILabel>(kScreen, row, "Level");
    if (!progressBar) progressBar = widgets::Find<engine::UISprite>(kScreen, row, "Bar/Fill");
    if (!progressText) progressText = widgets::Find<engine::UILabel>(kScreen, row, "Bar/Count");
    if (!coinText) coinText = widgets::Find<engine::UILabel>(kScreen, row, "Coin/Text");
    if (!jewelText) jewelText = widgets::Find<engine::UILabel>(kScreen, row, "Jewel/Text");
    if (!getButton) getButton = widgets::Find<engine::UIButton>(kScreen, row, "GetButton");
    if (!beforeGetGO) beforeGetGO = widgets::Node(kScreen, row, "NotYet");
    if (!afterGetGO) afterGetGO = widgets::Node(kScreen, row, "AfterGet");
    if (!getEffect) getEffect = widgets::Node(kScreen, row, "GetEffect");
    if (engine::UIButton* button = getButton.Get()) {
        engine::Handle<AchievementItem> self(this);
        button->onClick.Add([self] {
            if (self) self->GetOnClick();
        });
    }
}

void AchievementItem::Init(int rowId, int entry) {
    Bind();
    id = rowId;
    index = entry;
    InitData();
}

void AchievementItem::InitData() {
    const AchievementCheckManager& manager = AchievementCheckManager::Instance();
    // The id given to Init is replaced here by the manager's id for this index, so a later refresh
    // follows the entry to its new table row.
    id = manager.IdOf(index);
    const AchievementData& table = AchievementData::Instance();
    level = table.GetLevel(id);
    isCumulative = table.GetIsCumulative(id);
    const int target = table.GetTargetNum(id);
    const int current = manager.ShownCount(index);
    if (engine::UISprite* icon = iconSprite.Get()) icon->SetSpriteName(table.GetIconName(id));
    widgets::SetText(titleText, table.GetTitleName(id));
    widgets::SetText(descText, table.GetDesc(id));
    widgets::SetText(levelText, "Lv " + std::to_string(level));
    widgets::SetText(progressText, std::to_string(current) + "/" + std::to_string(target));
    // A count of 3 toward a target of 12 fills 0.25 of the bar; a target of zero or less shows it
    // empty instead of dividing by zero.
    if (engine::UISprite* bar = progressBar.Get()) bar->SetFillAmount(target > 0 ? float(current) / float(target) : 0.0f);
    const std::vector<int> counts = table.GetRewardCount(id);
    // Coins come first in the reward list and jewels second. A list holding just 50 shows 50 coins
    // and 0 jewels.
    widgets::SetText(coinText, std::to_string(counts.size() > 0 ? counts[0] : 0));
    widgets::SetText(jewelText, std::to_string(counts.size() > 1 ? counts[1] : 0));
    using State = AchievementCheckManager::ItemState;
    const State shown = manager.StateOf(index);
    state = static_cast<int>(shown);
    if (engine::UIButton* button = getButton.Get()) button->gameObject()->SetActive(shown == State::NowGet);
    widgets::SetShown(beforeGetGO, shown == State::BeforeGet);
    widgets::SetShown(afterGetGO, shown == State::AfterGet);
}

void AchievementItem::GetOnClick() {
    Play(AudioManger::SoundName::ButtonClick);
    // A refused collect ends here, after the click sound but before the row moves or the effect
    // starts.
    if (!AchievementCheckManager::Instance().Collect(index)) return;
    Play(AudioManger::SoundName::CashMachine);
    if (AchievementControllor* screen = AchievementControllor::Instance()) screen->MoveItemPosAfterGet(this);
    if (engine::GameObject* effect = getEffect.Get()) {
        effect->SetActive(true);
        effect->transform().SetLocalScale(engine::Vec3(0.4f));
        // The tween finishes later, when the effect may already be destroyed, so its callback
        // holds a handle and checks it.
        engine::Handle<engine::GameObject> done(effect);
        engine::Tween::Scale(effect, 1.2f, 0.4f).OnComplete([done] {
            if (engine::GameObject* e = done.Get()) e->SetActive(false);
        });
    }
}

void AchievementItem::Register(engine::ComponentRegistry& r) {
    r.Add<AchievementItem>("AchievementItem");
}

}  // namespace zk
