/*
 * Builds the road mesh from the track's sample points: the samples are thinned, the component's
 * fields are copied into a road style, and the engine's road builder joins the two. The style is
 * always closed and has a start line, whatever the fields say.
 */
#include "race/RoadRibbon.h"

#include "engine/resources/ComponentRegistry.h"
#include "race/RoadPathManager.h"

namespace zk {

engine::RoadStyle RoadRibbon::Style() const {
    engine::RoadStyle style;
    style.width = width;
    style.lanes = lanes;
    style.kerbWidth = kerbWidth;
    style.stripeWidth = stripeWidth;
    style.surface = surface;
    style.kerbA = kerbA;
    style.kerbB = kerbB;
    style.stripe = stripe;
    style.closed = true;
    style.startLine = true;
    return style;
}

std::vector<engine::Vec3> RoadRibbon::Thin(const std::vector<engine::Vec3>& samples, float spacing) {
    std::vector<engine::Vec3> kept;
    if (samples.empty()) return kept;
    kept.push_back(samples.front());
    // Distance is taken from the last kept point, not the previous sample, so short steps add up.
    // With spacing 1.5 and samples at 0, 1, 2, 3, 4, 5, it keeps 0, 2, 4 and then 5; the final gap
    // may be shorter.
    for (std::size_t i = 1; i + 1 < samples.size(); ++i)
        if (glm::distance(samples[i], kept.back()) >= spacing) kept.push_back(samples[i]);
    // The closing sample stays, so the ribbon meets its start.
    if (samples.size() > 1) kept.push_back(samples.back());
    return kept;
}

engine::Mesh RoadRibbon::MakeMesh(const RoadPathManager& road) const {
    return engine::BuildRoad(Thin(road.smoothPointList, sampleSpacing), Style());
}

void RoadRibbon::Register(engine::ComponentRegistry& r) {
    r.Add<RoadRibbon>("RoadRibbon")
        .Field("width", &RoadRibbon::width)
        .Field("lanes", &RoadRibbon::lanes)
        .Field("kerbWidth", &RoadRibbon::kerbWidth)
        .Field("stripeWidth", &RoadRibbon::stripeWidth)
        .Field("surface", &RoadRibbon::surface)
        .Field("kerbA", &RoadRibbon::kerbA)
        .Field("kerbB", &RoadRibbon::kerbB)
        .Field("stripe", &RoadRibbon::stripe)
        .Field("sampleSpacing", &RoadRibbon::sampleSpacing);
}

}  // namespace zk
