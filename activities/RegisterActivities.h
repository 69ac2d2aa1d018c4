#pragma once
// Registers the reward activities' components.
namespace engine {
class ComponentRegistry;
}

namespace zk {
void RegisterActivities(engine::ComponentRegistry& r);
}
