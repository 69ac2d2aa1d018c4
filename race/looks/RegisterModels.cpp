/*
 * Keeps one table that pairs each model's name with its builder function, and serves both the list
 * of names and the registration from it. A model added to the table therefore appears in both, in
 * table order.
 */
#include "engine/render/MeshLibrary.h"
#include "race/looks/Models.h"

namespace zk {

namespace {
struct Entry {
    const char* name;
    engine::Mesh (*build)();
};
// One row per model; templates and the race's looks name them.
constexpr Entry kModels[] = {
    {"Car", models::Car},            {"KartBody", models::KartBody},  {"Wheel", models::Wheel},
    {"Rider", models::Rider},        {"Mecha", models::Mecha},        {"Coin", models::Coin},
    {"ItemBox", models::ItemBox},    {"Shell", models::Shell},        {"Missile", models::Missile},
    {"Banana", models::Banana},      {"Mine", models::Mine},          {"Egg", models::Egg},
    {"SpeedPad", models::SpeedPad},  {"Tree", models::Tree},          {"Rock", models::Rock},
    {"Building", models::Building},  {"CloudBank", models::CloudBank},
};
}  // namespace

// The list is filled on the first call and kept for the rest of the program, so the returned
// reference stays valid.
const std::vector<std::string>& models::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : kModels) out.emplace_back(e.name);
        return out;
    }();
    return names;
}

// Passes on the builder function rather than a finished mesh.
void RegisterRaceModels() {
    engine::MeshLibrary& library = engine::MeshLibrary::Global();
    for (const Entry& e : kModels) library.Register(e.name, e.build);
}

}  // namespace zk
