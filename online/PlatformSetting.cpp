#include "online/PlatformSetting.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Parse.h"
#include "sound/AudioManger.h"

namespace zk {
namespace {

// One log line per host call: the prefix and the parsed value, or what could not be read.
std::optional<bool> HostBool(std::string_view method, std::string_view prefix, std::string_view text) {
    const std::optional<bool> value = engine::ParseBool(text);
    if (!value) {
        engine::Log::Error("host call " + std::string(method) + ": \"" + std::string(text) + "\" is not a boolean");
        return std::nullopt;
    }
    engine::Log::Info(std::string(prefix) + (*value ? "True" : "False"));
    return value;
}

}  // namespace

bool PlatformSetting::ShowMoreGame() {
    const PlatformSetting* live = Instance();
    return live ? live->showMoreGame : kDefaultShowMoreGame;
}

bool PlatformSetting::ShowAboutInfo() {
    const PlatformSetting* live = Instance();
    return live ? live->showAboutInfo : kDefaultShowAboutInfo;
}

void PlatformSetting::SetShowMoreGame(std::string_view text) {
    if (auto value = HostBool("SetShowMoreGame", "ShowMoreGame: ", text)) showMoreGame = *value;
}

void PlatformSetting::SetShowAboutInfo(std::string_view text) {
    if (auto value = HostBool("SetShowAboutInfo", "ShowAboutInfo: ", text)) showAboutInfo = *value;
}

void PlatformSetting::SetGameMusicEnable(std::string_view text) {
    // A mute, not a volume change: writing 0 over the stored volumes would lose the player's own.
    if (auto value = HostBool("SetGameMusicEnable", "GameMusicEnable: ", text))
        AudioManger::GetOrCreate().SetGameAudioEnabled(*value);
}

bool PlatformSetting::MoreGame() {
    engine::Log::Debug("OnMoreGame: no host to ask");
    return false;
}

bool PlatformSetting::AboutInfo() {
    engine::Log::Debug("OnAboutInfo: no host to ask");
    return false;
}

void PlatformSetting::Register(engine::ComponentRegistry& r) {
    r.Add<PlatformSetting>("PlatformSetting")
        .Field("showMoreGame", &PlatformSetting::showMoreGame)
        .Field("showAboutInfo", &PlatformSetting::showAboutInfo);
}

}  // namespace zk
