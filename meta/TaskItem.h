#pragma once
// One star mission's row on the level panel: its wording and the mark of a mission already met.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ComponentRegistry;
class UILabel;
}  // namespace engine

namespace zk {

class TaskItem : public engine::Component {
public:
    engine::Handle<engine::UILabel> ContentText;
    engine::Handle<engine::GameObject> GetImage;

    void Awake() override;
    void SetContentText(const std::string& text);
    void SetGetImage(bool done);

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
