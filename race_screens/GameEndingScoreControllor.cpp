#include "race_screens/GameEndingScoreControllor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "player/GameData.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "sound/AudioManger.h"
#include "tables/RewardData.h"
#include "ui/PublicSceneObject.h"
#include "ui/SceneSwitch.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

template <typename T>
engine::Handle<T> Widget(engine::GameObject& root, const char* path) {
    engine::GameObject* node = root.FindChild(path);
    T* widget = node ? node->template GetComponent<T>() : nullptr;
    if (!widget)
        engine::Log::Warning("final score: template " + root.name() + " has no widget at \"" + path + "\"");
    return engine::Handle<T>(widget);
}

engine::Handle<engine::GameObject> Node(engine::GameObject& root, const char* path) {
    engine::GameObject* node = root.FindChild(path);
    if (!node) engine::Log::Warning("final score: template " + root.name() + " has no node at \"" + path + "\"");
    return engine::Handle<engine::GameObject>(node);
}

void SetShown(const engine::Handle<engine::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetText(const engine::Handle<engine::UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Play(AudioManger::SoundName sound) {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(sound);
}

}  // namespace

void GameEndingScoreControllor::Init() {
    BecomeInstance();
    engine::GameObject& root = *gameObject();
    goLevelMode = Node(root, "LevelMode");
    goClassicMode = Node(root, "ClassicMode");
    goLevelColorEgg = Node(root, "LevelMode/ColorEgg");
    goClassColorEgg = Node(root, "ClassicMode/ColorEgg");
    WinPS = Node(root, "LevelMode/WinPS");
    starBGLight = Node(root, "LevelMode/StarBGLight");
    starBGGray = Node(root, "LevelMode/StarBGGray");
    barLight = Node(root, "LevelMode/BarLight");
    barGray = Node(root, "LevelMode/BarGray");
    titleSprite = Widget<engine::UISprite>(root, "LevelMode/Title");
    textNextLevelBtn = Widget<engine::UILabel>(root, "LevelMode/NextLevel/Label");
    textLevelScoreCount = Widget<engine::UILabel>(root, "LevelMode/Score");
    textLevelCoinCount = Widget<engine::UILabel>(root, "LevelMode/Coins");
    textClassicJewelCount = Widget<engine::UILabel>(root, "ClassicMode/Jewels");
    textClassicCoinCount = Widget<engine::UILabel>(root, "ClassicMode/Coins");
    textClassDistance = Widget<engine::UILabel>(root, "ClassicMode/Distance");
    textClassicColorEggCount = Widget<engine::UILabel>(root, "ClassicMode/ColorEgg/Count");
    if (engine::GameObject* stars = root.FindChild("LevelMode/Stars"))
        for (engine::Transform* star : stars->transform().children()) transArrStarsFront.emplace_back(star->gameObject());
    if (engine::GameObject* props = root.FindChild("LevelMode/Props"))
        for (engine::Transform* slot : props->transform().children()) {
            engine::GameObject& node = *slot->gameObject();
            tranArrProps.emplace_back(&node);
            imageArrPropsIcon.push_back(Widget<engine::UISprite>(node, "Icon"));
            textPropsCount.push_back(Widget<engine::UILabel>(node, "Count"));
        }
    UIBoxBase::Init();
}

void GameEndingScoreControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<GameEndingScoreControllor> self(this);
    handlers["CloseOnClick"] = [self] { if (self) self->CloseOnClick(); };
    handlers["LevelModeRestartOnClick"] = [self] { if (self) self->LevelModeRestartOnClick(); };
    handlers["NextLevelOnClick"] = [self] { if (self) self->NextLevelOnClick(); };
    handlers["ClassicModeRestartOnClick"] = [self] { if (self) self->ClassicModeRestartOnClick(); };
}

FinishedRace GameEndingScoreControllor::ReadRace() {
    FinishedRace race;
    if (const GameData* session = GameData::Instance()) {
        race.isWin = session->IsWin;
        race.curCoin = session->curCoin();
        race.addCoinPecent = session->AddCoinPecent;
        race.eggs = session->curEggCount;
        race.stars = session->StarCount;
        race.missions = session->completeMissionIds;
        race.rewards = session->RewardDic;
    }
    if (const CarManager* director = CarManager::Instance())
        if (const CarMove* player = director->playerCarMove.Get()) race.distance = player->moveLen;
    return race;
}

void GameEndingScoreControllor::Show() {
    UIBoxBase::Show();
    gameObject()->transform().SetLocalPosition(GlobalConst::ShowPos);
    const bool endless = PlayerData::Instance().IsWuJinGameMode();
    SetShown(goLevelMode, !endless);
    SetShown(goClassicMode, endless);
    if (endless)
        InitClassicMode();
    else
        InitLevelMode();
}

void GameEndingScoreControllor::InitClassicMode() {
    const FinishedRace race = ReadRace();
    const StoredResult stored = StoreEndlessResult(PlayerData::Instance(), race);
    SetText(textClassicCoinCount, std::to_string(stored.coins));
    SetText(textClassicJewelCount, std::to_string(stored.jewels));
    SetText(textClassDistance, std::to_string(stored.distance) + " m");
    SetShown(goClassColorEgg, race.eggs >= 1);
    if (race.eggs >= 1) SetText(textClassicColorEggCount, "x" + std::to_string(race.eggs));
    SetButtonEnable(true);
}

