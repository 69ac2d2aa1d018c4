#pragma once
// The phone-credit screens opened from the prize wheel: the credit won and waiting to be paid
// (module HuaFeiDisplay) and the history of the credit won (module HistoricHuaFeiDisplay).
#include <string>

#include "activities/ActivityBox.h"
#include "activities/ActivityServer.h"

namespace zk {

class HuaFeiManager : public ActivityBox {
public:
    static HuaFeiManager* Instance();

    void Init() override;
    void Show() override;
    void Update() override;
    void RefreshData();
    // What the status line says now.
    const std::string& StatusText() const { return status_; }

    static void Register(engine::ComponentRegistry& r);

private:
    // The server's word on the balance: "clean" 1 means it has been paid out.
    void ApplyDataState(const ActivityReply& reply);
    void SetStatus(const std::string& text);
    void ChangeNumber();

    std::string status_;
    int requestToken_ = 0;
};

class HistoricRecordManager : public ActivityBox {
public:
    static HistoricRecordManager* Instance();
    static constexpr int kRows = 6;

    void Init() override;
    void Show() override;
    void RefreshData();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
