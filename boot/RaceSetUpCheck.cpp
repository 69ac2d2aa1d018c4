/*
 * Checks a loaded race scene from the director to the screen manager to the race screens and gives
 * the first obstacle as a sentence, which can then be shown in the scene's own dialog.
 */
#include "boot/RaceSetUpCheck.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "race/CarManager.h"
#include "ui/GameUIManager.h"
#include "ui/Screens.h"

namespace zk {

std::string RaceSetUpProblem() {
    const CarManager* director = CarManager::Instance();
    if (!director) return "the race scene has no race director";
    // The director's own error is preferred; the general sentence fills in only when it left none.
    if (!director->isStart)
        return director->lastError().empty() ? "the race could not be set up" : director->lastError();
    GameUIManager* ui = GameUIManager::Instance();
    if (!ui) return "the race scene has no screen manager";
    for (const ScreenInfo& screen : AllScreens()) {
        // A screen with no race canvas cannot hold up the race.
        if (screen.race.canvas == Canvas::None) continue;
        // Once every box was tried, a missing one has already logged why; trying again would log twice.
        const bool built = ui->AllBoxesCreated() ? ui->HasBox(screen.module) : ui->EnsureBox(screen.module);
        if (!built) {
            const std::string name(ModuleName(screen.module));
            return "the race screen " + name + " cannot be built from UIScene/" + name;
        }
    }
    return {};
}

bool ShowRaceSetUpProblem(const std::string& problem) {
    GameUIManager* ui = GameUIManager::Instance();
    // A null at one lookup runs through the rest, so one test covers them.
    engine::GameObject* dialog = ui ? ui->tranDialog.Get() : nullptr;
    engine::GameObject* text = dialog ? dialog->FindChild("TextInfo") : nullptr;
    engine::UILabel* label = text ? text->GetComponent<engine::UILabel>() : nullptr;
    if (!label) return false;
    label->SetText("The race cannot start: " + problem);
    dialog->SetActive(true);
    return true;
}

}  // namespace zk
