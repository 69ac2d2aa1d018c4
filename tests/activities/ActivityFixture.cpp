/*
 * Reads a UI label's text by path, returning a message that names the path when no label is found.
 */
#include "tests/activities/ActivityFixture.h"

#include "engine/ui/UILabel.h"

namespace zk::test {

std::string ActivityGame::Text(const std::string& path) {
    engine::GameObject* node = Node(path);
    auto* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->GetText() : "<no label at " + path + ">";
}

}  // namespace zk::test
