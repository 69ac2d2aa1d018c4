#pragma once
// Names of the scene objects that hold each scene's screens; the race's looks skip the UI root.
namespace zk {

inline constexpr const char* kUIRootName = "UIRoot";
inline constexpr const char* kUICameraName = "UICamera";

}  // namespace zk
