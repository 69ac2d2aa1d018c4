#pragma once
// The box that shows what today's sign-in gave; the rewards are granted as it is filled.
#include <string>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class SignInRewardControllor : public engine::SingleInstance<SignInRewardControllor, UIBoxBase> {
public:
    // Children "Contents/Content1", ... each with an "IconImage" sprite and a "CountText" label.
    static constexpr int kContents = 3;
    static constexpr float kContentSpacing = 140.0f;

    std::vector<engine::Handle<engine::GameObject>> Contents;
    std::vector<engine::Handle<engine::UISprite>> iconImages;
    std::vector<engine::Handle<engine::UILabel>> countTexts;
    engine::Handle<engine::UILabel> textRewardHint;

    std::vector<std::string> rewardIdArr;
    std::vector<int> rewardCountArr;
    std::vector<int> modelState;
    int index = 0;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override {}
    void RegisterHandlers(Handlers& handlers) override;

    // Grants the day's rewards and fills the box with them.
    void InitData(int day);
    void GetOnClick();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
