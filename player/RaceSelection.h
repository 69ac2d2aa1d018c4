#pragma once
// What the coming race is: hero, level and whether it is the endless mode. Read from the player
// record unless a tool or test supplies its own.
#include <functional>

namespace zk {

struct RaceSelection {
    int modelId = 101;
    int level = 1;
    bool endless = false;

    static RaceSelection Current();
    // An empty source goes back to the player record.
    static void SetSource(std::function<RaceSelection()> source);
};

}  // namespace zk
