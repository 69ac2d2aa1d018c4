#pragma once
// The rank table at the end of a level race: every car in its final order for five seconds, then
// the final score screen.
#include <vector>

#include "engine/core/SingleInstance.h"
#include "race_screens/GameRankItem.h"
#include "ui/UIBoxBase.h"

namespace zk {

class CarMove;

class GameRankControler : public engine::SingleInstance<GameRankControler, UIBoxBase> {
public:
    std::vector<engine::Handle<GameRankItem>> itemList;  // the rows under "Rows", top first
    float showSeconds = 5.0f;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void InitRankData();
    static int CompareList(const CarMove& x, const CarMove& y);

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine IEHide();
    bool open_ = false;
};

}  // namespace zk
