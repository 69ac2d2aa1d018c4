#pragma once
// The frame rate the game's per-frame motions were tuned at. A thrown car's tumble, a slip's spin
// and the fire circling its car turn so far per frame of this rate, whatever the real frame rate.
namespace zk {

inline constexpr float kTunedFrameRate = 30.0f;

}  // namespace zk
