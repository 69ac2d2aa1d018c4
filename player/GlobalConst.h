#pragma once
// Process-wide switch state carried across scene switches (never saved), and UI constants.
#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "foundation/SceneType.h"
#include "foundation/UISceneModuleType.h"

namespace zk {

struct GlobalConst {
    static inline bool FirstIn = true;
    static inline bool IsSignIn = false;
    static inline UISceneModuleType ShowModuleType = UISceneModuleType::MainInterface;
    static inline SceneType SceneName = SceneType::UIScene;
    static constexpr float PlayTime = 0.4f;
    static inline const engine::Vec3 ShowPos{0, 0, 0};
    static inline const engine::Vec3 LeftHidePos{-1000, 0, 0};
    static inline const engine::Vec3 RightHidePos{1000, 0, 0};
    static inline const engine::Vec3 TopHidePos{0, 1000, 0};
    static inline const engine::Vec3 BottomHidePos{0, -1000, 0};
    static inline bool IsReady = false;
    static inline bool IsUIReady = false;
    // The hero lent for the coming race only (0 for none); the record's own hero stays selected.
    static inline int TestDriveModel = 0;
    static constexpr std::array<float, 5> lanes{-0.74f, -0.37f, 0.0f, 0.37f, 0.74f};

    static constexpr int UnlockWujinLevel() { return 8; }
    static int MaxLevel();
    static bool StartGameGuideEnabled();
    static bool CharaterDetailGuideEnabled();
    static bool LeftRoleGuideEnabled();

    // Back to the values of a fresh process (tests).
    static void ResetForTests();
};

}  // namespace zk
