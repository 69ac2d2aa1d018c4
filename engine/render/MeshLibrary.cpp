/*
 * Maps names to mesh builders and runs a builder only when Find first needs its mesh. Register
 * stores the builder with an empty slot, Find fills that slot and returns a pointer into it, and
 * registering the name again empties it. The shared library is created with the plain solids on
 * the first call to Global.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/Shapes.h"

namespace engine {

MeshLibrary& MeshLibrary::Global() {
    static MeshLibrary library = [] {
        MeshLibrary plain;
        RegisterPlainSolids(plain);
        return plain;
    }();
    return library;
}

void MeshLibrary::Register(std::string name, Builder builder) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // The name is copied here before the next line moves it away.
        names_.push_back(name);
        entries_.emplace(std::move(name), Entry{std::move(builder), std::nullopt});
        return;
    }
    // A replaced entry keeps its old place in names_.
    it->second = Entry{std::move(builder), std::nullopt};
}

bool MeshLibrary::Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

const Mesh* MeshLibrary::Find(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // The insertion succeeds once per name, so a lookup repeated each frame logs a single
        // warning.
        if (reported_.emplace(name).second) Log::Warning("meshes: no mesh named \"" + std::string(name) + "\"");
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.mesh) entry.mesh = entry.build();
    return &*entry.mesh;
}

void RegisterPlainSolids(MeshLibrary& library) {
    const Rgba8 white{255, 255, 255, 255};
    library.Register("Box", [white] { return shapes::Box({1, 1, 1}, white); });
    library.Register("Cylinder", [white] { return shapes::Cylinder(0.5f, 1.0f, 16, white); });
    library.Register("Cone", [white] { return shapes::Cone(0.5f, 1.0f, 16, white); });
    library.Register("Sphere", [white] { return shapes::Sphere(0.5f, 10, 16, white); });
    library.Register("Plane", [white] { return shapes::Plane(1.0f, 1.0f, white); });
}

}  // namespace engine
