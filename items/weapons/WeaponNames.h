#pragma once
// The weapon templates a car's power-up controller takes from the item pool.
namespace zk {

inline constexpr const char* kMissileBehaviour = "Items/MissileBehaviour";
inline constexpr const char* kMineBehaviour = "Items/MineBehaviour";
inline constexpr const char* kGreenTurtleShellBehaviour = "Items/GreenTurtleShellBehaviour";
inline constexpr const char* kRedTurtleShellBehaviour = "Items/RedTurtleShellBehaviour";
inline constexpr const char* kFlyBombBehaviour = "Items/FlyBombBehaviour";
inline constexpr const char* kFireBallBehaviour = "Items/FireBallBehaviour";
inline constexpr const char* kGlovesBehaviour = "Items/GlovesBehaviour";
inline constexpr const char* kMushroomBehaviour = "Items/MushroomBehaviour";
inline constexpr const char* kBananaPeelBehaviour = "Items/BananaPeelBehaviour";
inline constexpr const char* kLightingBehaviour = "Items/LightingBehaviour";

// Weapons sit on their own layer: they meet cars, never items or each other.
inline constexpr int kWeaponLayer = 10;

}  // namespace zk
