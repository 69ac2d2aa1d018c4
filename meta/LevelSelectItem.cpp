#include "meta/LevelSelectItem.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/LevelInfoControllor.h"
#include "meta/LevelSelectControllor.h"
#include "sound/AudioManger.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

template <typename T>
engine::Handle<T> Find(engine::GameObject& item, const char* path) {
    engine::GameObject* node = item.FindChild(path);
    T* widget = node ? node->template GetComponent<T>() : nullptr;
    if (!widget) engine::Log::Warning("level map: button " + item.name() + " has no widget at \"" + path + "\"");
    return engine::Handle<T>(widget);
}

engine::Handle<engine::GameObject> Node(engine::GameObject& item, const char* path) {
    engine::GameObject* node = item.FindChild(path);
    if (!node) engine::Log::Warning("level map: button " + item.name() + " has no node at \"" + path + "\"");
    return engine::Handle<engine::GameObject>(node);
}

void ShowNode(const engine::Handle<engine::GameObject>& node, bool show) {
    if (engine::GameObject* n = node.Get()) n->SetActive(show);
}

}  // namespace

void LevelSelectItem::Awake() { Bind(); }

void LevelSelectItem::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::GameObject& item = *gameObject();
    if (!LevelText) LevelText = Find<engine::UILabel>(item, "LevelText");
    if (!IconImage) IconImage = Find<engine::UISprite>(item, "Button");
    if (!IconHeadImage) IconHeadImage = Find<engine::UISprite>(item, "Head");
    if (!IconHeadGrayImage) IconHeadGrayImage = Find<engine::UISprite>(item, "HeadGray");
    if (!StarContainer) StarContainer = Node(item, "Stars");
    if (!YellowStarTran) YellowStarTran = Node(item, "Stars/Yellow");
    if (!LevelPS) LevelPS = Node(item, "LevelPS");
    if (!lockGO) lockGO = Node(item, "Lock");
    if (!goLevelButton) goLevelButton = Find<engine::UIButton>(item, "Button");
    if (engine::UIButton* button = goLevelButton.Get()) {
        engine::Handle<LevelSelectItem> self(this);
        button->onClick.Add([self] {
            if (self) self->LevelOnClick();
        });
    }
}

std::string LevelSelectItem::LevelNumberText(int level) {
    return (level >= 1 && level <= 9 ? "0" : "") + std::to_string(level);
}

void LevelSelectItem::SetLevelText(int level) {
    Bind();
    levelId = level;
    if (engine::UILabel* label = LevelText.Get()) label->SetText(LevelNumberText(level));
}

void LevelSelectItem::SetStarCount(int count) {
    engine::GameObject* stars = YellowStarTran.Get();
    if (!stars) return;
    for (int k = 0; k < 3; ++k)
        if (engine::GameObject* star = stars->FindChild("Star" + std::to_string(k))) star->SetActive(k < count);
}

void LevelSelectItem::ShowStar(bool show) { ShowNode(StarContainer, show); }

void LevelSelectItem::SetButtonEnable(bool enable) {
    if (engine::UIButton* button = goLevelButton.Get())
        if (auto* collider = button->gameObject()->GetComponent<engine::UIBoxCollider>()) collider->SetEnabled(enable);
}

void LevelSelectItem::SetLockFlag(bool locked) {
    lockFlag = locked;
    ShowNode(lockGO, locked);
}

void LevelSelectItem::SetIconImage(const std::string& sprite) {
    if (engine::UISprite* face = IconImage.Get()) face->SetSpriteName(sprite);
}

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

void LevelSelectItem::ShowLevelPS(bool show) { ShowNode(LevelPS, show); }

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
