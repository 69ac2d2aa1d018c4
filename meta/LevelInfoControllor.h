#pragma once
// The level panel (module LevelInfo). For now the hero index and the level it is prepared for, as
// the loading page sets them on a return to the menu; the panel itself comes with level selection.
#include "ui/PlaceholderBox.h"

namespace zk {

class LevelInfoControllor : public PlaceholderBox {
public:
    static LevelInfoControllor* Instance() { return Slot().Get(); }
    void Init() override;

    // Prepares the panel for a level.
    void InitData(int level) { shownLevel = level; }

    int modelIndex = 0;
    int shownLevel = 0;

    static void Register(engine::ComponentRegistry& r);

private:
    static engine::Handle<LevelInfoControllor>& Slot() {
        static engine::Handle<LevelInfoControllor> slot;
        return slot;
    }
};

}  // namespace zk
