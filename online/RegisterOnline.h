#pragma once
// The online folder's template components: the platform bridge, ads and consent.
namespace engine {
class ComponentRegistry;
}

namespace zk {

void RegisterOnline(engine::ComponentRegistry& r);

}  // namespace zk
