#include "race/RoadRibbon.h"

#include "engine/render/RenderComponents.h"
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

bool RoadRibbon::Build() {
    const RoadPathManager* road = RoadPathManager::Instance();
    if (!road || !road->IsValid()) return false;
    auto* scenery = GetComponent<engine::StaticScenery>();
    if (!scenery) scenery = gameObject()->AddComponent<engine::StaticScenery>();
    scenery->SetMesh(engine::BuildRoad(road->smoothPointList, Style()));
    builtSamples_ = road->smoothPointList.size();
    builtLength_ = road->pathLen;
    return true;
}

void RoadRibbon::LateUpdate() {
    // The track can be rebuilt in place (a refresh), so compare rather than build once.
    const RoadPathManager* road = RoadPathManager::Instance();
    if (!road || !road->IsValid()) return;
    if (road->smoothPointList.size() != builtSamples_ || road->pathLen != builtLength_) Build();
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
        .Field("stripe", &RoadRibbon::stripe);
}

}  // namespace zk
