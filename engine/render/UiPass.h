#pragma once
// The UI toolkit's visible widgets, in its draw order, as render-list items.
namespace engine {

struct RenderList;

void AddUiWidgets(RenderList& list);

}  // namespace engine
