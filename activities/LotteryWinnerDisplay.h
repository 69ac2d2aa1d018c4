#pragma once
// The lottery-winner ticker of the main menu and the prize wheel: a row of text lines scrolling
// from right to left, each line given a fresh winner whenever it comes round again.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ComponentRegistry;
class UILabel;
}  // namespace engine

namespace zk {

class LotteryWinnerDisplay : public engine::Component {
public:
    // Paths of the line labels below this object, in order.
    std::vector<std::string> TextList;
    float TextLength = 320.0f;   // spacing of the lines
    float FirstTextX = 450.0f;
    float TextHideX = 600.0f;
    float Speed = 50.0f;         // units per second

    void OnEnable() override;
    void Update() override;
    // Moves every line as `seconds` of scrolling would; Update does this with the frame time.
    void Scroll(float seconds);

    // A winner line: a name from "Data/LotteryWinnerData" and a prize of the wheel drawn by the
    // wheel's own weights. "" when either table has nothing to give.
    static std::string GetRandomWinner();
    // The names of "Data/LotteryWinnerData"; bad entries are logged and left out.
    static const std::vector<std::string>& WinnerNames();
    static constexpr const char* kTable = "LotteryWinnerData";

    static void Register(engine::ComponentRegistry& r);

private:
    void BindLines();
    std::vector<engine::Handle<engine::UILabel>> lines_;
};

}  // namespace zk
