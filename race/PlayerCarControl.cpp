#include "race/PlayerCarControl.h"

#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/CarParticleControl.h"

namespace zk {

void PlayerCarControl::Init() {
    carMove = engine::Handle<CarMove>(GetComponent<CarMove>());
    propCon = engine::Handle<PropControl>(GetComponent<PropControl>());
    carParticleCon = engine::Handle<CarParticleControl>(GetComponent<CarParticleControl>());
    if (PropControl* props = propCon.Get()) props->Init();
    if (CarParticleControl* particles = carParticleCon.Get()) particles->Init();
    if (CarMove* car = carMove.Get()) car->StartRun();
    preCircleCount = 1;
}

}  // namespace zk
