#include "race/TrackScenery.h"

#include "engine/render/RenderComponents.h"
#include "race/RoadPathManager.h"

namespace zk {

bool TrackScenery::Build() {
    const RoadPathManager* road = RoadPathManager::Instance();
    if (!road || !road->IsValid()) return false;
    auto* scenery = GetComponent<engine::StaticScenery>();
    if (!scenery) scenery = gameObject()->AddComponent<engine::StaticScenery>();
    // Made when the renderer first asks: a headless race never pays for its land and props.
    scenery->SetMeshSource([self = engine::Handle<TrackScenery>(this)]() -> engine::Mesh {
        const RoadPathManager* track = RoadPathManager::Instance();
        if (!self || !track || !track->IsValid()) return {};
        return self->MakeMesh(*track);
    });
    builtSamples_ = road->smoothPointList.size();
    builtLength_ = road->pathLen;
    return true;
}

void TrackScenery::LateUpdate() {
    // The track can be rebuilt in place (a refresh), so compare rather than build once.
    const RoadPathManager* road = RoadPathManager::Instance();
    if (!road || !road->IsValid()) return;
    if (road->smoothPointList.size() != builtSamples_ || road->pathLen != builtLength_) Build();
}

}  // namespace zk
