// Drawing a model that stands on the UI, between the UI's own draws.
#include <algorithm>
#include <cmath>

#include "engine/render/Gl.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::DrawUiModel(const UiModel& model, const std::optional<UiRect>& clip, const Environment& env) {
    if (model.meshes.empty()) return;
    const gl::Api& gl = context_.Gl();
    const float scale = UiScale();
    const float w = static_cast<float>(context_.DrawableWidth()), h = static_cast<float>(context_.DrawableHeight());
    // UI units straight onto the screen, as the UI shader places them; depth spans what a model needs.
    constexpr float kDepth = 4000.0f;
    const Mat4 viewProjection = glm::scale(Mat4(1.0f), Vec3(2.0f * scale / w, 2.0f * scale / h, 1.0f / kDepth));
    std::optional<UiRect> area = model.area;
    if (clip) {
        if (!area) area = clip;
        else area = UiRect{std::max(area->xMin, clip->xMin), std::max(area->yMin, clip->yMin),
                           std::min(area->xMax, clip->xMax), std::min(area->yMax, clip->yMax)};
    }
    if (area) {
        if (area->xMax <= area->xMin || area->yMax <= area->yMin) return;
        const auto x0 = static_cast<GLint>(std::floor(w * 0.5f + area->xMin * scale));
        const auto y0 = static_cast<GLint>(std::floor(h * 0.5f + area->yMin * scale));
        const auto x1 = static_cast<GLint>(std::ceil(w * 0.5f + area->xMax * scale));
        const auto y1 = static_cast<GLint>(std::ceil(h * 0.5f + area->yMax * scale));
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(x0, y0, x1 - x0, y1 - y0);
    }
    // Its own depth: the 3D scene behind the UI does not hide it.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CW);
    gl.Disable(GL_BLEND);
    Environment lighting = env;
    lighting.lightDirection = model.lightDirection;
    SetMeshLighting(viewProjection, Vec3(0.0f, 0.0f, -kDepth), lighting, false);
    DrawInstances(model.meshes);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DEPTH_TEST);
    if (area) gl.Disable(GL_SCISSOR_TEST);
}

}  // namespace engine
