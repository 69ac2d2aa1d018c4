#pragma once
// The pause box: opening it freezes the race, closing it (continue, close or the back key) lets
// the race run again; its menu button leaves the race.
#include "ui/PlaceholderBox.h"

namespace zk {

class GamePauseControllor : public PlaceholderBox {
public:
    void RegisterHandlers(Handlers& handlers) override;
    void Show() override;
    void Hide() override;
    void ContinueBtnOnClick();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
