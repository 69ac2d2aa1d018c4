#pragma once
// Scenery built from the race track's sample points and merged into static scenery on its
// object; it is set up once the track exists and again whenever the track is rebuilt, and its
// mesh is made the first time something draws it.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace zk {

class RoadPathManager;

class TrackScenery : public engine::Component {
public:
    void LateUpdate() override;
    // Builds from the current track now; false when there is no usable track yet.
    bool Build();
    bool built() const { return builtSamples_ != 0; }

protected:
    virtual engine::Mesh MakeMesh(const RoadPathManager& road) const = 0;

private:
    std::size_t builtSamples_ = 0;
    float builtLength_ = 0.0f;
};

}  // namespace zk
