#pragma once
// The level panel (module LevelInfo): the hero index and the level it is prepared for, as the
// loading page sets them on a return to the menu.
#include "engine/core/SingleInstance.h"
#include "ui/PlaceholderBox.h"

namespace zk {

class LevelInfoControllor : public engine::SingleInstance<LevelInfoControllor, PlaceholderBox> {
public:
    // Prepares the panel for a level.
    void InitData(int level) { shownLevel = level; }

    int modelIndex = 0;
    int shownLevel = 0;

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
