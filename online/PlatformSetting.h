#pragma once
// The game's end of the host bridge: switches the host sets by name with one text argument, and
// what the game asks of the host. On the desktop there is no host: the switches keep their
// defaults and the game answers the requests itself.
#include <string_view>

#include "engine/core/SingleInstance.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class PlatformSetting : public engine::SingleInstance<PlatformSetting> {
public:
    // The desktop has no store page to send the player to, but can say what the game is.
    static constexpr bool kDefaultShowMoreGame = false;
    static constexpr bool kDefaultShowAboutInfo = true;

    bool showMoreGame = kDefaultShowMoreGame;
    bool showAboutInfo = kDefaultShowAboutInfo;

    // The switches of the live bridge, or their defaults when there is none.
    static bool ShowMoreGame();
    static bool ShowAboutInfo();

    // Host calls. A text that is no boolean is logged and changes nothing.
    void SetShowMoreGame(std::string_view text);
    void SetShowAboutInfo(std::string_view text);
    // Mutes (false) or unmutes (true) all game audio; the player's volumes are kept.
    void SetGameMusicEnable(std::string_view text);

    // Requests to the host; false when no host took them (the desktop), so the game shows its own.
    bool MoreGame();
    bool AboutInfo();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
