/*
 * Works out the coming race anew on each call, from the installed source if there is one and
 * otherwise from the player record.
 */
#include "player/RaceSelection.h"

#include "player/GlobalConst.h"
#include "player/PlayerData.h"

namespace zk {
namespace {

std::function<RaceSelection()>& Source() {
    static std::function<RaceSelection()> source;
    return source;
}

}  // namespace

RaceSelection RaceSelection::Current() {
    if (Source()) return Source()();
    PlayerData& player = PlayerData::Instance();
    // A model id of zero or below lends no hero, whatever the player record says.
    const bool lent = GlobalConst::TestDriveModel > 0 && player.GetSelectModelIsTestDrive();
    return {lent ? GlobalConst::TestDriveModel : player.GetSelectedModel(), player.GetSelectedLevel(),
            player.IsWuJinGameMode()};
}

void RaceSelection::SetSource(std::function<RaceSelection()> source) { Source() = std::move(source); }

}  // namespace zk
