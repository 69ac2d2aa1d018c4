#pragma once
// The race's drop service: draws the prop a random box grants, flies coin icons from the track to
// the HUD's coin counter, and shows the floating labels (a car knocked out, a lap begun, an egg).
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"
#include "foundation/PropType.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class DropItemManage : public engine::SingleInstance<DropItemManage> {
public:
    static constexpr const char* kPoolName = "DropItemPool";
    static constexpr const char* kCoinTemplate = "Drops/DropCoinItem";
    // Coin icons built before the race: a row of coins and a knocked-off car in flight together.
    static constexpr int kCoinIconsReady = 40;
    static constexpr const char* kLabelTemplate = "Drops/ShowLabel";
    // What a draw gives when the weights leave the roll uncovered.
    static constexpr int kFallbackPropId = ToId(PropType::ShapeShift);

    // Where the flying coins end, in the UI canvas's units: the HUD's coin counter.
    engine::Vec3 coinBarPos{186.0f, 213.0f, 0.0f};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The prop a random box grants to a car: a roll of 1 to 100 against the table's weights.
    int GetRandomPropId(bool isPlayer);
    // The same draw for a given roll, on weights given as whole percents for ids 14 to 25.
    static int DrawProp(int roll, const std::array<int, 12>& percents);
    // The weights of the table in whole percents, rounded once per race.
    const std::array<int, 12>& Percents(bool isPlayer);

    void DropCoin(const engine::Vec3& worldPos, int count);
    void ShowWeedOut(int heroId);
    void ShowCircleCount(int circle);
    void ShowGetColorEgg();
    // The point of the UI canvas over a world position, seen from the race camera.
    engine::Vec3 GetUIPos(const engine::Vec3& worldPos) const;
    void Recycle(engine::GameObject* node);

    static void Register(engine::ComponentRegistry& r);

private:
    void ShowLabel(const std::string& text);
    engine::GameObject* Canvas() const;

    int coinsToken_ = 0, weedOutToken_ = 0, lapToken_ = 0;
    bool percentsReady_ = false;
    std::array<int, 12> playerPercents_{};
    std::array<int, 12> npcPercents_{};
};

}  // namespace zk
