#pragma once
// Word wrap for the game's labels: a label with a line width of 2 or more is wrapped again
// whenever its text changes. Widths count 2 for a CJK ideograph or a full-width mark, 1 otherwise.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class UILabel;
}  // namespace engine

namespace zk {

class TextLayer : public engine::Component {
public:
    int lineWidth = 0;  // set from the template; below 2 the label is left alone

    void LateUpdate() override;

    // Breaks text so that no line is wider than lineWidth: between code points, keeping the line
    // feeds it has, and never making an empty line (a character wider than a line gets one of its
    // own). A lineWidth below 1 returns the text unchanged.
    static std::string WarpWord(std::string_view text, int lineWidth);
    // The width one code point counts for.
    static int CharWidth(char32_t c);

    static void Register(engine::ComponentRegistry& r);

private:
    std::string wrapped_;
};

}  // namespace zk
