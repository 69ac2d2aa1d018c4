#pragma once
// The root of every screen box: the four operations the module managers and the back key call.
#include "engine/core/Component.h"

namespace zk {

class UIBase : public engine::Component {
public:
    // Once, right after the box has been created.
    virtual void Init() = 0;
    // Only through the module manager's ShowModule.
    virtual void Show() = 0;
    // Starts closing; concrete boxes then tell their manager (HideModule).
    virtual void Hide() = 0;
    // The back key while this box is current.
    virtual void Back() = 0;
};

}  // namespace zk
