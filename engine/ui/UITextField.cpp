#include "engine/ui/UITextField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace engine {
namespace {

// Typed text waiting for the focused field; bounded so typing with no field focused cannot grow it.
std::string& Typed() {
    static std::string typed;
    return typed;
}
constexpr std::size_t kTypedLimit = 256;
// The one field that takes typing.
ObjectId& FocusedField() {
    static ObjectId id;
    return id;
}

}  // namespace

void UITextField::FeedText(std::string_view typed) {
    std::string& buffer = Typed();
    buffer.append(typed.substr(0, kTypedLimit - std::min(kTypedLimit, buffer.size())));
}

void UITextField::SetText(std::string_view text) {
    text_.clear();
    Append(text);
}

void UITextField::Focus() {
    FocusedField() = Id();
    focused_ = true;
    Typed().clear();   // what was typed before the field was chosen is not meant for it
    Refresh();
}

void UITextField::Awake() {
    if (auto* button = gameObject()->GetComponent<UIButton>()) {
        Handle<UITextField> self(this);
        button->onClick.Add([self] {
            if (self) self->Focus();
        });
    }
    Refresh();
}

void UITextField::Append(std::string_view typed) {
    for (char c : typed) {
        if (static_cast<int>(text_.size()) >= maxLength) break;
        if (digitsOnly && (c < '0' || c > '9')) continue;
        if (static_cast<unsigned char>(c) < 0x20) continue;
        text_.push_back(c);
    }
    Refresh();
}

void UITextField::Update() {
    if (focused_ && !(FocusedField() == Id())) focused_ = false;
    if (!focused_) return;
    std::string typed;
    typed.swap(Typed());
    if (!typed.empty()) Append(typed);
    if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
        // Drop a whole UTF-8 character, not one byte of it.
        std::size_t end = text_.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
        text_.erase(end);
        Refresh();
    }
}

void UITextField::Refresh() {
    UILabel* shown = label.Get();
    if (!shown) return;
    shown->SetText(text_.empty() && !focused_ ? placeholder : text_ + (focused_ ? "|" : ""));
}

void UITextField::Register(ComponentRegistry& r) {
    r.Add<UITextField>("UITextField")
        .Field("label", &UITextField::label)
        .Field("placeholder", &UITextField::placeholder)
        .Field("maxLength", &UITextField::maxLength)
        .Field("digitsOnly", &UITextField::digitsOnly);
}

}  // namespace engine
