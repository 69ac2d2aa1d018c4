#pragma once
// A multicast callback with one argument, the new value, raised after the value is stored.
#include "engine/core/Event.h"

namespace zk {

template <typename T>
using DataChangeHandle = engine::Event<T>;

}  // namespace zk
