#pragma once
// Registers every UI toolkit component with a component registry, so screen templates can carry them.
namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

void RegisterAll(ComponentRegistry& registry);

}  // namespace engine::ui
