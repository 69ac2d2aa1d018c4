/*
 * Turns the template's fields into the static mesh of the land around a track. Land and Props pack
 * the fields into option structs, and MakeMesh feeds both to one Terrain built over the road's
 * smoothed points. The results are merged into a single mesh.
 */
#include "race/EnvironmentScenery.h"

#include "engine/resources/ComponentRegistry.h"
#include "race/RoadPathManager.h"

namespace zk {

TerrainOptions EnvironmentScenery::Land() const {
    TerrainOptions land;
    land.roadHalfWidth = roadHalfWidth;
    land.hillHeight = hillHeight;
    // A negative seed wraps to a large unsigned value, so it still gives a fixed result.
    land.seed = static_cast<std::uint64_t>(seed);
    land.ground = ground;
    land.groundAlt = groundAlt;
    land.peak = peak;
    return land;
}

// The default seed 1 becomes 1 * 7919 + 17 = 7936 here, while Land passes 1 itself.
PropScatter EnvironmentScenery::Props() const {
    PropScatter props;
    // Its own stream, so the hills and the props do not move together when one changes.
    props.seed = static_cast<std::uint64_t>(seed) * 7919u + 17u;
    props.count = propCount;
    props.kinds = kinds;
    props.minOffset = minOffset;
    props.maxOffset = maxOffset;
    props.minScale = minScale;
    props.maxScale = maxScale;
    return props;
}

engine::Mesh EnvironmentScenery::MakeMesh(const RoadPathManager& road) const {
    // Ground and props come from the same Terrain, so they share one road and one set of options.
    // The road's smoothPointList has to be filled before this runs.
    const Terrain land(road.smoothPointList, Land());
    engine::Mesh mesh = land.BuildMesh();
    mesh.Append(land.ScatterProps(Props()));
    return mesh;
}

void EnvironmentScenery::Register(engine::ComponentRegistry& r) {
    r.Add<EnvironmentScenery>("EnvironmentScenery")
        .Field("seed", &EnvironmentScenery::seed)
        .Field("propCount", &EnvironmentScenery::propCount)
        .Field("kinds", &EnvironmentScenery::kinds)
        .Field("minOffset", &EnvironmentScenery::minOffset)
        .Field("maxOffset", &EnvironmentScenery::maxOffset)
        .Field("minScale", &EnvironmentScenery::minScale)
        .Field("maxScale", &EnvironmentScenery::maxScale)
        .Field("roadHalfWidth", &EnvironmentScenery::roadHalfWidth)
        .Field("hillHeight", &EnvironmentScenery::hillHeight)
        .Field("ground", &EnvironmentScenery::ground)
        .Field("groundAlt", &EnvironmentScenery::groundAlt)
        .Field("peak", &EnvironmentScenery::peak);
}

}  // namespace zk
