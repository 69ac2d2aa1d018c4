// The weapons a car's power-up controller launches: taken from the item pool, given this
// controller as owner, and sent off.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/resources/PoolManager.h"
#include "items/CreatePropManager.h"
#include "items/PropControl.h"
#include "items/PropTips.h"
#include "items/RaceTime.h"
#include "player/GameData.h"
#include "items/weapons/Droppers.h"
#include "items/weapons/Projectiles.h"
#include "items/weapons/WeaponNames.h"
#include "items/weapons/Wearables.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/RoadPathManager.h"
#include "sound/AudioManger.h"

namespace zk {

namespace {

// The most cars one missile volley aims at; later missiles of a longer volley fly unaimed.
constexpr std::size_t kMaxMissileTargets = 8;

// Keeps launch cues to the player's own car: a launch by another car stays silent here, and a
// missing audio manager is skipped.
void Sound(bool isPlayer, AudioManger::SoundName name) {
    if (!isPlayer) return;
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(name);
}

}  // namespace

// Gives null when the pool hands out nothing, so callers test the result. Init has to run on each
// spawn because BehaviourBase::OnDespawned clears the owner handle; without it the weapon could
// not tell its owner's car from a rival's.
engine::GameObject* PropControl::SpawnWeapon(const char* templateName) {
    engine::GameObject* weapon = engine::Pools().Get(kItemPoolName).Spawn(templateName);
    if (!weapon) return nullptr;
    if (auto* behaviour = weapon->GetComponent<BehaviourBase>()) behaviour->Init(this);
    return weapon;
}

namespace {

// A weapon worn on the car, found on the car if it is there already.
template <typename T>
T* Worn(PropControl& self, const char* templateName, engine::GameObject* (PropControl::*spawn)(const char*)) {
    // Only an active child counts as worn, so an inactive one is passed over and a fresh weapon is
    // spawned. Using the power-up again while it is still on the car returns the same object, and
    // the caller's Show runs on it instead of a second copy being added.
    for (engine::Transform* child : self.transform().children())
        if (T* worn = child->gameObject()->GetComponent<T>(); worn && child->gameObject()->activeSelf()) return worn;
    engine::GameObject* weapon = (self.*spawn)(templateName);
    if (!weapon) return nullptr;
    // After the parenting the whole local pose is written, so nothing of the pose the pooled
    // object had before carries over. Without a CarManager the weapon sits at the car's own
    // origin.
    weapon->transform().SetParent(&self.transform(), false);
    const CarManager* director = CarManager::Instance();
    weapon->transform().SetLocalPosition(director ? director->carBackOffset : engine::Vec3(0.0f));
    weapon->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    weapon->transform().SetLocalScale(engine::Vec3(1.0f));
    return weapon->GetComponent<T>();
}

}  // namespace

void PropControl::StartFireBall(float seconds) {
    if (auto* fire = Worn<FireBallBehaviour>(*this, kFireBallBehaviour, &PropControl::SpawnWeapon)) fire->Show(seconds);
    Sound(isPlayer, AudioManger::SoundName::FireBall);
}

// Unlike the fireball, the duration is not passed in but read from the session's GloveTime; with
// no session Show gets 0.
void PropControl::StartGloves() {
    GameData* session = GameData::Instance();
    if (auto* gloves = Worn<GlovesBehaviour>(*this, kGlovesBehaviour, &PropControl::SpawnWeapon))
        gloves->Show(session ? session->GloveTime : 0.0f);
}

void PropControl::StartMissile(int count) { StartRoutine(MissileRoutine(count)); }

// Fires the missiles half a second of race time apart: with count 3 they leave at about 0, 0.5 and
// 1.0 seconds. It ends before spawning anything if the controller has no car.
engine::Routine PropControl::MissileRoutine(int count) {
    CarManager* director = CarManager::Instance();
    CarMove* own = carMove.Get();
    if (!own) co_return;
    // Copied: the director's list is reused by the next caller. A volley is a few missiles, so the
    // targets fit a small array in the routine's pooled frame.
    std::array<engine::Handle<CarMove>, kMaxMissileTargets> ahead{};
    std::size_t targets = 0;
    if (director)
        for (const engine::Handle<CarMove>& car : director->GetPreCarList(*own, count)) {
            if (targets == ahead.size()) break;
            ahead[targets++] = car;
        }
    for (int i = 0; i < count; ++i) {
        if (engine::GameObject* weapon = SpawnWeapon(kMissileBehaviour))
            if (auto* missile = weapon->GetComponent<MissileBehaviour>()) {
                // Missile i takes the i-th car of the copied list. With two cars ahead and a count
                // of 3, missiles 0 and 1 get a target and missile 2 gets null. The handle is
                // resolved at launch, because frames have passed since the list was copied.
                CarMove* target = i < static_cast<int>(targets) ? ahead[static_cast<std::size_t>(i)].Get() : nullptr;
                // The car's distance is read again for each missile, so a later one starts 5 ahead
                // of where the car has got to by then.
                missile->Launch(own->moveLen + 5.0f, own->xOffset, target, own->xOffset);
            }
        Sound(isPlayer, AudioManger::SoundName::Shooting);
        // The last missile needs no gap after it, so the routine ends at once.
        if (i + 1 == count) break;
        // Tick adds nothing while the race is paused, so a pause stretches the gap rather than
        // using it up.
        for (RaceClock t; t.elapsed < 0.5f; t.Tick()) co_await engine::NextFrame{};
    }
}

void PropControl::StartFlyBomb(int count) {
    StartRoutine(FlyBombRoutine(count));
    // Only the player's volley opens the road ahead with the boost group.
    if (isPlayer)
        if (CreatePropManager* props = CreatePropManager::Instance()) props->InsertGruop();
}

engine::Routine PropControl::FlyBombRoutine(int count) {
    for (int wave = 0; wave < 10; ++wave) {
        // The car and the road are looked up again for each wave because frames pass in between.
        // If either is gone, the remaining waves are dropped.
        const CarMove* own = carMove.Get();
        const RoadPathManager* road = RoadPathManager::Instance();
        if (!own || !road) co_return;
        // Landing points step 30 along the road: j = 1 aims 130 ahead of the car and j = 2 aims
        // 160, each at a random sideways offset between -10 and 10. A bomb that cannot be spawned
        // is skipped and the wave goes on.
        for (int j = 1; j < count; ++j) {
            engine::GameObject* weapon = SpawnWeapon(kFlyBombBehaviour);
            auto* bomb = weapon ? weapon->GetComponent<FlyBmobBehaviour>() : nullptr;
            if (!bomb) continue;
            const engine::Transform& t = transform();
            // The start point is 6 behind and 6 above the car along the car's own axes, so it
            // turns with the car.
            const engine::Vec3 from = t.position() - t.forward() * 6.0f + t.up() * 6.0f;
            const engine::Vec3 to =
                road->GetPointByLen(own->moveLen + 100.0f + 30.0f * static_cast<float>(j), engine::Random::Range(-10.0f, 10.0f));
            bomb->Launch(from, to);
            if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::Shooting);
        }
        for (RaceClock t; t.elapsed < 0.5f; t.Tick()) co_await engine::NextFrame{};
    }
}

