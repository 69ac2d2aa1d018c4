#include "meta/AchievementItem.h"

#include <algorithm>
#include <string>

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
#include "tables/AchievementData.h"

namespace zk {
namespace {

template <typename T>
engine::Handle<T> Find(engine::GameObject& row, const char* path) {
    engine::GameObject* node = row.FindChild(path);
    T* widget = node ? node->template GetComponent<T>() : nullptr;
    if (!widget) engine::Log::Warning("achievements: row " + row.name() + " has no widget at \"" + path + "\"");
    return engine::Handle<T>(widget);
}

engine::Handle<engine::GameObject> Node(engine::GameObject& row, const char* path) {
    engine::GameObject* node = row.FindChild(path);
    if (!node) engine::Log::Warning("achievements: row " + row.name() + " has no node at \"" + path + "\"");
    return engine::Handle<engine::GameObject>(node);
}

void SetText(const engine::Handle<engine::UILabel>& label, std::string text) {
    if (engine::UILabel* l = label.Get()) l->SetText(std::move(text));
}

void Show(const engine::Handle<engine::GameObject>& node, bool shown) {
    if (engine::GameObject* n = node.Get()) n->SetActive(shown);
}

void Play(AudioManger::SoundName sound) { AudioManger::GetOrCreate().PlaySound(sound); }

}  // namespace

void AchievementItem::Awake() { Bind(); }

void AchievementItem::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::GameObject& row = *gameObject();
    if (!iconSprite) iconSprite = Find<engine::UISprite>(row, "Icon");
    if (!titleText) titleText = Find<engine::UILabel>(row, "Title");
    if (!descText) descText = Find<engine::UILabel>(row, "Desc");
    if (!levelText) levelText = Find<engine::UILabel>(row, "Level");
    if (!progressBar) progressBar = Find<engine::UISprite>(row, "Bar/Fill");
    if (!progressText) progressText = Find<engine::UILabel>(row, "Bar/Count");
    if (!coinText) coinText = Find<engine::UILabel>(row, "Coin/Text");
    if (!jewelText) jewelText = Find<engine::UILabel>(row, "Jewel/Text");
    if (!getButton) getButton = Find<engine::UIButton>(row, "GetButton");
    if (!beforeGetGO) beforeGetGO = Node(row, "NotYet");
    if (!afterGetGO) afterGetGO = Node(row, "AfterGet");
    if (!getEffect) getEffect = Node(row, "GetEffect");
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
    id = manager.IdOf(index);
    const AchievementData& table = AchievementData::Instance();
    level = table.GetLevel(id);
    isCumulative = table.GetIsCumulative(id);
    const int target = table.GetTargetNum(id);
    const int current = manager.ShownCount(index);
    if (engine::UISprite* icon = iconSprite.Get()) icon->SetSpriteName(table.GetIconName(id));
    SetText(titleText, table.GetTitleName(id));
    SetText(descText, table.GetDesc(id));
    SetText(levelText, "Lv " + std::to_string(level));
    SetText(progressText, std::to_string(current) + "/" + std::to_string(target));
    if (engine::UISprite* bar = progressBar.Get()) bar->SetFillAmount(target > 0 ? float(current) / float(target) : 0.0f);
    const std::vector<int> counts = table.GetRewardCount(id);
    SetText(coinText, std::to_string(counts.size() > 0 ? counts[0] : 0));
    SetText(jewelText, std::to_string(counts.size() > 1 ? counts[1] : 0));
    using State = AchievementCheckManager::ItemState;
    const State shown = manager.StateOf(index);
    state = static_cast<int>(shown);
    if (engine::UIButton* button = getButton.Get()) button->gameObject()->SetActive(shown == State::NowGet);
    Show(beforeGetGO, shown == State::BeforeGet);
    Show(afterGetGO, shown == State::AfterGet);
}

void AchievementItem::GetOnClick() {
    Play(AudioManger::SoundName::ButtonClick);
    if (!AchievementCheckManager::Instance().Collect(index)) return;
    Play(AudioManger::SoundName::CashMachine);
    if (AchievementControllor* screen = AchievementControllor::Instance()) screen->MoveItemPosAfterGet(this);
    if (engine::GameObject* effect = getEffect.Get()) {
        effect->SetActive(true);
        effect->transform().SetLocalScale(engine::Vec3(0.4f));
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
