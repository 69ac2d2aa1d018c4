#include "ui/TextLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"

namespace zk {
namespace {

// The full-width marks that count double, besides the ideographs.
constexpr std::u32string_view kWideMarks = U"，。；？~！：‘“”’【】（）";

// The length of the UTF-8 sequence at text[i] and its code point; a malformed byte is one
// character of its own, so the text is never cut inside a sequence nor loses a byte.
std::size_t Decode(std::string_view text, std::size_t i, char32_t& out) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) {
        out = b;
        return 1;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(text[i + k]);
        if ((cont >> 6) != 0x2) {
            out = b;
            return 1;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    out = c;
    return len;
}

}  // namespace

int TextLayer::CharWidth(char32_t c) {
    if (c >= 0x4E00 && c <= 0x9FA5) return 2;
    return kWideMarks.find(c) != std::u32string_view::npos ? 2 : 1;
}

std::string TextLayer::WarpWord(std::string_view text, int lineWidth) {
    if (lineWidth < 1) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / static_cast<std::size_t>(lineWidth) + 1);
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t len = Decode(text, i, c);
        if (c == U'\n') {
            out += '\n';
            width = 0;
        } else {
            const int w = CharWidth(c);
            // A line already holding something breaks before the character that would overflow it.
            if (width > 0 && width + w > lineWidth) {
                out += '\n';
                width = 0;
            }
            out.append(text.substr(i, len));
            width += w;
        }
        i += len;
    }
    return out;
}

void TextLayer::LateUpdate() {
    if (lineWidth < 2) return;
    engine::UILabel* label = GetComponent<engine::UILabel>();
    if (!label || label->GetText() == wrapped_) return;
    wrapped_ = WarpWord(label->GetText(), lineWidth);
    label->SetText(wrapped_);
}

void TextLayer::Register(engine::ComponentRegistry& r) { r.Add<TextLayer>("TextLayer").Field("lineWidth", &TextLayer::lineWidth); }

}  // namespace zk
