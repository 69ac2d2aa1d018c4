/*
 * Routes power-ups for one car: what it touches, what it holds, when that is fired and what
 * happens when a weapon hits it. A touched item may call back into GetProp, which fills the single
 * slot curHavePropId; UseCurProp or, for an opponent, AutoUse empties the slot and passes the prop
 * to UsePropByType. Incoming hits take another path: each asks Lands first, then acts on the car,
 * then records the result. Until Init has run, the handles to the car and its particles are empty
 * and the steps that need them are skipped.
 */
#include "items/PropControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "foundation/GameReport.h"
#include "items/PropTips.h"
#include "items/PropsBase.h"
#include "items/RaceTime.h"
#include "player/GameData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/CarParticleControl.h"
#include "race/ItemBase.h"
#include "sound/AudioManger.h"
#include "player/ProgressReport.h"

namespace zk {

namespace {
constexpr const char* kAutoUseRoutine = "AutoUse";
}  // namespace

void PropControl::Init() {
    carMove = engine::Handle<CarMove>(GetComponent<CarMove>());
    carParticleControl = engine::Handle<CarParticleControl>(GetComponent<CarParticleControl>());
    // Only the player's car looks up the magnet object; on other cars the handle stays empty.
    if (isPlayer)
        if (engine::GameObject* magnet = gameObject()->FindChild("MagnetCheck"))
            magnetCheckGO = engine::Handle<engine::GameObject>(magnet);
}

int PropControl::CarId() const {
    const CarMove* car = carMove.Get();
    return car ? car->carId : 0;
}

void PropControl::Play(int soundName) const {
    if (!isPlayer || soundName < 0) return;
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(static_cast<AudioManger::SoundName>(soundName));
}

void PropControl::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(PropsBase::kItemTag)) return;
    const engine::Transform* parent = other.transform().parent();
    // The component is looked up on the parent of the touched collider, so a tagged collider
    // without a parent is ignored.
    ItemBase* touched = parent ? parent->gameObject()->GetComponent<ItemBase>() : nullptr;
    if (!touched) return;
    item = engine::Handle<ItemBase>(touched);
    touched->GetItem(this);
}

void PropControl::GetProp(int propId) {
    // A new prop replaces one still held, and 0 means an empty slot.
    curHavePropId = propId;
    // The player fires from the HUD, which shows the held icon; a computer driver fires on its own.
    if (!isPlayer && powerUpsEnabled) StartRoutine(AutoUse(), kAutoUseRoutine);
}

engine::Routine PropControl::AutoUse() {
    // Waits at least one frame, then until the race runs and the mecha form has ended, before the
    // random delay starts.
    do co_await engine::NextFrame{};
    while (CarMove::RacePaused() || isShapeShift);
    const float wait = engine::Random::Range(0.5f, 2.5f);
    for (RaceClock t; t.elapsed < wait; t.Tick()) co_await engine::NextFrame{};
    // The slot may have been emptied during the wait.
    if (curHavePropId == 0) co_return;
    const int held = curHavePropId;
    curHavePropId = 0;
    if (IsPropType(held)) UsePropByType(static_cast<PropType>(held));
}

// The slot is emptied before the prop runs, so an id that is no PropType is dropped, and a prop
// fired while power-ups are switched off is spent without effect.
void PropControl::UseCurProp() {
    if (curHavePropId == 0 || isPropLock) return;
    const int held = curHavePropId;
    curHavePropId = 0;
    if (IsPropType(held)) UsePropByType(static_cast<PropType>(held));
}

void PropControl::UsePropByType(PropType type) {
    if (!powerUpsEnabled) return;
    GameData* session = GameData::Instance();
    if (!session) return;
    // Only a use that starts something counts; a refused start or a refreshed timer does not.
    bool started = true;
    // In the cases with a comma, started is read from the flags before the start call can change
    // them. A shield used while one is up leaves started false: its time is renewed, but no use is
    // counted. The cases without a comma keep started true.
    switch (type) {
    case PropType::SpeedUp: started = !isSpeedUp, StartSpeedUp(session->SpeedUpTime); break;
    case PropType::FlyBmob: StartFlyBomb(3); break;
    case PropType::Shield: started = !isShield, StartShield(session->ShieldTime); break;
    case PropType::ShapeShift: started = !isShapeShift, StartShapeShift(session->ShapeTime); break;
    case PropType::Missile: StartMissile(1); break;
    case PropType::BananaPeel: StartBananaPeel(); break;
    case PropType::Mushroom: started = !isMushroom && !isShapeShift, StartMushroom(session->MushroomTime); break;
    case PropType::FireBall: StartFireBall(session->FireBallTime); break;
    case PropType::Mine: StartMine(); break;
    case PropType::Gloves: StartGloves(); break;
    case PropType::CuttleFish: StartCuttleFish(); break;
    case PropType::GreenTurtleShell: StartGreenTurtleShell(); break;
    case PropType::RedTurtleShell: StartRedTurtleShell(); break;
    case PropType::Lighting: StartLighting(); break;
    case PropType::SpeedAdd:
        started = !isSpeedAdd && !isSpeedUp && !isShapeShift, StartSpeedAdd(session->SpeedAddTime);
        break;
    default: return;
    }
    if (!started) return;
    GameReport::Current().PropUsed(CarId(), ToId(type));
    if (isPlayer) {
        session->SetitemUseCount(session->itemUseCount() + 1);
        ProgressReport::DailyMission(DailyMissionType::UseProp, 1);
    }
}

