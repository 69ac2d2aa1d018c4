#pragma once
// The HUD's box (module GamePlayerUI): it opens and closes with the race, and its pause button
// and the back key open the pause box. What the HUD shows and how it steers is
// GamePlayerUIControllor's.
#include "ui/UIBoxBase.h"

namespace zk {

class GamePlayerUIBox : public UIBoxBase {
public:
    void RegisterHandlers(Handlers& handlers) override;
    void Hide() override;
    // The race is never closed by the back key: it pauses.
    void Back() override;
    void PuaseButtonOnClick();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
