#pragma once
// One row of the rank table: rank, hero name and icon, finish time or "not finished", and the
// highlight on the player's own row.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class GameRankItem : public engine::Component {
public:
    engine::Handle<engine::UILabel> rankIndexText, nameText, timeText, unFinishText;
    engine::Handle<engine::UISprite> iconSprite;
    engine::Handle<engine::GameObject> particleGO;
    int carId = 0;

    void Awake() override;
    // useTime below 0: the car has no finish time to show.
    void SetData(int rank, int carId, float useTime, bool isPlayer);
    static std::string SecondsToTimeStr(float sec);

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