// The shell's speed comes from the car's maxSpeed, not its present speed: a maxSpeed of 50 gives
// 130, even from a standing car.
void PropControl::StartGreenTurtleShell() {
    const CarMove* own = carMove.Get();
    if (!own) return;
    if (engine::GameObject* weapon = SpawnWeapon(kGreenTurtleShellBehaviour))
        if (auto* shell = weapon->GetComponent<TurtleShellBehaviour>())
            shell->Launch(own->moveLen + 5.0f, own->xOffset, own->maxSpeed * 2.6f);
    Sound(isPlayer, AudioManger::SoundName::ShellShoot);
}

void PropControl::StartRedTurtleShell() {
    const CarMove* own = carMove.Get();
    if (!own) return;
    const float x = own->xOffset;
    // Picks the leftmost lane of three shells spaced 6 apart so that one of them runs in the car's
    // own lane. In the middle, x = 0 gives -6, 0 and 6. Near the edges the fan opens inward: x =
    // 13 gives 1, 7 and 13, and x = -13 gives -13, -7 and -1.
    const float x0 = x < -12.0f ? x : (x > 12.0f ? x - 12.0f : x - 6.0f);
    for (int k = 0; k < 3; ++k)
        if (engine::GameObject* weapon = SpawnWeapon(kRedTurtleShellBehaviour))
            if (auto* shell = weapon->GetComponent<TurtleShellBehaviour>())
                shell->Launch(own->moveLen + 5.0f, x0 + 6.0f * static_cast<float>(k), own->maxSpeed * 2.6f);
    Sound(isPlayer, AudioManger::SoundName::ShellShoot);
}

