#pragma once
// The game's end of the host bridge: switches the host sets by name with one text argument, and
// what the game asks of the host. On the desktop the switches come from the template, the record,
// the host file and --host options; the desktop host answers the requests.
#include <string>
#include <string_view>

#include "engine/core/SingleInstance.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class PlatformSetting : public engine::SingleInstance<PlatformSetting> {
public:
    enum class ChannelItemType : int { SDK = 0, Default = 1 };

    // The desktop has no store page to send the player to, but can say what the game is.
    static constexpr bool kDefaultShowMoreGame = false;
    static constexpr bool kDefaultShowAboutInfo = true;

    ChannelItemType channelType = ChannelItemType::Default;
    bool showMoreGame = kDefaultShowMoreGame;
    bool showAboutInfo = kDefaultShowAboutInfo;
    std::string telephoneNumber = "-";
    std::string appName;
    bool playBreathingEffect = true;
    bool playFingerGuide = true;
    bool isOpenActivity = false;
    bool isOpenExchangeActivity = false;
    bool isOpenSmashEgg = false;
    bool isOpenLuckyNumbersActivity = false;
    bool isOpenClearanceRedPaper = false;
    bool isOpenGamePlayingActivity = false;
    bool isShowComplainBtn = false;
    // What the device information says of the build when the host gives none.
    std::string versionCode = "1";
    std::string channelid = "6866023";

    // The switches of the live bridge, or their defaults when there is none.
    static bool ShowMoreGame();
    static bool ShowAboutInfo();

    // Restores the switches kept in the record, then applies the host file and --host options.
    void Start() override;

    // Host calls. A text that does not parse is logged and changes nothing.
    void SetChannelType(std::string_view text);
    void SetShowMoreGame(std::string_view text);
    void SetShowAboutInfo(std::string_view text);
    void SetTelephoneNumber(std::string_view text);
    void SetPlayBreathingEffectState(std::string_view text);
    void SetPlayFingerGuideState(std::string_view text);
    void SetOpenActivity(std::string_view text);
    void SetOpenExchangeActivity(std::string_view text);
    void SetOpenSmashEgg(std::string_view text);
    void SetOpenLuckyNumbersActivity(std::string_view text);
    void SetOpenClearanceRedPaper(std::string_view text);
    // Switching on for the first time resets the activity's stored progress; later switches keep it.
    void SetOpenGamePlayingActivity(std::string_view text);
    void SetIsShowComplainBtn(std::string_view text);
    // Mutes (false) or unmutes (true) all game audio; the player's volumes are kept.
    void SetGameMusicEnable(std::string_view text);

    // A host call by its method name; false (logged) for a name the bridge does not have.
    bool CallByName(std::string_view method, std::string_view text);

    // Requests to the host; false when no host took them (the desktop), so the game shows its own.
    bool ExitGame();
    bool MoreGame();
    bool AboutInfo();
    // The device information the activity requests carry. Before consent, and whenever the host
    // gives none, it is the default object: placeholders, the version code and the channel.
    static std::string GetPhoneInfoJsonData();

    // Where the channel type is kept in the player record.
    static constexpr const char* kChannelKey = "ChannelType";

    static void Register(engine::ComponentRegistry& r);

private:
    void RestoreFromRecord();
    void EnsureGamePlayingActivitySetUp();
};

}  // namespace zk
