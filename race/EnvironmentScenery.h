#pragma once
// The land of a race: ground that lies under the road and rolls into hills, with props scattered
// along the track by the template's seed, merged into static scenery on its object. It carries
// the environment template ("Environment/<name>"), beside the sky, fog and sun components.
#include <cstdint>
#include <string>
#include <vector>

#include "race/Terrain.h"
#include "race/TrackScenery.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class EnvironmentScenery : public TrackScenery {
public:
    int seed = 1;
    int propCount = 300;
    std::vector<std::string> kinds{"Tree", "Tree", "Rock"};
    float minOffset = 8.0f;
    float maxOffset = 70.0f;
    float minScale = 0.8f;
    float maxScale = 1.6f;
    float roadHalfWidth = 21.0f;
    float hillHeight = 30.0f;
    engine::Color ground{0.36f, 0.62f, 0.30f, 1};
    engine::Color groundAlt{0.30f, 0.54f, 0.26f, 1};
    engine::Color peak{0.45f, 0.52f, 0.36f, 1};

    TerrainOptions Land() const;
    PropScatter Props() const;

    static void Register(engine::ComponentRegistry& r);

protected:
    engine::Mesh MakeMesh(const RoadPathManager& road) const override;
};

}  // namespace zk
