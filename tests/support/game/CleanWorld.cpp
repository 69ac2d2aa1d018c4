#include "tests/support/game/CleanWorld.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "foundation/SingletonBase.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"

namespace zk::test {
namespace {

void ResetProcessState() {
    SingletonRegistry::ResetAll();
    GlobalConst::ResetForTests();
    PlayerData::Achievements() = {};
}

}  // namespace

CleanWorld::CleanWorld(std::filesystem::path dataDir)
    : dataPath_(dataDir.empty() ? fresh_.Path() : std::move(dataDir)) {
    ResetProcessState();
    // The folder is thrown away with the test: waiting for the disk would only slow the suite.
    engine::SetWritesDurable(false);
    engine::DataFolder::Set(dataPath_);
    engine::Settings::ReloadInstance();
}

CleanWorld::~CleanWorld() {
    ResetProcessState();
    engine::DataFolder::Clear();
    engine::Settings::ReloadInstance();
    engine::SetWritesDurable(true);
}

void CleanWorld::Restart() {
    SingletonRegistry::ResetAll();
    engine::Settings::ReloadInstance();
}

}  // namespace zk::test
