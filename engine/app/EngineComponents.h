#pragma once
// Registers every engine component a template may carry (physics, animation, drawing, UI).
namespace engine {

class ComponentRegistry;

// Safe to call more than once.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
