#pragma once
// Whether the race scene that has just loaded can be raced: the director set the race up, and
// every race screen was built from its template. A race that cannot be set up would otherwise
// open and wait for ever.
#include <string>

namespace zk {

// What stops the race, in words a player can read; "" when it can start.
std::string RaceSetUpProblem();

// Shows the problem in the race scene's dialog box; false when the scene has none.
bool ShowRaceSetUpProblem(const std::string& problem);

}  // namespace zk
