// The timed effects of a car's power-up controller: boosts, shield, magnet, mushroom, mecha form
// and the invincibility after a hit. Each start stores its time; one already running only takes
// the new time, so there is never a second countdown.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/render/RenderComponents.h"
#include "foundation/IDTool.h"
#include "items/CreatePropManager.h"
#include "items/PropControl.h"
#include "items/RaceTime.h"
#include "items/weapons/WeaponNames.h"
#include "items/weapons/Wearables.h"
#include "player/GameData.h"
#include "race/AnimatorManager.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/CarParticleControl.h"
#include "race/MechaAnimatorManager.h"
#include "sound/AudioManger.h"

namespace zk {

namespace {

// A routine is stopped by the name it was started with, so both calls share one constant. A
// stopped routine never reaches the lines after its loop, so whoever stops it must clear its flag.
constexpr const char* kSpeedUp = "SpeedUp";
constexpr const char* kSpeedAdd = "SpeedAdd";
constexpr const char* kShield = "Shield";
constexpr const char* kMagnet = "Magnet";
constexpr const char* kMushroom = "Mushroom";
constexpr const char* kShapeShow = "ShapeShiftShow";
constexpr const char* kShapeCount = "ShapeShift";
constexpr const char* kBackToCar = "BackToCar";
constexpr const char* kInvincible = "Invincible";

// An opponent gets null, so one test at the call covers both a car without a camera and a missing
// camera.
CarCameraFollow* PlayerCamera(bool isPlayer) { return isPlayer ? CarCameraFollow::Instance() : nullptr; }

void PlaySound(bool isPlayer, AudioManger::SoundName name) {
    if (!isPlayer) return;
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(name);
}

}  // namespace

void PropControl::StartSpeedUp(float seconds) {
    if (isSpeedAdd) {
        // Stopped without its end steps: the speed-up takes over the boost.
        StopRoutine(kSpeedAdd);
        isSpeedAdd = false;
    }
    // Stored before the early return, so a second speed-up replaces the remaining time: with 1 s
    // left and 5 given, 5 remain, not 6.
    speedUpTime = seconds;
    if (isSpeedUp) return;
    // CarLighting is called directly rather than through LightingHit, so Lands and Landed are both
    // skipped for these strikes.
    GameData* session = GameData::Instance();
    // The start of a speed-up strikes every other car with lightning, shield or not.
    if (CarManager* director = CarManager::Instance())
        for (auto& handle : director->carMoveList)
            if (CarMove* other = handle.Get(); other && other != carMove.Get() && session)
                other->CarLighting(session->SpeedUpLightingVertigoTime);
    if (isPlayer && session) session->SetspeeedUpCount(session->speeedUpCount() + 1);
    StartRoutine(SpeedUpRoutine(), kSpeedUp);
}

// The flag is changed before each SetMaxSpeed call, as the car movement reads these states; the
// first call's result also becomes the current speed. The loop counts the member itself, so a time
// stored by StartSpeedUp while it runs is picked up on the next frame.
engine::Routine PropControl::SpeedUpRoutine() {
    isSpeedUp = true;
    CarMove* car = carMove.Get();
    if (isPlayer) isPropLock = true;
    PlaySound(isPlayer, AudioManger::SoundName::SpeedUp);
    if (CarCameraFollow* camera = PlayerCamera(isPlayer)) camera->SetSpeedUp(true);
    if (CarParticleControl* particles = carParticleControl.Get()) particles->PlayParticle(CarParticleType::SpeedUp);
    if (car)
        if (AnimatorManager* anim = car->animManager.Get()) anim->SpeedUp();
    if (car) car->speed = car->SetMaxSpeed();
    do co_await engine::NextFrame{};
    while (CountDown(speedUpTime));
    isSpeedUp = false;
    if (car) car->SetMaxSpeed();
    // A mecha form may still be running and needs the lock, so the lock follows that state rather
    // than being cleared. BackToCar does the same the other way round.
    if (isPlayer) isPropLock = isShapeShift;
    if (CarCameraFollow* camera = PlayerCamera(isPlayer)) camera->SetSpeedUp(false);
    if (CarParticleControl* particles = carParticleControl.Get()) particles->StopParticle(CarParticleType::SpeedUp);
    if (car)
        if (AnimatorManager* anim = car->animManager.Get()) anim->SpeedUpBack();
}

void PropControl::StartSpeedAdd(float seconds) {
    speedAddTime = seconds;
    // No boost starts during a speed-up or the mecha form, while one already running picks up the
    // new time. UsePropByType tests the same three flags to decide whether a use counts, so the
    // two must agree.
    if (isSpeedAdd || isSpeedUp || isShapeShift) return;
    if (isPlayer)
        if (GameData* session = GameData::Instance()) session->SetspeeedUpCount(session->speeedUpCount() + 1);
    StartRoutine(SpeedAddRoutine(), kSpeedAdd);
}

// Shares its camera and particle effects with the speed-up, which is why StartSpeedUp can cut it
// short without switching them off. Unlike the speed-up, it leaves the prop lock alone.
engine::Routine PropControl::SpeedAddRoutine() {
    isSpeedAdd = true;
    CarMove* car = carMove.Get();
    PlaySound(isPlayer, AudioManger::SoundName::SpeedUp);
    if (CarCameraFollow* camera = PlayerCamera(isPlayer)) camera->SetSpeedUp(true);
    if (CarParticleControl* particles = carParticleControl.Get()) particles->PlayParticle(CarParticleType::SpeedUp);
    if (car) car->speed = car->SetMaxSpeed();
    do co_await engine::NextFrame{};
    while (CountDown(speedAddTime));
    isSpeedAdd = false;
    if (car) car->SetMaxSpeed();
    if (CarCameraFollow* camera = PlayerCamera(isPlayer)) camera->SetSpeedUp(false);
    if (CarParticleControl* particles = carParticleControl.Get()) particles->StopParticle(CarParticleType::SpeedUp);
}

void PropControl::StartShield(float seconds) {
    shieldTime = seconds;
    if (isShield) return;
    StartRoutine(ShieldRoutine(), kShield);
}

engine::Routine PropControl::ShieldRoutine() {
    isShield = true;
    if (CarParticleControl* particles = carParticleControl.Get()) particles->PlayParticle(CarParticleType::Shield);
    PlaySound(isPlayer, AudioManger::SoundName::Shield);
    do co_await engine::NextFrame{};
    while (CountDown(shieldTime));
    isShield = false;
    if (CarParticleControl* particles = carParticleControl.Get()) particles->StopParticle(CarParticleType::Shield);
    PlaySound(isPlayer, AudioManger::SoundName::ShieldBroken);
}

// Does the end steps of ShieldRoutine itself, since the stopped routine will not. Lands calls it
// when the shield absorbs a hit.
void PropControl::StopShield() {
    StopRoutine(kShield);
    isShield = false;
    shieldTime = 0.0f;
    if (CarParticleControl* particles = carParticleControl.Get()) particles->StopParticle(CarParticleType::Shield);
    PlaySound(isPlayer, AudioManger::SoundName::ShieldBroken);
}

void PropControl::StartMagnet(float seconds) {
    magnetTime = seconds;
    if (isMagnet) return;
    StartRoutine(MagnetRoutine(), kMagnet);
}

// The check object, the flag and the particles go on and off together; where there is no such
// object, the other two still run.
engine::Routine PropControl::MagnetRoutine() {
    isMagnet = true;
    if (engine::GameObject* magnet = magnetCheckGO.Get()) magnet->SetActive(true);
    if (CarParticleControl* particles = carParticleControl.Get()) particles->PlayParticle(CarParticleType::Magnet);
    do co_await engine::NextFrame{};
    while (CountDown(magnetTime));
    isMagnet = false;
    if (engine::GameObject* magnet = magnetCheckGO.Get()) magnet->SetActive(false);
    if (CarParticleControl* particles = carParticleControl.Get()) particles->StopParticle(CarParticleType::Magnet);
}

void PropControl::SetScale(float scale, float seconds) {
    // A scale change still in flight would keep writing over the new one, so it is ended first.
    engine::Tween::KillTarget(gameObject());
    if (seconds <= 0.0f)
        transform().SetLocalScale(engine::Vec3(scale));
    else
        engine::Tween::Scale(gameObject(), scale, seconds);
}

void PropControl::StartMushroom(float seconds) {
    if (isMushroom) {
        // One countdown: a second mushroom only takes the new time.
        mushroomTime = seconds;
        return;
    }
    if (isShapeShift) return;
    mushroomTime = seconds;
    StartRoutine(MushroomRoutine(), kMushroom);
    // The volume rides on the car as a child, and StartShapeShift relies on that to find it and
    // recycle it.
    if (engine::GameObject* volume = SpawnWeapon(kMushroomBehaviour)) {
        volume->transform().SetParent(&transform(), false);
        volume->transform().SetLocalPosition(engine::Vec3(0.0f));
        if (auto* mushroom = volume->GetComponent<MushroomBehaviour>()) {
            mushroom->Init(this);
            mushroom->Launch(seconds);
        }
    }
    PlaySound(isPlayer, AudioManger::SoundName::Mushroom);
    if (CarCameraFollow* camera = PlayerCamera(isPlayer)) camera->SetChangeBig(true);
}

engine::Routine PropControl::MushroomRoutine() {
    // Starts from normal size, ending any earlier shrink, so the growth to 1.8 over 0.3 s is the
    // same each time.
    SetScale(1.0f, 0.0f);
    isMushroom = true;
    SetScale(1.8f, 0.3f);
    if (CarParticleControl* particles = carParticleControl.Get())
        particles->PlayParticle(CarParticleType::Mushroom, true, 2.0f);
    CarMove* car = carMove.Get();
    if (car) {
        car->speed = car->origMaxSpeed;
        car->SetMaxSpeed();
    }
    do co_await engine::NextFrame{};
    while (CountDown(mushroomTime));
    isMushroom = false;
    if (CarCameraFollow* camera = PlayerCamera(isPlayer)) camera->SetChangeBig(false);
    if (car) car->SetMaxSpeed();
    SetScale(1.0f, 0.3f);
}

void PropControl::StartShapeShift(float seconds) {
    shapeShftTime = seconds;
    if (isShapeShift) return;
    if (isMushroom) {
        // The mecha form ends the mushroom at once, its hit volume with it.
        StopRoutine(kMushroom);
        // The stopped routine will not run its end steps, so flag, time and size are put back
        // here. With 0 seconds the size changes at once, without a tween.
        isMushroom = false;
        mushroomTime = 0.0f;
        SetScale(1.0f, 0.0f);
        for (engine::Transform* child : transform().children())
            if (auto* volume = child->gameObject()->GetComponent<MushroomBehaviour>()) volume->Recycle();
    }
    for (engine::Transform* child : transform().children()) {
        if (auto* fire = child->gameObject()->GetComponent<FireBallBehaviour>()) fire->Hide();
        else if (auto* gloves = child->gameObject()->GetComponent<GlovesBehaviour>()) gloves->Hide();
    }
    if (engine::GameObject* mecha = shapeShiftTrans.Get()) mecha->SetActive(true);
    if (engine::GameObject* model = carTrans.Get()) model->SetActive(false);
    CarMove* car = carMove.Get();
    if (car)
        if (MechaAnimatorManager* mecha = car->mechaAnimManager.Get()) {
            mecha->Init();
            mecha->Open();
        }
    isShapeShift = true;
    if (car) {
        car->speed = car->origMaxSpeed;
        car->SetMaxSpeed();
    }
    // The two run side by side, so the 0.8 s before the show are part of the mecha time, not added
    // to it.
    StartRoutine(ShapeShiftShow(), kShapeShow);
    StartRoutine(ShapeShiftCountDown(), kShapeCount);
    if (isPlayer) {
        isPropLock = true;
        if (AudioManger* audio = AudioManger::Instance()) audio->StopDriftSound();
        if (CreatePropManager* props = CreatePropManager::Instance()) props->InsertGruop();
    }
}

engine::Routine PropControl::ShapeShiftShow() {
    for (RaceClock t; t.elapsed < 0.8f; t.Tick()) co_await engine::NextFrame{};
    if (CarParticleControl* particles = carParticleControl.Get()) {
        particles->PlayParticle(CarParticleType::ShapeSpeedUp);
        particles->PlayParticle(CarParticleType::AttackExplode, true, 2.0f);
    }
    PlaySound(isPlayer, AudioManger::SoundName::ShapeShift);
    if (CarCameraFollow* camera = PlayerCamera(isPlayer)) {
        camera->SetChangeBig(true);
        camera->ActiveShake(0.5f, 1.0f);
    }
}

// Running out does not end the form yet: ChangeToCar starts the closing attack, and isShapeShift
// stays set until BackToCar has waited, so the car still turns hits away and cannot start a
// mushroom in between.
engine::Routine PropControl::ShapeShiftCountDown() {
    do co_await engine::NextFrame{};
    while (CountDown(shapeShftTime));
    ChangeToCar();
}

void PropControl::ChangeToCar() {
    // The closing attack depends on the model type. Type 3 plays its own particle and waits 1.8 s,
    // type 5 shares the particle of 1 and 4 but waits 1 s, and a type outside these four plays
    // none and waits 1 s.
    const int type = IDTool::GetModelType(CarId());
    if (CarParticleControl* particles = carParticleControl.Get()) {
        if (type == 1 || type == 4 || type == 5) particles->PlayParticle(CarParticleType::Attack, true, 3.0f);
        if (type == 3) particles->PlayParticle(CarParticleType::AttackBoBi, true, 3.0f);
    }
    if (CarMove* car = carMove.Get())
        if (MechaAnimatorManager* mecha = car->mechaAnimManager.Get()) mecha->Attack();
    const float wait = (type == 1 || type == 3 || type == 4) ? 1.8f : 1.0f;
    StartRoutine(BackToCar(wait), kBackToCar);
}

engine::Routine PropControl::BackToCar(float wait) {
    for (RaceClock t; t.elapsed < wait; t.Tick()) co_await engine::NextFrame{};
    if (CarParticleControl* particles = carParticleControl.Get()) {
        particles->StopParticle(CarParticleType::ShapeSpeedUp);
        particles->PlayParticle(CarParticleType::AttackExplode, true, 2.0f);
    }
    PlaySound(isPlayer, AudioManger::SoundName::ShapeShift);
    // A speed-up that is still running keeps the lock until its own routine ends.
    if (isPlayer) isPropLock = isSpeedUp;
    if (CarCameraFollow* camera = PlayerCamera(isPlayer)) {
        camera->SetChangeBig(false);
        camera->ActiveShake(0.5f, 1.0f);
    }
    // Cleared only after the wait, and before the SetMaxSpeed call below, so that call sees the
    // plain car.
    isShapeShift = false;
    if (engine::GameObject* mecha = shapeShiftTrans.Get()) mecha->SetActive(false);
    if (engine::GameObject* model = carTrans.Get()) model->SetActive(true);
    CarMove* car = carMove.Get();
    if (car)
        if (AnimatorManager* anim = car->animManager.Get()) anim->Setting();
    if (car) car->SetMaxSpeed();
}

void PropControl::StartInvincible() {
    if (!gameObject()->activeInHierarchy()) return;
    // This time is not spent during the opening delay, so protection lasts about 0.8 + 2.6 = 3.4
    // s.
    invincibleTime = kInvincibleSeconds;
    StartRoutine(InvincibleRoutine(), kInvincible);
}

// Only renderers under the normal car model are changed; the mecha model keeps its alpha.
void PropControl::ApplyBlink() {
    engine::GameObject* model = carTrans.Get();
    if (!model) return;
    model->ForEachComponentInChildren<engine::MeshRenderer>(true, [this](engine::MeshRenderer& mesh) { mesh.tint.a = colorA; });
}

engine::Routine PropControl::InvincibleRoutine() {
    isInvincible = true;
    for (RaceClock t; t.elapsed < kInvincibleDelay; t.Tick()) co_await engine::NextFrame{};
    // Three blinks; the id is this car's own, so one car's blink never stops another's.
    const std::string blinkId = "ChangeColorId" + std::to_string(gameObject()->Id().index);
    // A blink left from an earlier hit is ended before the new one starts, as two tweens would
    // write different values into the same colorA.
    colorA = 1.0f;
    engine::Tween::Kill(blinkId);
    // The tween runs outside this routine and could outlast the car, so its callback holds a
    // handle and checks it on each step.
    engine::Handle<PropControl> self(this);
    // Six passes of 0.3 s, each reversing the last, take 1.8 s: alpha goes from 1 to 0 and back
    // three times. An even number of passes ends at 1, and the blink is over before the 2.6 s are.
    engine::Tween::Value(1.0f, 0.0f, 0.3f,
                         [self](float a) {
                             if (PropControl* props = self.Get()) {
                                 props->colorA = a;
                                 props->ApplyBlink();
                             }
                         })
        .SetLoops(6, engine::LoopType::Yoyo)
        .SetId(blinkId)
        .SetTarget(gameObject());
    do co_await engine::NextFrame{};
    while (CountDown(invincibleTime));
    isInvincible = false;
    // Full alpha is written again here, in case the tween was ended partway through a pass.
    colorA = 1.0f;
    ApplyBlink();
}

}  // namespace zk
