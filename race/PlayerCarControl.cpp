/*
 * Sets up the player's car, announces each new lap and reports how far along the race the car is.
 * Init links the sibling components and starts the car; FixedUpdate then compares CarMove's lap
 * count with the last one announced. What is announced, and how progress is measured, depends on
 * the director's game mode.
 */
#include "race/PlayerCarControl.h"

#include "engine/resources/ComponentRegistry.h"
#include "race/PropState.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/CarParticleControl.h"
#include "race/RaceEvents.h"
#include "race/RoadPathManager.h"
#include "sound/AudioManger.h"

namespace zk {

void PlayerCarControl::Init() {
    carMove = engine::Handle<CarMove>(GetComponent<CarMove>());
    propCon = engine::Handle<PropState>(GetComponent<PropState>());
    carParticleCon = engine::Handle<CarParticleControl>(GetComponent<CarParticleControl>());
    if (PropState* props = propCon.Get()) props->Init();
    if (CarParticleControl* particles = carParticleCon.Get()) particles->Init();
    if (CarMove* car = carMove.Get()) car->StartRun();
    // The race begins in lap 1, so the first announcement is for lap 2.
    preCircleCount = 1;
}

void PlayerCarControl::FixedUpdate() {
    // Laps only change while the race runs, so no pause test is needed here.
    const CarMove* car = carMove.Get();
    // If the count rises by more than one between steps, only the newest lap is announced.
    if (!car || car->circleCount <= preCircleCount) return;
    preCircleCount = car->circleCount;
    AnnounceLap(preCircleCount);
}

void PlayerCarControl::AnnounceLap(int lap) {
    const CarManager* director = CarManager::Instance();
    if (!director) return;
    switch (director->gameLevelModel) {
        case GameLevelModel::WuJing:
            return;
        case GameLevelModel::Weedout:
            RaceEvents::lapBegun.Invoke(lap);
            return;
        default:
            // Crossing the finish raises the count past the total, which must stay silent. In a
            // three-lap race laps 2 and 3 are announced, 3 with the sound, and 4 is not.
            if (lap > director->circleCount) return;
            RaceEvents::lapBegun.Invoke(lap);
            // The cue belongs to the start of the last lap (a one-lap race has no lap to announce).
            if (lap == director->circleCount)
                if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::LastLap);
            return;
    }
}

// Gives a fraction of the distance, or -1 in elimination mode, which has no fixed length; callers
// must handle that value. The result is not clamped, so a car beyond the end gives more than 1.
float PlayerCarControl::GetPathPercent() const {
    const CarManager* director = CarManager::Instance();
    const CarMove* car = carMove.Get();
    if (!director || !car) return 0.0f;
    if (director->gameLevelModel == GameLevelModel::Weedout) return -1.0f;
    if (director->gameLevelModel == GameLevelModel::WuJing) {
        const RoadPathManager* road = car->roadPath ? car->roadPath.Get() : RoadPathManager::Instance();
        const float lapLen = road ? road->pathLen : 0.0f;
        const float done = lapLen * static_cast<float>(car->circleCount - 1);
        // Endless progress is counted from the start of the current lap. With laps of 100, lap 3,
        // a total of 300 and 250 driven, done is 200, span is 100 and the result is 0.5.
        const float span = director->totalPathLen - done;
        return span > 0.0f ? (car->moveLen - done) / span : 0.0f;
    }
    return director->totalPathLen > 0.0f ? car->moveLen / director->totalPathLen : 0.0f;
}

void PlayerCarControl::Register(engine::ComponentRegistry& r) { r.Add<PlayerCarControl>("PlayerCarControl"); }

}  // namespace zk
