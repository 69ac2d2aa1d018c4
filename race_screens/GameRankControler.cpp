/*
 * Closes out a race by ordering the director's cars, handing one to each row, and then passing
 * control to the game controller's end screen. Init collects the rows that Show later fills, so it
 * has to come first. Show also starts a timed wait; that wait and Back both end in Hide, where
 * open_ lets only the first call of a showing through.
 */
#include "race_screens/GameRankControler.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/GlobalConst.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "sound/AudioManger.h"
#include "ui/UIManagerBase.h"

namespace zk {

void GameRankControler::Init() {
    BecomeInstance();
    // Rows are gathered only while the list is empty, so a second Init adds no duplicates.
    if (itemList.empty())
        if (engine::GameObject* rows = gameObject()->FindChild("Rows"))
            for (engine::Transform* child : rows->transform().children())
                if (auto* item = child->gameObject()->GetComponent<GameRankItem>())
                    itemList.emplace_back(item);
    UIBoxBase::Init();
}

void GameRankControler::Show() {
    // The race is over for the player: the HUD goes, the end screens stand alone.
    if (UIManagerBase* owner = Manager())
        if (UIBoxBase* hud = owner->GetBox(UISceneModuleType::GamePlayerUI)) hud->gameObject()->SetActive(false);
    UIBoxBase::Show();
    open_ = true;
    gameObject()->transform().SetLocalPosition(GlobalConst::ShowPos);
    InitRankData();
    StartRoutine(IEHide(), "IEHide");
}

engine::Routine GameRankControler::IEHide() {
    co_await engine::Seconds(showSeconds);
    Hide();
}

int GameRankControler::CompareList(const CarMove& x, const CarMove& y) {
    if (x.runningTime < y.runningTime) return -1;
    if (x.runningTime > y.runningTime) return 1;
    return 0;
}

// Outside Weedout, finished cars lead, quickest first: with A finished at 80 s, B still racing at
// 60 s and C finished at 75 s, the sort gives B, C, A and the partition then C, A, B.
void GameRankControler::InitRankData() {
    const CarManager* director = CarManager::Instance();
    std::vector<CarMove*> cars;
    if (director)
        for (const engine::Handle<CarMove>& handle : director->GetCarMoveSortList())
            if (CarMove* car = handle.Get()) cars.push_back(car);
    std::reverse(cars.begin(), cars.end());
    // Weedout keeps the reversed list unsorted and writes to the cars themselves: with the player
    // at 900, a car at 950 becomes finished with the player's time, while one at 850 becomes
    // unfinished.
    if (director && director->gameLevelModel == GameLevelModel::Weedout) {
        const CarMove* player = director->playerCarMove.Get();
        for (CarMove* car : cars) {
            car->isFinish = player && car->moveLen >= player->moveLen;
            if (car->isFinish) car->runningTime = director->playerUseTime;
        }
    } else {
        // Stable, so cars with the same time keep their order by distance.
        std::stable_sort(cars.begin(), cars.end(),
                         [](const CarMove* x, const CarMove* y) { return CompareList(*x, *y) < 0; });
        // A finished car comes before any car still racing, whatever its clock says.
        std::stable_partition(cars.begin(), cars.end(), [](const CarMove* car) { return car->isFinish; });
    }
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        GameRankItem* row = itemList[i].Get();
        if (!row) continue;
        row->gameObject()->SetActive(i < cars.size());
        if (i >= cars.size()) continue;
        const CarMove& car = *cars[i];
        // The -1 stands for no time and makes the row show its unfinished label.
        row->SetData(static_cast<int>(i) + 1, car.carId, car.isFinish ? car.runningTime : -1.0f, car.isPlayer);
        engine::GameObject* node = row->gameObject();
        engine::Vec3 from = node->transform().localPosition();
        const float restX = 0.0f;
        from.x = 600.0f;
        node->transform().SetLocalPosition(from);
        // Rows slide in one after another: the first starts at once, the fourth after 0.45 s.
        engine::Tween::LocalMoveX(node, restX, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.15f * static_cast<float>(i));
    }
}

void GameRankControler::Hide() {
    if (!open_) return;
    open_ = false;
    // After an early Back, a wait left running could close a later showing too soon.
    StopRoutine("IEHide");
    UIBoxBase::Hide();
    gameObject()->transform().SetLocalPosition(GlobalConst::LeftHidePos);
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
    if (GameController* race = GameController::Instance()) race->ShowEndGame();
}

void GameRankControler::Back() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
    Hide();
}

void GameRankControler::Register(engine::ComponentRegistry& r) {
    r.Add<GameRankControler>("GameRankControler").Inherit<UIBoxBase>().Field("showSeconds", &GameRankControler::showSeconds);
}

}  // namespace zk
