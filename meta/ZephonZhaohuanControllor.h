#pragma once
// The summon prompt (module ZephonZhaohuan): shown when the player picks a hero not yet owned,
// with its picture, "Call " and its name, the price and the summon button.
#include <string>

#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class ZephonZhaohuanControllor : public engine::SingleInstance<ZephonZhaohuanControllor, UIBoxBase> {
public:
    int modelId = 0;
    int modelType = 0;
    std::string sZephonName, sZephonIconName, sCostType;
    int iCostPrice = 0;
    engine::Handle<engine::UISprite> roleSprite, imageCostType;
    engine::Handle<engine::UILabel> textInfo, textCostPrice;

    void Init() override;
    void RegisterHandlers(Handlers& handlers) override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void InitData(int stateId);
    void CloseButtonOnClick();
    // Pays the price and grants the hero at level 1; nothing without the money.
    void ZhaohuanButtonOnClick();

    static void Register(engine::ComponentRegistry& r);

private:
    bool open_ = false;
};

}  // namespace zk