// The order decides what a hit costs, and a call can use up the shield, so ask once per hit.
// Speed-up, mecha form and, where it counts, invincibility turn the hit away before the shield is
// looked at, so a shielded car in a speed-up keeps its shield. Otherwise the shield breaks and
// absorbs this one hit.
bool PropControl::Lands(bool invincibilityProtects) {
    if (isSpeedUp || isShapeShift) return false;
    if (invincibilityProtects && isInvincible) return false;
    if (isShield) {
        StopShield();
        return false;
    }
    return true;
}

void PropControl::Landed(PropType type, int soundName, bool thenInvincible) {
    GameReport::Current().HitTaken(CarId(), ToId(type));
    if (isPlayer) {
        if (GameData* session = GameData::Instance()) session->SetbeHitCount(session->beHitCount() + 1);
        Play(soundName);
        if (PropTips* tips = PropTips::Instance()) tips->ShowBeHit(type);
    }
    if (thenInvincible) StartInvincible();
}

namespace {
// Any negative value makes Play return without a sound.
constexpr int kNoSound = -1;
int Sound(AudioManger::SoundName name) { return static_cast<int>(name); }
}  // namespace

void PropControl::MissileHit() {
    if (!Lands(true)) return;
    if (CarMove* car = carMove.Get()) car->CarExplode();
    Landed(PropType::Missile, Sound(AudioManger::SoundName::Bomb), true);
}

void PropControl::FlyBombHit() {
    if (!Lands(true)) return;
    if (CarMove* car = carMove.Get()) car->CarExplode();
    Landed(PropType::FlyBmob, kNoSound, true);
}

void PropControl::MineHit() {
    if (!Lands(true)) return;
    if (CarMove* car = carMove.Get()) car->CarExplode();
    Landed(PropType::Mine, Sound(AudioManger::SoundName::Bomb), true);
}

// Repeats the steps of Landed without its tip, so a change to the counting or reporting there is
// needed here as well.
void PropControl::TurtleShellHit(PropType shell) {
    if (!Lands(true)) return;
    if (CarMove* car = carMove.Get()) car->CarExplode();
    // The shell's own tip is shown by the shell, which knows its colour.
    GameReport::Current().HitTaken(CarId(), ToId(shell));
    if (isPlayer) {
        if (GameData* session = GameData::Instance()) session->SetbeHitCount(session->beHitCount() + 1);
        Play(Sound(AudioManger::SoundName::ShellHit));
    }
    StartInvincible();
}

void PropControl::MushroomHit() {
    if (!Lands(true)) return;
    if (CarMove* car = carMove.Get())
        if (GameData* session = GameData::Instance()) car->CarVertigo(session->MushroomVertigoTime);
    Landed(PropType::Mushroom, kNoSound, true);
}

void PropControl::GlovesHit() {
    if (!Lands(true)) return;
    if (CarMove* car = carMove.Get())
        if (GameData* session = GameData::Instance()) car->CarVertigo(session->GlovesVertigoTime);
    Landed(PropType::Gloves, Sound(AudioManger::SoundName::Fly), true);
}

void PropControl::LightingHit() {
    if (!Lands(true)) return;
    if (CarMove* car = carMove.Get())
        if (GameData* session = GameData::Instance()) car->CarLighting(session->LightingVertigoTime);
    Landed(PropType::Lighting, Sound(AudioManger::SoundName::Lighting), true);
}

void PropControl::SlipHit() {
    if (!Lands(true)) return;
    if (CarMove* car = carMove.Get()) car->CarSlip();
    Landed(PropType::BananaPeel, Sound(AudioManger::SoundName::BananaSlip), true);
}

// Invincibility gives no cover here and none follows, so two landed hits in a row take a speed of
// 80 to 40 and then to 20.
void PropControl::FireBallHit() {
    if (!Lands(false)) return;
    if (CarMove* car = carMove.Get()) car->speed *= 0.5f;
    Landed(PropType::FireBall, kNoSound, false);
}

// The player keeps its speed and gets ink time for the HUD; an opponent loses half its speed
// instead.
void PropControl::CuttleFishHit() {
    if (!Lands(false)) return;
    if (isPlayer) {
        // Stored before the routine starts, as InkRoutine counts this field down.
        if (GameData* session = GameData::Instance()) cuttleFishTime = session->CuttleFishTime;
        StartRoutine(InkRoutine(), "Ink");
    } else if (CarMove* car = carMove.Get()) {
        car->speed *= 0.5f;
    }
    Landed(PropType::CuttleFish, Sound(AudioManger::SoundName::CuttleFish), false);
}

engine::Routine PropControl::InkRoutine() {
    // The HUD shows the ink while the time lasts.
    do co_await engine::NextFrame{};
    while (CountDown(cuttleFishTime));
    cuttleFishTime = 0.0f;
}

void PropControl::Register(engine::ComponentRegistry& r) {
    r.Add<PropControl>("PropControl").Field("isPlayer", &PropControl::isPlayer);
}

}  // namespace zk
