#pragma once
// The UI folder's template components: box bases, the module managers, the layer switch, masks.
namespace engine {
class ComponentRegistry;
}

namespace zk {

void RegisterUI(engine::ComponentRegistry& r);

}  // namespace zk
