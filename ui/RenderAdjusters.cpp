/*
 * Applies sorting order and tint to whatever drawn component shares the node, doing nothing when
 * there is none.
 */
#include "ui/RenderAdjusters.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIWidget.h"

namespace zk {

void ParticleLayer::Start() {
    if (auto* widget = GetComponent<engine::UIWidget>()) widget->SetSortingOrder(OrderInLayer);
}

void ParticleLayer::Register(engine::ComponentRegistry& r) {
    r.Add<ParticleLayer>("ParticleLayer").Field("OrderInLayer", &ParticleLayer::OrderInLayer);
}

void ChangeToGrayMaterial::OnEnable() {
    // A renderer set by the template is kept; otherwise the one found is remembered for later
    // enables.
    if (!mr) mr = engine::Handle<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    if (engine::MeshRenderer* renderer = mr.Get()) {
        renderer->tint = grayMaterial;
        return;
    }
    // Only reached without a renderer. The widget keeps its own alpha, so one at 0.5 becomes
    // (0.45, 0.45, 0.45, 0.5) with the default grey.
    if (auto* widget = GetComponent<engine::UIWidget>())
        widget->SetColor({grayMaterial.r, grayMaterial.g, grayMaterial.b, widget->color.a});
}

void ChangeToGrayMaterial::Register(engine::ComponentRegistry& r) {
    r.Add<ChangeToGrayMaterial>("ChangeToGrayMaterial")
        .Field("grayMaterial", &ChangeToGrayMaterial::grayMaterial)
        .Field("mr", &ChangeToGrayMaterial::mr);
}

}  // namespace zk
