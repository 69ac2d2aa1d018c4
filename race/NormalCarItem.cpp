#include "race/NormalCarItem.h"

#include "player/GameData.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/RaceEvents.h"
#include "tables/PropConfigData.h"

namespace zk {

void NormalCarItem::Init() {
    ItemBase::Init();
    if (id != 0) addCoin = PropConfigData::Instance().GetAddCoin(id);
}

void NormalCarItem::InitNormalCarPos(float moveLen, float xOffset) {
    carMove = engine::Handle<CarMove>(GetComponent<CarMove>());
    coinPaid_ = false;
    if (CarMove* car = carMove.Get()) {
        car->startPosLen = moveLen;
        car->xOffset = xOffset;
        car->isFlung = false;
        car->StartRun();
    }
    gameObject()->SetActive(true);
}

void NormalCarItem::AddCoinByID() {
    // Once per car on the road, and only while the race runs: a car flung after the finish or
    // flung again by a second weapon pays nothing.
    GameData* session = GameData::Instance();
    const GameController* controller = GameController::Instance();
    if (coinPaid_ || !session || session->IsPause() || (controller && controller->isFinished())) return;
    coinPaid_ = true;
    session->SetcurCoin(session->curCoin() + addCoin * session->curMulti);
    RaceEvents::coinsDropped.Invoke(transform().position(), addCoin);
}

void NormalCarControl::OnEnable() { carMove = engine::Handle<CarMove>(GetComponent<CarMove>()); }

}  // namespace zk
