#pragma once
// How the screens and the race reach the loading page, which sits at the top of the game and
// covers every scene switch. The game installs it at start-up; without it there is no page.
#include <functional>

#include "foundation/SceneType.h"

namespace zk {

class SceneSwitch {
public:
    struct Page {
        std::function<void(SceneType)> firstStart;  // the process's first scene starts under the page
        std::function<bool()> available;            // a page exists to cover a switch
        std::function<void()> load;                 // switches to GlobalConst::SceneName
    };
    static void Install(Page page) { Slot() = std::move(page); }

    static void FirstStart(SceneType started) {
        if (Slot().firstStart) Slot().firstStart(started);
    }
    static bool Available() { return Slot().available && Slot().available(); }
    // Callers set GlobalConst::SceneName (and ShowModuleType) first.
    static void Load() {
        if (Available() && Slot().load) Slot().load();
    }

private:
    static Page& Slot() {
        static Page page;
        return page;
    }
};

}  // namespace zk
