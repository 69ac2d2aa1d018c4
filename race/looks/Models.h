#pragma once
// The race's procedural models: cars (hero and mecha form), track items and scenery. Models sit
// on the ground at the origin facing +z (items are centred on it instead). Tinted parts take the
// instance tint: a car's body and driver suit, a shell's dome, a building's walls.
#include <array>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace zk {

namespace models {

// A whole kart with its driver (traffic); a racer's hero model is assembled from the parts below.
engine::Mesh Car();
engine::Mesh KartBody();
engine::Mesh Wheel();   // centred on its axle, which runs along x
engine::Mesh Rider();   // seated at the origin
engine::Mesh Mecha();
// Where the kart body's four wheels sit (front left, front right, rear left, rear right).
const std::array<engine::Vec3, 4>& KartWheelSpots();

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
// A bank of clouds spread across the sky, one tile of a drifting strip.
engine::Mesh CloudBank();

// The names the models above are registered by, which templates and looks use.
const std::vector<std::string>& Names();

}  // namespace models

// Registers every model above into engine::MeshLibrary::Global() by its name.
void RegisterRaceModels();

}  // namespace zk
