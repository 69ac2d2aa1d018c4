#pragma once
// One day's card in the sign-in box: the day's caption, an icon and amount per reward, and the
// mark of a day already taken.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class SignInItem : public engine::Component {
public:
    // Children "Slot1", "Slot2", ... each with an "IconImage" sprite and a "CountText" label.
    static constexpr int kSlots = 3;
    static constexpr float kSlotSpacing = 70.0f;

    engine::Handle<engine::UILabel> TitleText;
    engine::Handle<engine::GameObject> GetedImage;
    std::vector<engine::Handle<engine::UISprite>> IconImages;
    std::vector<engine::Handle<engine::UILabel>> CountTexts;

    void Awake() override;
    void Init(int day);
    void GetedReward(bool taken);
    int Day() const { return day_; }

    static void Register(engine::ComponentRegistry& r);

private:
    int day_ = 0;
};

}  // namespace zk
