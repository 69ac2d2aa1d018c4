#pragma once
// Connects the tutorial's in-race steps to the race: the track's tutorial triggers show them, and
// their copies press the HUD's real buttons and resume the race.
namespace zk {

void BindRaceGuideSteps();

}  // namespace zk
