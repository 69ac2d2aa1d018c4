#pragma once
// The small boxes that show one reward and call back when it is taken: the award box of the egg,
// the exchange and the lucky numbers, and the prize wheel's own award box.
#include <functional>

#include "activities/ActivityBox.h"

namespace zk {

using AwardHander = std::function<void()>;

class AwardItemBoxControllor : public ActivityBox {
public:
    static AwardItemBoxControllor* Instance();
    AwardHander AwardEvent;

    void Init() override;
    void Show() override;
    void Hide() override;
    // Only the take button leaves the box.
    void Back() override {}
    void RegisterHandlers(Handlers& handlers) override;

    void InitData(int AwardID, int AwardCount, AwardHander callBack);
    void GetButtonOnClick();

    static void Register(engine::ComponentRegistry& r);
};

class TurnplateAwardControllor : public ActivityBox {
public:
    static TurnplateAwardControllor* Instance();
    AwardHander TurnplateAwardEvent;

    void Init() override;
    void Hide() override;
    void Back() override {}
    void RegisterHandlers(Handlers& handlers) override;

    void InitData(int AwardID, AwardHander callBack);
    void GetButtonOnClick();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
