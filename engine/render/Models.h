#pragma once
// The game's procedural models: cars (hero and mecha form), track items and scenery. Models sit on
// the ground at the origin facing +z (items are centred on it instead). Tinted parts take the
// instance tint: a car's body and driver suit, a shell's dome, a building's walls.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::models {

Mesh Car();
Mesh Mecha();
Mesh Coin();
Mesh ItemBox();
Mesh Shell();
Mesh Missile();
Mesh Banana();
Mesh Mine();
Mesh Egg();
Mesh SpeedPad();
Mesh Tree();
Mesh Rock();
Mesh Building();

// Every kind a template may name: the models above and the solids "Box", "Cylinder", "Cone",
// "Sphere", "Plane" (unit sized, white, tinted).
const std::vector<std::string>& Kinds();
std::optional<Mesh> Build(std::string_view kind);

}  // namespace engine::models
