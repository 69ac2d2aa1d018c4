#pragma once
// Push notifications. The desktop has none; starting it says so once.
namespace zk {

class PushService {
public:
    // Started once consent is given; later calls do nothing.
    static void InitPushService();
    static bool Started();
    static void Reset();
};

}  // namespace zk