void PropControl::StartBananaPeel() {
    if (engine::GameObject* weapon = SpawnWeapon(kBananaPeelBehaviour)) {
        // The pose is set here because Drop only restarts the peel's timer and its owner guard; it
        // does not place the peel.
        weapon->transform().SetPosition(transform().position());
        weapon->transform().SetRotation(transform().rotation());
        if (auto* peel = weapon->GetComponent<BananaBehaviour>()) peel->Drop();
    }
}

void PropControl::StartMine() {
    CarMove* own = carMove.Get();
    // Launch needs the car's distance and offset, so this test comes before the spawn and no mine
    // is taken from the pool in vain.
    if (!own) return;
    if (engine::GameObject* weapon = SpawnWeapon(kMineBehaviour)) {
        weapon->transform().SetPosition(transform().position());
        if (auto* mine = weapon->GetComponent<MineBehaviour>()) mine->Launch(own->moveLen, own->xOffset, own);
    }
}

// The bolt is only the look. The hits come from LightingRoutine, which is started even when no
// bolt could be spawned.
void PropControl::StartLighting() {
    if (engine::GameObject* weapon = SpawnWeapon(kLightingBehaviour)) {
        weapon->transform().SetParent(&transform(), false);
        const CarManager* director = CarManager::Instance();
        weapon->transform().SetLocalPosition(director ? director->carBackOffset : engine::Vec3(0.0f));
        if (auto* bolt = weapon->GetComponent<LightingBehaviour>()) bolt->Show();
    }
    StartRoutine(LightingRoutine());
}

// Runs on race time: a wait of 0.5 seconds, the camera effect for another 0.5, then the hits at
// about 1 second.
engine::Routine PropControl::LightingRoutine() {
    for (RaceClock t; t.elapsed < 0.5f; t.Tick()) co_await engine::NextFrame{};
    // For a car that is not the player's the camera stays null, which skips the effect but keeps
    // the same delay before the hits.
    CarCameraFollow* camera = isPlayer ? CarCameraFollow::Instance() : nullptr;
    if (camera) camera->SetLightingEffect(true);
    for (RaceClock t; t.elapsed < 0.5f; t.Tick()) co_await engine::NextFrame{};
    if (camera) camera->SetLightingEffect(false);
    // Hits the other cars in the director's list in one pass. The launching car is left out, and
    // so are cars without a PropControl.
    if (CarManager* director = CarManager::Instance())
        for (auto& handle : director->carMoveList)
            if (CarMove* other = handle.Get(); other && other != carMove.Get())
                if (auto* props = other->GetComponent<PropControl>()) props->LightingHit();
    if (isPlayer)
        if (PropTips* tips = PropTips::Instance()) tips->ShowHit(PropType::Lighting);
}

void PropControl::StartCuttleFish() {
    CarManager* director = CarManager::Instance();
    const CarMove* own = carMove.Get();
    // Alone on the road, the ink is used up on nobody.
    CarMove* nearest = director && own ? director->GetNearestCar(*own) : nullptr;
    // Leaving here also skips the tip, so the player is not told of a hit that did not happen.
    if (!nearest) return;
    if (auto* props = nearest->GetComponent<PropControl>()) props->CuttleFishHit();
    if (isPlayer)
        if (PropTips* tips = PropTips::Instance()) tips->ShowHit(PropType::CuttleFish);
}

}  // namespace zk
