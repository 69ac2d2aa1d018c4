/*
 * Runs the weapons that stay with a car and hit what touches them, along with two pure visuals.
 * WornWeapon holds the countdown and the contact handling, while its subclasses supply the owner's
 * flag and the effect of a hit. That flag is shared with the owner: Show raises it, Hide lowers
 * it, and clearing it from elsewhere also ends the weapon at the next running physics step. The
 * mushroom volume follows its owner's flag in the same way but does not write it.
 */
#include "items/weapons/Wearables.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/FrameRate.h"
#include "foundation/PropType.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/SceneEffects.h"
#include "sound/AudioManger.h"

namespace zk {

namespace {

void PlayIfPlayer(bool player, AudioManger::SoundName name) {
    if (!player) return;
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(name);
}

}  // namespace

void WornWeapon::Show(float seconds) {
    waitTime = seconds;
    gameObject()->SetActive(true);
    shown_ = true;
    // Worn returns a reference to the owner's own field, so this assignment changes the car's
    // state.
    if (PropControl* owner = selfPropControl.Get()) Worn(*owner) = true;
}

void WornWeapon::Hide() {
    // Lets one Show lead to at most one Recycle, however many times Hide is called.
    if (!shown_) return;
    shown_ = false;
    if (PropControl* owner = selfPropControl.Get()) Worn(*owner) = false;
    Recycle();
}

void WornWeapon::FixedUpdate() {
    if (!shown_ || CarMove::RacePaused()) return;
    PropControl* owner = selfPropControl.Get();
    waitTime -= engine::Time::deltaTime();
    // The owner is tested before Worn, which needs a live one. A weapon whose owner is gone is put
    // away even with time left.
    if (!owner || !Worn(*owner) || waitTime <= 0.0f) Hide();
}

// A contact does not end the weapon here, so one showing can hit several cars until its time runs
// out.
void WornWeapon::OnTriggerEnter(engine::Collider& other) {
    if (!shown_) return;
    PropControl* car = nullptr;
    CarMove* traffic = nullptr;
    switch (Classify(other, &car, &traffic)) {
    case Touched::RaceCar: HitCar(*car); break;
    case Touched::Traffic: HitTraffic(*traffic); break;
    default: break;
    }
}

// At 6 degrees per tuned frame and 30 such frames a second, the fire turns 180 degrees a second, a
// full circle in two seconds at whatever the real frame rate. Wrapping at 360 keeps the angle
// small and exact.
void FireBallBehaviour::Update() {
    if (CarMove::RacePaused()) return;
    // The fire circles the car: its own node turns, the car's heading stays.
    angle_ = std::fmod(angle_ + rotateSpeed * engine::Time::framesAt(kTunedFrameRate), 360.0f);
    transform().SetLocalEulerAngles(engine::Vec3(0.0f, angle_, 0.0f));
}

bool& FireBallBehaviour::Worn(PropControl& owner) const { return owner.isFireBall; }

void FireBallBehaviour::HitCar(PropControl& victim) {
    victim.FireBallHit();
    ShowHitTip(ToId(PropType::FireBall));
}

void FireBallBehaviour::HitTraffic(CarMove& traffic) { FlingTraffic(traffic, true); }

void FireBallBehaviour::Register(engine::ComponentRegistry& r) {
    r.Add<FireBallBehaviour>("FireBallBehaviour").Field("rotateSpeed", &FireBallBehaviour::rotateSpeed);
}

bool& GlovesBehaviour::Worn(PropControl& owner) const { return owner.isGlove; }

void GlovesBehaviour::Punch(float victimOffset) {
    const PropControl* owner = selfPropControl.Get();
    const CarMove* car = owner ? owner->carMove.Get() : nullptr;
    // The side is +1 when the owner's offset is the greater and -1 otherwise, also without an
    // owner car. With the owner at 2 and the victim at -1, the effect appears three units along
    // the right axis and one up.
    const float side = car && car->xOffset > victimOffset ? 1.0f : -1.0f;
    const engine::Transform& t = transform();
    SceneEffects::Play("explosion", t.position() + t.up() + t.right() * (3.0f * side));
}

void GlovesBehaviour::HitCar(PropControl& victim) {
    victim.GlovesHit();
    // The hit counts for any owner; the sound, effect and tip below are for the player's gloves
    // alone.
    if (!OwnerIsPlayer()) return;
    PlayIfPlayer(true, AudioManger::SoundName::Fly);
    if (const CarMove* move = victim.carMove.Get()) Punch(move->xOffset);
    ShowHitTip(ToId(PropType::Gloves));
}

void GlovesBehaviour::HitTraffic(CarMove& traffic) {
    // Read before the fling, so the effect's side comes from where the traffic car was at the
    // moment of contact.
    const float offset = traffic.xOffset;
    FlingTraffic(traffic, true);
    if (!OwnerIsPlayer()) return;
    Punch(offset);
    ShowHitTip(ToId(PropType::Gloves));
}

void GlovesBehaviour::Register(engine::ComponentRegistry& r) { r.Add<GlovesBehaviour>("GlovesBehaviour"); }

// Sets the time only. The owner's isMushroom must be true by the next running physics step, or
// FixedUpdate recycles the volume there.
void MushroomBehaviour::Launch(float seconds) { waitTime = seconds; }

void MushroomBehaviour::FixedUpdate() {
    if (CarMove::RacePaused()) return;
    const PropControl* owner = selfPropControl.Get();
    waitTime -= engine::Time::deltaTime();
    // The volume goes with the growth, however the growth ends.
    if (waitTime <= 0.0f || !owner || !owner->isMushroom) Recycle();
}

void MushroomBehaviour::OnTriggerEnter(engine::Collider& other) {
    PropControl* car = nullptr;
    CarMove* traffic = nullptr;
    switch (Classify(other, &car, &traffic)) {
    case Touched::RaceCar:
        car->MushroomHit();
        ShowHitTip(ToId(PropType::Mushroom));
        break;
    case Touched::Traffic: FlingTraffic(*traffic, true); break;
    default: break;
    }
}

void MushroomBehaviour::Register(engine::ComponentRegistry& r) { r.Add<MushroomBehaviour>("MushroomBehaviour"); }

void LightingBehaviour::Show() {
    elapsed_ = 0.0f;
    // The current local height becomes the base of the rise, so the node must be in its resting
    // place before Show is called.
    baseHeight_ = transform().localPosition().y;
}

void LightingBehaviour::Update() {
    if (elapsed_ < 0.0f) return;
    elapsed_ += engine::Time::deltaTime();
    engine::Vec3 p = transform().localPosition();
    // Halfway, at 0.25 seconds, the bolt is 7.5 units above its base. The clamp makes the last
    // frame end at exactly 15.
    p.y = baseHeight_ + kRise * glm::min(elapsed_ / kSeconds, 1.0f);
    transform().SetLocalPosition(p);
    if (elapsed_ < kSeconds) return;
    // A negative time marks the bolt as idle, so Update does nothing until the next Show.
    elapsed_ = -1.0f;
    Recycle();
}

void LightingBehaviour::Register(engine::ComponentRegistry& r) { r.Add<LightingBehaviour>("LightingBehaviour"); }

void ShieldAnim::Update() {
    transform().Rotate(engine::Vec3(degreesPerSecond * engine::Time::deltaTime(), 0.0f, 0.0f));
}

void ShieldAnim::Register(engine::ComponentRegistry& r) {
    r.Add<ShieldAnim>("ShieldAnim").Field("degreesPerSecond", &ShieldAnim::degreesPerSecond);
}

}  // namespace zk
