#pragma once
// Meshes by name. The engine registers the plain solids; the game registers its own models at
// boot. A mesh is built the first time it is asked for and kept.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
public:
    using Builder = std::function<Mesh()>;

    // The library the renderer draws from; it starts with the plain solids.
    static MeshLibrary& Global();

    // Registering a name again replaces its builder and drops the mesh built by the old one.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // The named mesh, valid until that name is registered again. An unknown name gives nothing
    // and one log line the first time it is asked for.
    const Mesh* Find(std::string_view name);
    // In the order they were first registered.
    const std::vector<std::string>& Names() const { return names_; }

private:
    struct Entry {
        Builder build;
        std::optional<Mesh> mesh;
    };
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> names_;
    std::set<std::string, std::less<>> reported_;
};

// "Box", "Cylinder", "Cone", "Sphere" and "Plane": unit sized, white, every part tinted.
void RegisterPlainSolids(MeshLibrary& library);

}  // namespace engine
