#pragma once
// The phone-number box: a text field for the number, checked (exactly 11 digits) before it is
// stored and the waiting claim is sent. One claim waits at a time; a new one replaces it.
#include <functional>
#include <string>
#include <string_view>

#include "activities/ActivityBox.h"

namespace engine {
class UITextField;
}

namespace zk {

class PhoneNumberInputControllor : public ActivityBox {
public:
    static constexpr float kRefusalSeconds = 0.8f;
    static PhoneNumberInputControllor* Instance();

    void Init() override;
    void Show() override;
    void Update() override;
    void RegisterHandlers(Handlers& handlers) override;

    // The claim to send once a number is committed; run once, then forgotten.
    void SetCommitPhoneNumCallBack(std::function<void()> callBack) { commitCallBack_ = std::move(callBack); }
    bool HasPendingCallBack() const { return static_cast<bool>(commitCallBack_); }
    void CommitPhoneNumBtOnClick();
    void ConfirmPhoneNumber(const std::string& num);
    static bool CheckPhoneNumberEnabled(std::string_view num);

    static void Register(engine::ComponentRegistry& r);

private:
    void ShowNumDisableText();
    std::function<void()> commitCallBack_;
    float refusalLeft_ = 0.0f;
};

}  // namespace zk
