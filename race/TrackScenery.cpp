#include "race/TrackScenery.h"

#include "engine/render/RenderComponents.h"
#include "race/RoadPathManager.h"

namespace zk {

bool TrackScenery::Build() {
    const RoadPathManager* road = RoadPathManager::Instance();
    if (!road || !road->IsValid()) return false;
    engine::Mesh mesh = MakeMesh(*road);
    auto* scenery = GetComponent<engine::StaticScenery>();
    if (!scenery) scenery = gameObject()->AddComponent<engine::StaticScenery>();
    scenery->SetMesh(std::move(mesh));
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
