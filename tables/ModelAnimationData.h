/*
 * Gives typed access to the rows of Data/ModelAnimationData, which the constructor loads. The
 * getters look their column up by name on each call and cache nothing, so text comes back as the
 * cell holds it, while numbers and flags are parsed each time. Unreadable numbers become 0 and
 * unreadable flags false, which a caller cannot tell from a real 0 or false.
 */
#pragma once
// Animation clip settings of the hero models; read as data, no race behaviour depends on it.
#include <string>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class ModelAnimationData : public IData, public TableSingleton<ModelAnimationData> {
public:
    ModelAnimationData() { InitData("Data/ModelAnimationData"); }

    const std::string& GetModelName(int id) const { return GetProperty("ModelName", id); }
    const std::string& GetAnimationName(int id) const { return GetProperty("AnimationName", id); }
    int GetFirstFrame(int id) const { return ReadInt("FirstFrame", id).value_or(0); }
    int GetLastFrame(int id) const { return ReadInt("LastFrame", id).value_or(0); }
    bool GetLoop(int id) const { return ReadBool("Loop", id).value_or(false); }
    // Raw cell text; it is neither checked against a list of modes nor reconciled with Loop.
    const std::string& GetWrapMode(int id) const { return GetProperty("WrapMode", id); }
    bool GetLockRotation(int id) const { return ReadBool("LockRotation", id).value_or(false); }
    bool GetLockXZ(int id) const { return ReadBool("LockXZ", id).value_or(false); }
    bool GetLockY(int id) const { return ReadBool("LockY", id).value_or(false); }
    const std::string& GetCallBack(int id) const { return GetProperty("CallBack", id); }
};

}  // namespace zk
