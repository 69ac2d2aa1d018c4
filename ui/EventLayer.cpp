/*
 * Turns an input layer into a bit mask over render layers: FirstDialog, on render layer 11, gives
 * 1 << 11 = 2048.
 */
#include "ui/EventLayer.h"

namespace zk {

namespace {
constexpr int Bit(int layer) { return 1 << layer; }
}  // namespace

int EventLayerMask(EventLayer layer) {
    switch (layer) {
        case EventLayer::Nothing: return 0;
        // -1 has each bit of the int set.
        case EventLayer::EveryThing: return -1;
        case EventLayer::UI: return Bit(kUILayer);
        case EventLayer::FirstDialog: return Bit(kFirstDialogLayer);
        case EventLayer::SecondDialog: return Bit(kSecondDialogLayer);
        case EventLayer::ThirdDialog: return Bit(kThirdDialogLayer);
        case EventLayer::FourthDialog: return Bit(kFourthDialogLayer);
        case EventLayer::Guide: return Bit(kGuideLayer);
    }
    // Reached only by a value outside the enumerators.
    return 0;
}

}  // namespace zk
