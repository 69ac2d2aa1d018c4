#pragma once
// The daily mission screen (module DailyMission): today's three missions, one row per chain,
// each with its progress and, once done, its reward to collect.
#include <vector>

#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace zk {

class DailyMissionItem;

class DailyMissionControllor : public engine::SingleInstance<DailyMissionControllor, UIBoxBase> {
public:
    std::vector<engine::Handle<DailyMissionItem>> items;
    // The number of today's missions ready to collect, as last shown.
    int tipsCount = 0;

    void Init() override;
    void InitData();
    void SetData();
    void SetTipsCount();
    void Show() override;
    void Hide() override;
    void Back() override;
    void Update() override;
    void CloseBtnOnClick();
    void RegisterHandlers(Handlers& handlers) override;

    static void Register(engine::ComponentRegistry& r);

private:
    bool open_ = false;
};

}  // namespace zk
