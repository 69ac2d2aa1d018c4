#pragma once
// The composition root: registers every folder's components and scene builders in layer order,
// connects the lower folders' hooks to the higher ones, opens the first scene, and quits the way
// the exit dialog does.
#include "engine/app/AppOptions.h"
#include "engine/app/Driver.h"
#include "engine/core/Runtime.h"

namespace zk {

class GameBoot {
public:
    // Registers the game's components, scene builders and hooks; safe to call more than once.
    static void RegisterAll();
    // Applies the command line: data folder (else ZK_DATA_DIR, else the XDG folder) and friends.
    static bool Configure(const engine::AppOptions& options);
    // Opens the first scene in the given runtime.
    static void Start(engine::Runtime& runtime);
    // Gives the driver the game's way of drawing a frame, when it has something to draw on.
    static void AttachRenderer(engine::Driver& driver);
    // Saves what the exit dialog saves and asks the main loop to stop.
    static void Quit(engine::Runtime& runtime);
};

}  // namespace zk
