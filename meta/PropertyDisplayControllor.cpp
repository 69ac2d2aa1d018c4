#include "meta/PropertyDisplayControllor.h"

#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "player/PlayerData.h"

namespace zk {
namespace {

void SetNumber(const engine::Handle<engine::UILabel>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

void PropertyDisplayControllor::OnEnable() {
    PlayerData& p = PlayerData::Instance();
    engine::Handle<PropertyDisplayControllor> self(this);
    coinToken_ = p.CoinChangeEvent.Add([self](int v) {
        if (self) SetNumber(self->coinText, v);
    });
    jewelToken_ = p.JewelChangeEvent.Add([self](int v) {
        if (self) SetNumber(self->jewelText, v);
    });
    strengthToken_ = p.StrengthChangeEvent.Add([self](int v) {
        if (self) SetNumber(self->strengthText, v);
    });
    Refresh();
}

void PropertyDisplayControllor::OnDisable() {
    // The record may already have dropped these subscribers at a scene switch; removing is harmless.
    PlayerData& p = PlayerData::Instance();
    p.CoinChangeEvent.Remove(coinToken_);
    p.JewelChangeEvent.Remove(jewelToken_);
    p.StrengthChangeEvent.Remove(strengthToken_);
}

void PropertyDisplayControllor::Show() {
    PlaceholderBox::Show();
    Refresh();
}

void PropertyDisplayControllor::Refresh() {
    PlayerData& p = PlayerData::Instance();
    SetNumber(coinText, p.GetItemNum(ItemType::Coin));
    SetNumber(jewelText, p.GetItemNum(ItemType::Jewel));
    SetNumber(strengthText, p.GetItemNum(ItemType::Strength));
}

void PropertyDisplayControllor::Register(engine::ComponentRegistry& r) {
    r.Add<PropertyDisplayControllor>("PropertyDisplayControllor")
        .Inherit<PlaceholderBox>()
        .Field("coinText", &PropertyDisplayControllor::coinText)
        .Field("jewelText", &PropertyDisplayControllor::jewelText)
        .Field("strengthText", &PropertyDisplayControllor::strengthText);
}

}  // namespace zk
