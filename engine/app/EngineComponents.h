#pragma once
// Registers every engine component a template may carry (physics, drawing, UI) with a registry.
namespace engine {

class ComponentRegistry;

// Safe to call more than once.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
