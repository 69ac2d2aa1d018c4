/*
 * Binds a generic screen's buttons to actions and sends its closing through the module manager.
 * Init attaches the clicks, and a button under "Buttons" passes its node name to ActionOnClick,
 * which shows a module or loads a scene. The close button and, outside the two main screens, the
 * back key both reach CloseOnClick, which plays its sound and then calls Hide. Every click lambda
 * holds a handle to the box and tests it first, so a click that outlives the box does nothing.
 */
#include "ui/PlaceholderBox.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/core/Log.h"
#include "player/GlobalConst.h"
#include "ui/SceneSwitch.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "ui/UIManagerBase.h"

namespace zk {

// A closeButton already set from the template wins; the child lookup only fills an empty one. Each
// call adds listeners again, so a second Init would make one click act twice.
void PlaceholderBox::Init() {
    if (!closeButton)
        if (engine::GameObject* node = gameObject()->FindChild("CloseButton"))
            closeButton = engine::Handle<engine::UIButton>(node->GetComponent<engine::UIButton>());
    // A close button that names its handler is bound by the base with the others.
    if (closeButton && closeButton->handler.empty()) {
        engine::Handle<PlaceholderBox> self(this);
        closeButton->onClick.Add([self] {
            if (self) self->CloseOnClick();
        });
    }
    if (engine::GameObject* buttons = gameObject()->FindChild("Buttons")) {
        engine::Handle<PlaceholderBox> self(this);
        for (engine::Transform* child : buttons->transform().children()) {
            auto* button = child->gameObject()->GetComponent<engine::UIButton>();
            if (!button) continue;
            // Copied by value into the lambda, so renaming the node later does not change what the
            // button does.
            const std::string action = child->gameObject()->name();
            button->onClick.Add([self, action] {
                if (self) self->ActionOnClick(action);
            });
        }
    }
    UIBoxBase::Init();
}

// Offers CloseOnClick by name, for buttons whose handler field asks for it. Init skips a close
// button with such a name, which keeps it from being bound twice.
void PlaceholderBox::RegisterHandlers(Handlers& handlers) {
    engine::Handle<PlaceholderBox> self(this);
    handlers["CloseOnClick"] = [self] {
        if (self) self->CloseOnClick();
    };
}

void PlaceholderBox::ActionOnClick(const std::string& action) {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
    // Module names are tried first, so one that matched "ToRace" or "ToMenu" would hide that scene
    // action. A match ends here even when there is no manager to show it.
    if (std::optional<UISceneModuleType> module = ModuleFromName(action)) {
        if (UIManagerBase* owner = Manager()) owner->ShowModule(*module);
        return;
    }
    // When switching is unavailable, both scene actions fall through to the warning, and neither
    // the player's selection nor GlobalConst is touched.
    const bool page = SceneSwitch::Available();
    if (action == "ToRace" && page) {
        PlayerData& player = PlayerData::Instance();
        player.SetGameMode("Level");
        player.SetSelectedLevel(player.GetCurrentChallengeLevel());
        // The target scene is written before Load, here and in the menu branch.
        GlobalConst::SceneName = SceneType::GameScene;
        SceneSwitch::Load();
    } else if (action == "ToMenu" && page) {
        GlobalConst::SceneName = SceneType::UIScene;
        GlobalConst::ShowModuleType = UISceneModuleType::MainInterface;
        SceneSwitch::Load();
    } else {
        engine::Log::Warning("box " + gameObject()->name() + ": button \"" + action + "\" names no action");
    }
}

// The base hides the box first, then the manager is told which module closed; without a manager
// only the box itself changes.
void PlaceholderBox::Hide() {
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void PlaceholderBox::Back() {
    // The main screens are never closed by the back key: the menu asks to quit, the race pauses.
    if (moduleType == UISceneModuleType::MainInterface || moduleType == UISceneModuleType::GamePlayerUI) {
        if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
        if (UIManagerBase* owner = Manager())
            owner->ShowModule(moduleType == UISceneModuleType::MainInterface ? UISceneModuleType::ExitGame
                                                                            : UISceneModuleType::GamePause);
        return;
    }
    CloseOnClick();
}

void PlaceholderBox::CloseOnClick() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void PlaceholderBox::Register(engine::ComponentRegistry& r) {
    r.Add<PlaceholderBox>("PlaceholderBox")
        .Field("titleLabel", &PlaceholderBox::titleLabel)
        .Field("closeButton", &PlaceholderBox::closeButton);
}

}  // namespace zk
