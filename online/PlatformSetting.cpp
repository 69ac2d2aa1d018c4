/*
 * Holds the switches that the host sets by name with text values, and passes a few requests back
 * to the host. At start the template's fields are completed from the player record, and the host's
 * calls are applied last. CallByName finds the setter in a table; the setter parses the text and
 * leaves its state alone when a boolean or channel cannot be read. Some settings are also written
 * to PlayerData, while others live in this component alone.
 */
#include "online/PlatformSetting.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Parse.h"
#include "online/ConsentGate.h"
#include "online/GameInfo.h"
#include "online/HostCalls.h"
#include "online/PlatformHost.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"

namespace zk {
namespace {

// One log line per host call: the prefix and the parsed value, or what could not be read.
std::optional<bool> HostBool(std::string_view method, std::string_view prefix, std::string_view text) {
    // An empty result means unreadable, which callers must keep apart from a readable false.
    const std::optional<bool> value = engine::ParseBool(text);
    if (!value) {
        engine::Log::Error("host call " + std::string(method) + ": \"" + std::string(text) + "\" is not a boolean");
        return std::nullopt;
    }
    engine::Log::Info(std::string(prefix) + (*value ? "True" : "False"));
    return value;
}

// On unreadable text the field keeps its earlier value instead of falling to false.
void SetBool(bool& field, std::string_view method, std::string_view prefix, std::string_view text) {
    if (auto value = HostBool(method, prefix, text)) field = *value;
}

}  // namespace

bool PlatformSetting::ShowMoreGame() {
    // Callers may ask while no component is live; the compiled default then answers.
    const PlatformSetting* live = Instance();
    return live ? live->showMoreGame : kDefaultShowMoreGame;
}

bool PlatformSetting::ShowAboutInfo() {
    const PlatformSetting* live = Instance();
    return live ? live->showAboutInfo : kDefaultShowAboutInfo;
}

void PlatformSetting::Start() {
    // A name set by the template is kept; only an empty one is filled in.
    if (appName.empty()) appName = std::string(GameInfo::kName);
    RestoreFromRecord();
    // A template that starts with the activity on sets it up as a host call would.
    if (isOpenGamePlayingActivity) EnsureGamePlayingActivitySetUp();
    // Runs last, so a host call overrides both the template's value and the one restored from the
    // record.
    HostCalls::ApplyTo(*this);
}

void PlatformSetting::RestoreFromRecord() {
    PlayerData& player = PlayerData::Instance();
    // Read from the live record only: an installation that never had a channel keeps the default.
    const auto& record = player.LiveData();
    if (record.is_object()) {
        const auto it = record.find(kChannelKey);
        // A channel stored as anything but an integer, such as the text "1", is passed over
        // without a log line.
        if (it != record.end() && it->is_number_integer()) {
            const int stored = it->get<int>();
            // The range is checked before the cast, so a stored 2 is logged and channelType keeps
            // its present value.
            if (stored == 0 || stored == 1) channelType = static_cast<ChannelItemType>(stored);
            else engine::Log::Error("player record: ChannelType " + std::to_string(stored) + " is no channel; kept " +
                                    std::to_string(static_cast<int>(channelType)));
        }
    }
    // Unlike the channel, these two are taken over without checking that the record has an entry:
    // whatever the getters return replaces the field.
    playBreathingEffect = player.GetPlayBreathingEffectState();
    playFingerGuide = player.GetPlayFingerGuideState();
}

void PlatformSetting::SetChannelType(std::string_view text) {
    const std::optional<int> value = engine::ParseInt(text);
    // Text that is no number and a number out of range, such as "2", are refused alike, before the
    // field or the record is touched.
    if (!value || (*value != 0 && *value != 1)) {
        engine::Log::Error("host call SetChannelType: \"" + std::string(text) + "\" is no channel (0 or 1)");
        return;
    }
    engine::Log::Info("ChannelType: " + std::to_string(*value));
    channelType = static_cast<ChannelItemType>(*value);
    // Saved under the same key that RestoreFromRecord looks up.
    PlayerData::Instance().SetProperty(kChannelKey, *value);
}

void PlatformSetting::SetShowMoreGame(std::string_view text) {
    SetBool(showMoreGame, "SetShowMoreGame", "ShowMoreGame: ", text);
}

void PlatformSetting::SetShowAboutInfo(std::string_view text) {
    SetBool(showAboutInfo, "SetShowAboutInfo", "ShowAboutInfo: ", text);
}

void PlatformSetting::SetTelephoneNumber(std::string_view text) {
    // Stored as it comes, with no check of its form; empty text clears the number.
    telephoneNumber = std::string(text);
    // A phone number is the player's own: the log says only that one arrived.
    engine::Log::Info(std::string("TelephoneNumber: ") + (text.empty() ? "(empty)" : "(set)"));
}

void PlatformSetting::SetPlayBreathingEffectState(std::string_view text) {
    // The field and the record change together, and only after a good parse, so they cannot drift
    // apart on bad text.
    if (auto value = HostBool("SetPlayBreathingEffectState", "PlayBreathingEffect: ", text)) {
        playBreathingEffect = *value;
        PlayerData::Instance().SetPlayBreathingEffectState(*value);
    }
}

void PlatformSetting::SetPlayFingerGuideState(std::string_view text) {
    if (auto value = HostBool("SetPlayFingerGuideState", "PlayFingerGuide: ", text)) {
        playFingerGuide = *value;
        PlayerData::Instance().SetPlayFingerGuideState(*value);
    }
}

void PlatformSetting::SetOpenActivity(std::string_view text) {
    // Changes the field only. Nothing goes to the player record, so a new component starts from
    // its template's value until the host calls again.
    SetBool(isOpenActivity, "SetOpenActivity", "SetOpenActivity", text);
}

void PlatformSetting::SetOpenExchangeActivity(std::string_view text) {
    SetBool(isOpenExchangeActivity, "SetOpenExchangeActivity", "SetOpenExchangeActivity ", text);
}

void PlatformSetting::SetOpenSmashEgg(std::string_view text) {
    SetBool(isOpenSmashEgg, "SetOpenSmashEgg", "SetOpenSmashEgg", text);
}

void PlatformSetting::SetOpenLuckyNumbersActivity(std::string_view text) {
    SetBool(isOpenLuckyNumbersActivity, "SetOpenLuckyNumbersActivity", "isOpenLuckyNumbersActivity ", text);
}

void PlatformSetting::SetOpenClearanceRedPaper(std::string_view text) {
    SetBool(isOpenClearanceRedPaper, "SetOpenClearanceRedPaper", "isOpenClearanceRedPaper ", text);
}

void PlatformSetting::SetOpenGamePlayingActivity(std::string_view text) {
    const std::optional<bool> value = HostBool("SetOpenGamePlayingActivity", "isOpenGamePlayingActivity ", text);
    // Unreadable text must stop here: the switch keeps its state, and reading the empty optional
    // below would be undefined.
    if (!value) return;
    isOpenGamePlayingActivity = *value;
    // Switching off keeps the set-up flag, so switching on again does not wipe the player's progress.
    if (*value) EnsureGamePlayingActivitySetUp();
}

void PlatformSetting::EnsureGamePlayingActivitySetUp() {
    PlayerData& player = PlayerData::Instance();
    // Start and the setter can both come here, in the same run or a later one, so the stored flag
    // makes repeats harmless: a player at stage 3 stays there when the activity is switched on
    // again.
    if (player.GetGamePlayingActivityInit()) return;
    player.SetGamePlayingActivityInit(true);
    player.SetGamePlayingActivityScore(0);
    // Stages count from 1, while the score starts from 0.
    player.SetGamePlayingActivityStage(1);
    player.SetGamePlayingActivityAchievie(false);
    player.SetGamePlayingActivityAllAchievie(false);
}

void PlatformSetting::SetIsShowComplainBtn(std::string_view text) {
    SetBool(isShowComplainBtn, "SetIsShowComplainBtn", "IsShowComplainBtn: ", text);
}

// No field mirrors this switch; a readable value goes straight to the audio manager.
void PlatformSetting::SetGameMusicEnable(std::string_view text) {
    // A mute, not a volume change: writing 0 over the stored volumes would lose the player's own.
    if (auto value = HostBool("SetGameMusicEnable", "GameMusicEnable: ", text))
        AudioManger::GetOrCreate().SetGameAudioEnabled(*value);
}

bool PlatformSetting::CallByName(std::string_view method, std::string_view text) {
    using Setter = void (PlatformSetting::*)(std::string_view);
    // Names are matched exactly, including case. A new setter needs a row here, or the host's text
    // calls cannot reach it.
    static const std::pair<std::string_view, Setter> kSetters[] = {
        {"SetChannelType", &PlatformSetting::SetChannelType},
        {"SetShowMoreGame", &PlatformSetting::SetShowMoreGame},
        {"SetShowAboutInfo", &PlatformSetting::SetShowAboutInfo},
        {"SetTelephoneNumber", &PlatformSetting::SetTelephoneNumber},
        {"SetPlayBreathingEffectState", &PlatformSetting::SetPlayBreathingEffectState},
        {"SetPlayFingerGuideState", &PlatformSetting::SetPlayFingerGuideState},
        {"SetOpenActivity", &PlatformSetting::SetOpenActivity},
        {"SetOpenExchangeActivity", &PlatformSetting::SetOpenExchangeActivity},
        {"SetOpenSmashEgg", &PlatformSetting::SetOpenSmashEgg},
        {"SetOpenLuckyNumbersActivity", &PlatformSetting::SetOpenLuckyNumbersActivity},
        {"SetOpenClearanceRedPaper", &PlatformSetting::SetOpenClearanceRedPaper},
        {"SetOpenGamePlayingActivity", &PlatformSetting::SetOpenGamePlayingActivity},
        {"SetIsShowComplainBtn", &PlatformSetting::SetIsShowComplainBtn},
        {"SetGameMusicEnable", &PlatformSetting::SetGameMusicEnable},
    };
    for (const auto& [name, setter] : kSetters)
        if (name == method) {
            (this->*setter)(text);
            // True says that the name was found, not that the value was accepted: SetChannelType
            // with "7" logs an error and still returns true.
            return true;
        }
    // HostCalls::ApplyTo relies on this false to log an unknown method.
    return false;
}

// With DesktopHost this is true only when onExit has been set; otherwise nothing happens and the
// caller gets false.
bool PlatformSetting::ExitGame() { return PlatformHost::Current().Call("OnExitGame", ""); }

// DesktopHost has no such method and returns false, which tells the caller to show something of
// its own.
bool PlatformSetting::MoreGame() { return PlatformHost::Current().Call("OnMoreGame", ""); }

bool PlatformSetting::AboutInfo() { return PlatformHost::Current().Call("OnAboutInfo", ""); }

std::string PlatformSetting::GetPhoneInfoJsonData() {
    const PlatformSetting* live = Instance();
    // Without consent the host is not asked at all, and the fixed object below is the answer.
    if (ConsentGate::Allowed()) {
        // A host that throws and a host without the method end up at the same fallback, so a
        // failed host call still yields JSON text. Text the host does supply is returned unparsed.
        try {
            if (std::optional<std::string> text = PlatformHost::Current().CallForText("GetPhoneInfoJsonData"))
                return *text;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("host call GetPhoneInfoJsonData failed: ") + e.what());
        }
    }
    engine::json::Value info = engine::json::Value::object();
    info["IMEI"] = "XXXX";
    info["IMSI"] = "XXX";
    info["MAC"] = "XXXX";
    // The live component's values come from its template; the literals serve calls made while
    // there is none.
    info["versionCode"] = live ? live->versionCode : std::string("1");
    info["channelid"] = live ? live->channelid : std::string("6866023");
    return info.dump();
}

