#include "items/PropControl.h"

#include "race/CarMove.h"

namespace zk {

void PropControl::Init() { carMove_ = GetComponent<CarMove>(); }

}  // namespace zk
