/*
 * Gives a touching car its reward and takes the pick-up off the track in the way that suits its
 * kind. Coins, fixed boxes and eggs deactivate their whole object, a random box hides only its
 * children and times its own return, and a speed pad stays. Props and boosts go to any car through
 * the state object passed in, while coin value, sounds and collection reports are for the player
 * alone.
 */
#include "items/PickUps.h"

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/GameReport.h"
#include "items/DropItemManage.h"
#include "items/PickUpEffect.h"
#include "items/PropControl.h"
#include "player/ExchangeActivityData.h"
#include "player/GameData.h"
#include "race/CarMove.h"
#include "race/CarParticleControl.h"
#include "race/SceneEffects.h"
#include "sound/AudioManger.h"

namespace zk {

namespace {

void Play(AudioManger::SoundName name) {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(name);
}

// Returns the builder so a type can chain its own fields after the shared ones, as CoinProp does
// with coinType.
template <typename T>
engine::ComponentTypeBuilder<T> AddPickUp(engine::ComponentRegistry& r, const char* name) {
    return r.Add<T>(name)
        .Field("id", &T::id)
        .Field("isCanBeAbsorb", &T::isCanBeAbsorb)
        .Field("IsHertPlayer", &T::IsHertPlayer);
}

}  // namespace

void CoinProp::GetItem(PropState* propCon) {
    if (!propCon) return;
    gameObject()->SetActive(false);
    const engine::Transform& car = propCon->transform();
    // This effect is placed at a world position 3.5 units ahead of the car; the one after it is a
    // child of the car and so travels with it.
    SceneEffects::Play("FX_jinbi01_hg", car.position() + car.forward() * 3.5f);
    PickUpEffect::Play("Effects/FX_jinbi01_hg", propCon->gameObject(), engine::Vec3(0.0f, 1.0f, 3.5f));
    // An opponent has removed the coin by now but gains no value from it.
    if (!propCon->isPlayer) return;
    AddValueByID();
    if (DropItemManage* drops = DropItemManage::Instance()) drops->DropCoin(transform().position(), 1);
    Play(coinType == CoinType::Big ? AudioManger::SoundName::GetCoin : AudioManger::SoundName::Get);
    GameReport::Current().ItemCollected("Coin");
}

void CoinProp::Register(engine::ComponentRegistry& r) {
    AddPickUp<CoinProp>(r, "CoinProp")
        .Field("coinType", &CoinProp::coinType, {{"Big", CoinType::Big}, {"Small", CoinType::Small}});
}

// ApplyOtherInfo overwrites both ids and each pick-up overwrites id, so the starting values are
// kept for Reset.
void RandomProp::Awake() {
    templateId_ = id;
    templatePropId_ = propId;
}

void RandomProp::Init() {
    PropsBase::Init();
    SetChildrenActive(true);
    hiddenFor_ = -1.0f;
}

void RandomProp::GetItem(PropState* propCon) {
    if (!propCon) return;
    // Only the children are hidden; the box object stays active, and Update counts until it shows
    // them again.
    SetChildrenActive(false);
    int drawn = propId;
    // propId itself is not changed, so a box with 0 draws afresh each time it is taken, while one
    // with 5 grants 5 each time.
    if (drawn == 0) {
        DropItemManage* drops = DropItemManage::Instance();
        drawn = drops ? drops->GetRandomPropId(propCon->isPlayer) : DropItemManage::kFallbackPropId;
    }
    id = drawn;
    propCon->GetProp(drawn);
    if (auto* particles = propCon->GetComponent<CarParticleControl>())
        particles->PlayParticle(CarParticleType::RandomProp, true, 2.0f);
    if (propCon->isPlayer) {
        Play(AudioManger::SoundName::GetScore);
        GameReport::Current().ItemCollected("RandomBox");
    }
    hiddenFor_ = 0.0f;
}

void RandomProp::Update() {
    // Paused time is not counted: after 2 s hidden and a pause of 10 s, the box still needs 1 s
    // more.
    if (hiddenFor_ < 0.0f || CarMove::RacePaused()) return;
    hiddenFor_ += engine::Time::deltaTime();
    if (hiddenFor_ < kReappearSeconds) return;
    hiddenFor_ = -1.0f;
    SetChildrenActive(true);
}

void RandomProp::Reset() {
    hiddenFor_ = -1.0f;
    id = templateId_;
    propId = templatePropId_;
}

void RandomProp::ApplyOtherInfo(int first, int second) {
    id = first;
    propId = second;
}

void RandomProp::Register(engine::ComponentRegistry& r) {
    AddPickUp<RandomProp>(r, "RandomProp").Field("propId", &RandomProp::propId);
}

void CommonProp::GetItem(PropState* propCon) {
    if (!propCon) return;
    gameObject()->SetActive(false);
    propCon->GetProp(id);
    if (propCon->isPlayer) GameReport::Current().ItemCollected("CommonBox");
}

void CommonProp::Register(engine::ComponentRegistry& r) { AddPickUp<CommonProp>(r, "CommonProp"); }

void SpeedUpProp::GetItem(PropState* propCon) {
    if (!propCon) return;
    // StartSpeedAdd belongs to PropControl, so a state object of another type gets no boost.
    if (auto* props = dynamic_cast<PropControl*>(propCon)) props->StartSpeedAdd(kBoostSeconds);
    if (propCon->isPlayer) GameReport::Current().ItemCollected("SpeedPad");
}

void SpeedUpProp::Register(engine::ComponentRegistry& r) { AddPickUp<SpeedUpProp>(r, "SpeedUpProp"); }

void ColorEggProp::Init() {
    PropsBase::Init();
    ExchangeActivityData& activity = ExchangeActivityData::Instance();
    // With a probability of 0.3, a roll of 0.5 removes the egg and a roll of 0.2 keeps it.
    if (!activity.GetActivityEnable() || engine::Random::Value() > activity.GetProbability())
        gameObject()->SetActive(false);
}

void ColorEggProp::GetItem(PropState* propCon) {
    // Eggs are the player's: an opponent drives through them, and a magnet flight ends without a car.
    if (propCon && !propCon->isPlayer) return;
    gameObject()->SetActive(false);
    if (GameData* session = GameData::Instance()) ++session->curEggCount;
    Play(AudioManger::SoundName::GetCoin);
    if (DropItemManage* drops = DropItemManage::Instance()) drops->ShowGetColorEgg();
    GameReport::Current().ItemCollected("ColorEgg");
}

void ColorEggProp::Register(engine::ComponentRegistry& r) { AddPickUp<ColorEggProp>(r, "ColorEggProp"); }

}  // namespace zk
