#pragma once
// Hero ids: kind × 100 + level (203 is hero kind 2 at level 3; level 0 = not owned).
namespace zk {

class IDTool {
public:
    static constexpr int GetModelLevel(int modelId) { return modelId % 100; }
    static constexpr int GetModelType(int modeId) { return modeId / 100; }
};

}  // namespace zk
