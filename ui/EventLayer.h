#pragma once
// Which UI layer receives touches, and the render-layer mask each input layer lets through.
namespace zk {

enum class EventLayer : int {
    Nothing = 0,
    EveryThing = 1,
    UI = 2,
    FirstDialog = 3,
    SecondDialog = 4,
    ThirdDialog = 5,
    FourthDialog = 6,
    Guide = 7,
};

// Render layers the screens put their objects on, by input layer.
inline constexpr int kUILayer = 5;
inline constexpr int kFirstDialogLayer = 11;
inline constexpr int kSecondDialogLayer = 12;
inline constexpr int kThirdDialogLayer = 13;
inline constexpr int kFourthDialogLayer = 14;
inline constexpr int kGuideLayer = 17;

// The touch ray-cast mask of a layer: 0 for Nothing, every bit for EveryThing.
int EventLayerMask(EventLayer layer);

}  // namespace zk
