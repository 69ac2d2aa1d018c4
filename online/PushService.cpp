/*
 * Logs once that the desktop has no push service; a call before consent leaves the flag unset, so
 * a later one still counts.
 */
#include "online/PushService.h"

#include "engine/core/Log.h"
#include "online/ConsentGate.h"

namespace zk {
namespace {

bool started = false;

}  // namespace

void PushService::InitPushService() {
    if (started || !ConsentGate::Allowed()) return;
    started = true;
    engine::Log::Info("push notifications: the desktop has no push service");
}

bool PushService::Started() { return started; }

void PushService::Reset() { started = false; }

}  // namespace zk