void GameEndingScoreControllor::InitLevelMode() {
    const FinishedRace race = ReadRace();
    const StoredResult stored = StoreLevelResult(PlayerData::Instance(), race);
    iCurLevel = stored.level;
    iOldChallengeLevel = stored.oldChallengeLevel;
    iOldStarCount = stored.oldStarCount;
    iStarCount = race.isWin ? race.stars : 0;
    showLockTip = stored.showLockTip;
    SetShown(goLevelColorEgg, false);
    SetShown(starBGLight, race.isWin);
    SetShown(barLight, race.isWin);
    SetShown(starBGGray, !race.isWin);
    SetShown(barGray, !race.isWin);
    SetShown(WinPS, race.isWin);
    SetText(textNextLevelBtn, race.isWin ? "Next level" : "Level info");
    if (titleSprite) titleSprite->SetSpriteName(race.isWin ? "text_crosslevel" : "again_word");
    const CarManager* director = CarManager::Instance();
    const GameLevelModel model = director ? director->gameLevelModel : GameLevelModel::Rank;
    const bool timeLine = race.isWin ? model == GameLevelModel::LimitTime : model == GameLevelModel::Weedout;
    if (timeLine) {
        SetText(textLevelScoreCount,
                std::to_string(static_cast<int>(director ? director->playerUseTime : 0.0f)) + "(s)");
    } else {
        int rank = director ? director->finalRank : 0;
        if (rank < 1 && director) rank = director->GetPlayerRank();
        SetText(textLevelScoreCount, "Rank " + std::to_string(rank));
    }
    SetText(textLevelCoinCount, std::to_string(stored.coins));
    SetProps(stored.shownRewards);
    for (const auto& star : transArrStarsFront) SetShown(star, false);
    if (race.isWin) {
        Play(AudioManger::SoundName::CompleteLevel);
        SetButtonEnable(false);
        StartRoutine(ShowStars(), "ShowStars");
    } else {
        SetButtonEnable(true);
    }
}

void GameEndingScoreControllor::SetProps(const std::vector<std::pair<ItemType, int>>& shown) {
    for (std::size_t i = 0; i < tranArrProps.size(); ++i) {
        SetShown(tranArrProps[i], i < shown.size());
        if (i >= shown.size()) continue;
        const auto [item, amount] = shown[i];
        const int id = static_cast<int>(item);
        if (id >= static_cast<int>(ItemType::Apple) && id <= static_cast<int>(ItemType::Ganoderma) && imageArrPropsIcon[i])
            imageArrPropsIcon[i]->SetSpriteName(RewardData::Instance().GetIconName(id));
        SetText(textPropsCount[i], "x" + std::to_string(amount));
    }
}

engine::Routine GameEndingScoreControllor::ShowStars() {
    for (std::size_t i = 0; i < transArrStarsFront.size(); ++i) {
        if (static_cast<int>(i) >= iStarCount) break;
        engine::GameObject* star = transArrStarsFront[i].Get();
        if (!star) continue;
        star->transform().SetLocalScale(engine::Vec3(1.8f));
        star->SetActive(true);
        co_await engine::Seconds(0.2f);
        engine::Tween::Kill("StarEffectTween");
        engine::Tween::Scale(star, engine::Vec3(1.0f), 0.3f).SetEase(engine::Ease::InOutBack).SetId("StarEffectTween");
        co_await engine::Seconds(0.5f);
    }
    SetButtonEnable(true);
}

void GameEndingScoreControllor::SetButtonEnable(bool enable) {
    isButtonEnable = enable;
    PublicSceneObject::Instance().SetIsReceiveAndroidBackKeyEvent(enable);
}

void GameEndingScoreControllor::ToMenu(UISceneModuleType module) {
    GlobalConst::ShowModuleType = module;
    GlobalConst::SceneName = SceneType::UIScene;
    if (SceneSwitch::Available())
        SceneSwitch::Load();
    else
        engine::Log::Error("final score: no loading page to go to the menu");
}

void GameEndingScoreControllor::CloseOnClick() {
    if (!isButtonEnable) return;
    Play(AudioManger::SoundName::CloseBtClick);
    SetShown(goLevelMode, false);
    ToMenu(showLockTip ? UISceneModuleType::LockTip : UISceneModuleType::MainInterface);
}

void GameEndingScoreControllor::LevelModeRestartOnClick() {
    if (!isButtonEnable) return;
    Play(AudioManger::SoundName::ButtonClick);
    if (showLockTip) {
        ToMenu(UISceneModuleType::LockTip);
        return;
    }
    PlayerData& player = PlayerData::Instance();
    if (player.GetItemNum(ItemType::Strength) < 1) return;
    player.ReduceItemNum(ItemType::Strength, 1);
    if (GameController* race = GameController::Instance()) race->RestartGame();
}

void GameEndingScoreControllor::NextLevelOnClick() {
    if (!isButtonEnable) return;
    ToMenu(showLockTip ? UISceneModuleType::LockTip : UISceneModuleType::LevelInfo);
}

void GameEndingScoreControllor::ClassicModeRestartOnClick() {
    if (!isButtonEnable) return;
    if (GameController* race = GameController::Instance()) race->RestartGame();
}

void GameEndingScoreControllor::Back() {
    if (!isButtonEnable) return;
    Play(AudioManger::SoundName::CloseBtClick);
    ToMenu(UISceneModuleType::MainInterface);
}

void GameEndingScoreControllor::Hide() {
    UIBoxBase::Hide();
    gameObject()->transform().SetLocalPosition(GlobalConst::LeftHidePos);
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void GameEndingScoreControllor::Register(engine::ComponentRegistry& r) {
    r.Add<GameEndingScoreControllor>("GameEndingScoreControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
