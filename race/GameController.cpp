#include "race/GameController.h"

#include "player/GameData.h"
#include "race/CarManager.h"

namespace zk {

void GameController::StartGo() {
    if (GameData* session = GameData::Instance()) session->SetIsPause(false);
}

void GameController::FinishGame(bool isWin) {
    ++finishCount;
    lastIsWin = isWin;
    if (CarManager* director = CarManager::Instance()) director->SetFinalRank();
    if (GameData* session = GameData::Instance()) session->IsWin = isWin;
}

void GameController::Dead() {
    GameData* session = GameData::Instance();
    if (session && session->IsPause()) return;
    ++deadCount;
    if (session) session->SetIsPause(true);
}

void GameController::Reborn() {
    if (GameData* session = GameData::Instance()) session->SetIsPause(false);
    if (CarManager* director = CarManager::Instance()) director->Reborn();
}

}  // namespace zk
