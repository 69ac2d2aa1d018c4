/*
 * Gives activity boxes their shared widget access, click wiring and closing. The text, sprite,
 * visibility and click helpers go through Node, directly or by way of Widget, so a wrong path
 * costs one log line and a skipped step rather than a crash. Closing runs from CloseOnClick
 * through Hide to the manager, which is told which module went away.
 */
#include "activities/ActivityBox.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UIManagerBase.h"

namespace zk {

// The box hides itself first and then reports its module to the manager; a box without a manager
// still hides.
void ActivityBox::Hide() {
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void ActivityBox::CloseOnClick() {
    Play(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void ActivityBox::RegisterHandlers(Handlers& handlers) {
    // The stored handler may outlive the box, so it holds a handle and tests it before the call.
    engine::Handle<ActivityBox> self(this);
    handlers["CloseOnClick"] = [self] {
        if (self) self->CloseOnClick();
    };
}

engine::GameObject* ActivityBox::Node(const std::string& path, engine::GameObject* root) const {
    engine::GameObject* from = root ? root : gameObject();
    engine::GameObject* node = from->FindChild(path);
    if (!node) engine::Log::Error("template " + gameObject()->name() + ": no node at \"" + path + "\"");
    return node;
}

void ActivityBox::SetText(const std::string& path, const std::string& text, engine::GameObject* root) const {
    if (auto* label = Widget<engine::UILabel>(path, root)) label->SetText(text);
}

void ActivityBox::SetSprite(const std::string& path, const std::string& sprite, engine::GameObject* root) const {
    if (auto* image = Widget<engine::UISprite>(path, root)) image->SetSpriteName(sprite);
}

void ActivityBox::SetShown(const std::string& path, bool shown, engine::GameObject* root) const {
    if (engine::GameObject* node = Node(path, root)) node->SetActive(shown);
}

// Each call adds another listener, so wire a given button once. The handle test comes before the
// action, which lets callers capture a bare this.
void ActivityBox::OnClick(const std::string& path, std::function<void()> action, engine::GameObject* root) {
    auto* button = Widget<engine::UIButton>(path, root);
    if (!button) return;
    engine::Handle<ActivityBox> self(this);
    button->onClick.Add([self, action = std::move(action)] {
        if (self) action();
    });
}

void ActivityBox::Open(UISceneModuleType module) const {
    if (UIManagerBase* owner = Manager()) owner->ShowModule(module);
}

void ActivityBox::Play(AudioManger::SoundName sound) { AudioManger::GetOrCreate().PlaySound(sound); }

void ActivityBox::Register(engine::ComponentRegistry& r) { r.Add<ActivityBox>("ActivityBox").Inherit<UIBoxBase>(); }

}  // namespace zk
