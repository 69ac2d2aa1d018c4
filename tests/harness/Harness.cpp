/*
 * Builds, drives and takes down a headless run of the game. The constructor sets the process-wide
 * state, creates the runtime and its driver, and boots the game last. The input helpers then act
 * on the runtime and run frames so that the game can react, while the query helpers read the
 * singletons or the save file.
 */
#include "tests/harness/Harness.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UITouch.h"
#include "boot/GameBoot.h"
#include "boot/LoadingPage.h"
#include "engine/storage/Settings.h"
#include "online/AdService.h"
#include "online/ConsentGate.h"
#include "online/HouseAdService.h"
#include "online/PushService.h"
#include "online/privacyPolicy.h"
#include "player/PlayerData.h"
#include "ui/GameUIManager.h"
#include "ui/UIManager.h"

#include <fstream>
#include <iterator>

namespace zk::test {

// The first scene must already find the seed, the stored consent, the ad service and the earlier
// race, so booting comes last. A false consentGiven or racedBefore writes nothing; it does not
// reset a value that a reused dataDir already holds.
Harness::Harness(HarnessOptions options) : world_(options.dataDir) {
    engine::Clock::SetFixed(options.clock);
    engine::Random::Seed(options.seed);
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    ConsentGate::SetAllowed(false);
    PushService::Reset();
    if (options.consentGiven) engine::Settings::Instance().SetInt(privacyPolicy::kConsentKey, privacyPolicy::kAccepted);
    if (options.houseAds) AdService::Install(std::make_unique<HouseAdService>());
    else AdService::Install(std::make_unique<NoFillAdService>());
    runtime_ = std::make_unique<engine::Runtime>();
    driver_ = std::make_unique<engine::HeadlessDriver>(*runtime_);
    if (options.racedBefore) PlayerData::Instance().SetNewPlayerToFalse();
    if (options.boot) GameBoot::Start(*runtime_);
}

Harness::~Harness() {
    // The driver was built on a reference to the runtime, so it goes first. The ad service is
    // removed once the runtime that could call it is gone.
    driver_.reset();
    runtime_.reset();
    AdService::Install(nullptr);
    ConsentGate::SetAllowed(false);
    engine::Clock::UseSystem();
}

// The second frame lets the game see the key released, so a repeated call counts as a new press.
void Harness::PressKey(engine::Key key) {
    runtime_->input().SetKey(key, true);
    RunFrames(1);
    runtime_->input().SetKey(key, false);
    RunFrames(1);
}

std::string Harness::Tap(const std::string& path) {
    const engine::TapResult result = engine::Tap(path);
    // The frame runs even when the tap is refused.
    RunFrames(1);
    return result ? std::string() : path + ": " + result.reason;
}

std::string Harness::TapIntoRace() {
    if (std::string refused = Tap("MainInterface/Buttons/LevelSelect"); !refused.empty()) return refused;
    if (std::string refused = Tap("LevelSelect/Buttons/LevelInfo"); !refused.empty()) return refused;
    RunFrames(15);
    return Tap("LevelInfo/Buttons/ToRace");
}

std::string Harness::SavedRecord() const {
    std::ifstream in(world_.DataDir() / "PlayerData", std::ios::binary);
    // If the file cannot be opened, the iterator equals the end at once and the result is empty.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<UISceneModuleType> Harness::CurrentModule() const {
    // The race's manager is asked first, so it wins should both exist.
    if (GameUIManager* game = GameUIManager::Instance()) return game->curBoxType;
    if (UIManager* ui = UIManager::Instance()) return ui->curBoxType;
    return std::nullopt;
}

bool Harness::MenuShown() {
    UIManager* ui = UIManager::Instance();
    LoadingPage* page = LoadingPage::Instance();
    return ui && page && !page->IsShown() && ui->IsOpen(UISceneModuleType::MainInterface);
}

bool Harness::RaceOpen(UISceneModuleType module) {
    GameUIManager* game = GameUIManager::Instance();
    LoadingPage* page = LoadingPage::Instance();
    return game && page && !page->IsShown() && game->IsOpen(module);
}

std::string Harness::SceneName() { return runtime_->scenes().ActiveScene()->name(); }

}  // namespace zk::test
