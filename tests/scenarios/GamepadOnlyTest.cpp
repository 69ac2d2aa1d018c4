#include "tests/scenarios/KeyboardOnlyFlow.h"

namespace zk::test {
namespace {

// The d-pad arrives as the arrows and the south button as Enter; the east and back buttons go back.
TEST(GamepadOnly, PadButtonsTakeANewPlayerThroughTheFirstLevelAndBack) {
    PlayTheFirstLevelWithKeys({"gamepad", engine::Key::PadEast, engine::Key::PadBack, true});
}

}  // namespace
}  // namespace zk::test
