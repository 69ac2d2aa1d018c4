#pragma once
// The UI toolkit's visible widgets, in its draw order, as render-list items. A model view becomes
// an empty UiModel that the scene renderer fills with the meshes under it.
namespace engine {

struct RenderList;

void AddUiWidgets(RenderList& list);

}  // namespace engine
