#pragma once
// Whether the player has accepted the privacy terms: until then no request of any kind leaves the
// game and no analytics reaches the host. The consent screen sets it; every sender asks it.
namespace zk {

class ConsentGate {
public:
    static bool Allowed() { return allowed_; }
    static void SetAllowed(bool allowed) { allowed_ = allowed; }

private:
    static inline bool allowed_ = false;
};

}  // namespace zk
