#pragma once
// The tutorial's steps on the menus: when each screen shows its step, and what the step's copy
// does (the real button's action). The screens call these from their Show or Hide.
namespace zk {

class CharacterDetailControllor;
class LevelInfoControllor;
class MainInterfaceControllor;

namespace menu_guide {

// Render layers the mask moves to while a step is drawn over a dialog.
constexpr int kLeftRoleMaskLayer = 11;
constexpr int kLevelInfoMaskLayer = 12;

// The main menu's steps, tried in order: start a level (a new player), upgrade the first hero
// (third level, signed in), look at the hero to the left (fourth level, signed in). True when one
// shows.
bool ShowOnMainInterface(const MainInterfaceControllor& menu);
// The level panel's start step at the second and fourth levels.
bool ShowOnLevelInfo();
// The hero detail's upgrade step on the first hero at the third level.
bool ShowOnCharacterDetail(const CharacterDetailControllor& detail);
// After the sign-in box closes: the upgrade step (third level) or the left-hero step (fourth).
bool ShowAfterSignIn();

}  // namespace menu_guide
}  // namespace zk
