#include "player/Stamina.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Clock.h"
#include "player/PlayerData.h"

namespace zk {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// A stored moment this small was never set (a fresh record holds "0").
constexpr std::int64_t kUnsetBelow = 500;

}  // namespace

int Stamina::Count() const { return player_.GetItemNum(ItemType::Strength); }

void Stamina::Recover() {
    const std::int64_t now = engine::Clock::NowTicks();
    const std::int64_t since = player_.GetStrengthRecoverLT();
    if (since < kUnsetBelow) {
        player_.SetStrengthRecoverLT(now);
        return;
    }
    // A moment in the future means the clock was set back. Moving the moment back with it would
    // grant the whole gap once the clock is set right again, so it stays until the clock passes it.
    if (since > now) return;
    const std::int64_t seconds = (now - since) / kTicksPerSecond;
    if (seconds < kRecoverSeconds) return;  // the moment is kept, so frequent calls lose no time
    const std::int64_t steps = seconds / kRecoverSeconds;
    const std::int64_t rest = seconds - steps * kRecoverSeconds;
    // The moment moves first: granting raises the change event, and a listener that brings
    // stamina up to date again must find these steps already counted.
    player_.SetStrengthRecoverLT(now - rest * kTicksPerSecond);
    const int count = Count();
    if (count < kRecoverLimit) {
        if (count + steps >= kRecoverLimit)
            player_.SetItemNum(ItemType::Strength, kRecoverLimit);
        else
            player_.AddItemNum(ItemType::Strength, static_cast<int>(steps));
    }
}

bool Stamina::Spend() {
    Recover();
    const int count = Count();
    if (count < 1) return false;
    player_.ReduceItemNum(ItemType::Strength, 1);
    // The first point below full starts the countdown from this moment (never earlier than the
    // stored one, for the same reason as in Recover).
    if (count == kRecoverLimit) StartCountdownNow();
    return true;
}

void Stamina::StartCountdownNow() {
    player_.SetStrengthRecoverLT(std::max(engine::Clock::NowTicks(), player_.GetStrengthRecoverLT()));
}

std::optional<int> Stamina::SecondsToNextPoint() const {
    if (Count() >= kRecoverLimit) return std::nullopt;
    const std::int64_t now = engine::Clock::NowTicks();
    const std::int64_t since = player_.GetStrengthRecoverLT();
    if (since < kUnsetBelow) return kRecoverSeconds;
    // Ahead of the clock (set back), the wait includes the time until the clock reaches the moment.
    const std::int64_t waited = now >= since ? (now - since) / kTicksPerSecond
                                             : -((since - now + kTicksPerSecond - 1) / kTicksPerSecond);
    return static_cast<int>(std::max<std::int64_t>(0, kRecoverSeconds - waited));
}

}  // namespace zk
