#pragma once
// The conversion centre: one row per table row, each turning a number of one material into one
// target item once enough is owned.
#include "activities/ActivityBox.h"

namespace zk {

class ConvertCenterControllor : public ActivityBox {
public:
    static constexpr float ItemLength = 165.0f;
    static constexpr int kRowsInView = 4;
    int itemCount = 0;

    void Init() override;
    void Show() override;
    void Back() override;
    void InitData();
    void RefreshData();
    void ConvertOnClick(int index);
    // Scroll length for n rows: never negative, however few rows there are.
    static float ScrollLength(int rows) { return ItemLength * static_cast<float>(rows > kRowsInView ? rows - kRowsInView : 0); }

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
