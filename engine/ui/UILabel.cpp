/*
 * Lays out label text on demand. Lines and TextSize call Relayout, which wraps again only when the
 * text, font size or line width differs from the last layout, so the public fields can be written
 * directly. WorldRect scales the measured size and places it around the anchor.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextMeasure.h"

namespace engine {

void UILabel::Relayout() const {
    if (laidText_ == text && laidSize_ == fontSize && laidWidth_ == lineWidth) return;
    laidText_ = text;
    laidSize_ = fontSize;
    laidWidth_ = lineWidth;
    lines_ = text.empty() ? std::vector<std::string>{} : WrapText(text, fontSize, lineWidth);
    float widest = 0;
    for (const auto& line : lines_) widest = std::max(widest, MeasureLineWidth(Utf8Codepoints(line), fontSize));
    textSize_ = {widest, LineHeight(fontSize) * static_cast<float>(lines_.size())};
}

const std::vector<std::string>& UILabel::Lines() const {
    Relayout();
    return lines_;
}

Vec2 UILabel::TextSize() const {
    Relayout();
    return textSize_;
}

UIRect UILabel::WorldRect() const {
    const Vec2 s = WorldScale();
    const Vec2 t = TextSize();
    const float w = t.x * std::abs(s.x), h = t.y * std::abs(s.y);
    const Vec2 p = WorldPosition();
    // Starts centred, then alignment puts the named edge on the anchor. With y up, Top hangs the
    // text below it: p.y = 100 and h = 48 give 52 to 100.
    float x0 = p.x - w * 0.5f, y0 = p.y - h * 0.5f;
    if (alignment == UITextAlign::Left) x0 = p.x;
    if (alignment == UITextAlign::Right) x0 = p.x - w;
    if (verticalAlignment == UITextVAlign::Top) y0 = p.y - h;
    if (verticalAlignment == UITextVAlign::Bottom) y0 = p.y;
    return {x0, y0, x0 + w, y0 + h};
}

}  // namespace engine