// These strings are the names templates use, so renaming one breaks the templates that set it.
// channelType, telephoneNumber and the two player-guidance flags are left out because they come
// from the record or the host.
void PlatformSetting::Register(engine::ComponentRegistry& r) {
    r.Add<PlatformSetting>("PlatformSetting")
        .Field("showMoreGame", &PlatformSetting::showMoreGame)
        .Field("showAboutInfo", &PlatformSetting::showAboutInfo)
        .Field("appName", &PlatformSetting::appName)
        .Field("isOpenActivity", &PlatformSetting::isOpenActivity)
        .Field("isOpenExchangeActivity", &PlatformSetting::isOpenExchangeActivity)
        .Field("isOpenSmashEgg", &PlatformSetting::isOpenSmashEgg)
        .Field("isOpenLuckyNumbersActivity", &PlatformSetting::isOpenLuckyNumbersActivity)
        .Field("isOpenClearanceRedPaper", &PlatformSetting::isOpenClearanceRedPaper)
        .Field("isOpenGamePlayingActivity", &PlatformSetting::isOpenGamePlayingActivity)
        .Field("isShowComplainBtn", &PlatformSetting::isShowComplainBtn)
        .Field("versionCode", &PlatformSetting::versionCode)
        .Field("channelid", &PlatformSetting::channelid);
}

}  // namespace zk
