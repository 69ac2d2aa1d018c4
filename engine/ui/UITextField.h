#pragma once
// A one-line text field: a tap focuses it, typed text (from the platform's text input) goes in,
// Backspace takes the last character out, and a label shows what is there (or the placeholder).
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class ComponentRegistry;
class UILabel;

class UITextField : public Component {
public:
    Handle<UILabel> label;           // shows the text
    std::string placeholder;          // shown while the field is empty
    int maxLength = 32;
    bool digitsOnly = false;          // other characters are dropped as they are typed

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    bool IsFocused() const { return focused_; }
    void Focus();
    void Blur() { focused_ = false; Refresh(); }

    // The platform driver hands over typed text (UTF-8) here; the focused field takes it.
    static void FeedText(std::string_view typed);

    void Awake() override;
    void Update() override;
    void OnDisable() override { focused_ = false; }

    static void Register(ComponentRegistry& r);

private:
    void Refresh();
    void Append(std::string_view typed);

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
