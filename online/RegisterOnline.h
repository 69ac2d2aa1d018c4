#pragma once
// The online folder's template components: the platform bridge.
namespace engine {
class ComponentRegistry;
}

namespace zk {

void RegisterOnline(engine::ComponentRegistry& r);

}  // namespace zk
