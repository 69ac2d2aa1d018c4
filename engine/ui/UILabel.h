#pragma once
// A text label: UTF-8 text, size, colour, alignment, and a line width past which it wraps.
// Lines and bounds come from the fixed per-code-point estimate in TextMeasure.h.
#include <string>
#include <vector>

#include "engine/ui/UIWidget.h"

namespace engine {

enum class UITextAlign { Left = 0, Center = 1, Right = 2 };
enum class UITextVAlign { Top = 0, Middle = 1, Bottom = 2 };

class UILabel : public UIWidget {
public:
    std::string text;
    float fontSize = 24.0f;    // UI units; also the line height
    UITextAlign alignment = UITextAlign::Center;
    UITextVAlign verticalAlignment = UITextVAlign::Middle;
    float lineWidth = 0.0f;    // UI units before scale; 0: no wrapping

    UIWidgetKind kind() const override { return UIWidgetKind::Label; }

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }

    // The text broken into lines for drawing.
    const std::vector<std::string>& Lines() const;
    // Width of the widest line and height of all lines, in UI units before scale.
    Vec2 TextSize() const;
    // The area of the text around the anchor, by the alignments.
    UIRect WorldRect() const override;

    static void Register(ComponentRegistry& r);

private:
    void Relayout() const;
    mutable std::string laidText_;
    mutable float laidSize_ = -1.0f, laidWidth_ = -1.0f;
    mutable std::vector<std::string> lines_;
    mutable Vec2 textSize_{0.0f};
};

}  // namespace engine
