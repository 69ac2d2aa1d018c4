#pragma once
// The race's procedural models: cars (hero and mecha form), track items and scenery. Models sit
// on the ground at the origin facing +z (items are centred on it instead). Tinted parts take the
// instance tint: a car's body and driver suit, a shell's dome, a building's walls.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace zk {

namespace models {

engine::Mesh Car();
engine::Mesh Mecha();

engine::Mesh Coin();
engine::Mesh ItemBox();
engine::Mesh Shell();
engine::Mesh Missile();
engine::Mesh Banana();
engine::Mesh Mine();
engine::Mesh Egg();
engine::Mesh SpeedPad();

engine::Mesh Tree();
engine::Mesh Rock();
engine::Mesh Building();

// The names the models above are registered by, which templates and looks use.
const std::vector<std::string>& Names();

}  // namespace models

// Registers every model above into engine::MeshLibrary::Global() by its name.
void RegisterRaceModels();

}  // namespace zk
