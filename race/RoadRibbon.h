#pragma once
// The road of a race: a ribbon (surface, kerbs, lane stripes, start line) over the track's sample
// points, merged into static scenery on its object. It carries the road template ("Road/<name>")
// and builds once the track exists, again whenever the track is rebuilt.
#include <vector>

#include "engine/render/RoadMesh.h"
#include "race/TrackScenery.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class RoadRibbon : public TrackScenery {
public:
    // Cars run at offsets up to 18 either side, so the road is wider than the engine's default.
    float width = 42.0f;
    int lanes = 5;
    float kerbWidth = 1.2f;
    float stripeWidth = 0.3f;
    engine::Color surface{0.30f, 0.31f, 0.34f, 1};
    engine::Color kerbA{0.85f, 0.12f, 0.12f, 1};
    engine::Color kerbB{0.95f, 0.95f, 0.95f, 1};
    engine::Color stripe{0.95f, 0.95f, 0.90f, 1};
    // The track is sampled every few centimetres; the ribbon needs far fewer rows to look smooth.
    float sampleSpacing = 1.5f;

    engine::RoadStyle Style() const;
    // The samples at least `spacing` apart, keeping the first and the last.
    static std::vector<engine::Vec3> Thin(const std::vector<engine::Vec3>& samples, float spacing);

    static void Register(engine::ComponentRegistry& r);

protected:
    engine::Mesh MakeMesh(const RoadPathManager& road) const override;
};

}  // namespace zk
