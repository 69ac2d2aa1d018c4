/*
 * Draws one line of the rank table. Awake looks up by node name the widgets that are not already
 * set, and SetData then fills them for one car, showing either its time or the unfinished label.
 * Each widget is tested before use, so a row lacking one still shows the rest.
 */
#include "race_screens/GameRankItem.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "race/CarManager.h"
#include "tables/ModelData.h"
#include "ui/TemplateWidgets.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "rank table";

}  // namespace

void GameRankItem::Awake() {
    engine::GameObject& row = *gameObject();
    if (!rankIndexText) rankIndexText = widgets::Find<engine::UILabel>(kScreen, row, "RankIndex");
    if (!nameText) nameText = widgets::Find<engine::UILabel>(kScreen, row, "Name");
    if (!timeText) timeText = widgets::Find<engine::UILabel>(kScreen, row, "Time");
    if (!unFinishText) unFinishText = widgets::Find<engine::UILabel>(kScreen, row, "UnFinish");
    if (!iconSprite) iconSprite = widgets::Find<engine::UISprite>(kScreen, row, "Icon");
    if (!particleGO)
        if (engine::GameObject* node = row.FindChild("Highlight")) particleGO = engine::Handle<engine::GameObject>(node);
}

std::string GameRankItem::SecondsToTimeStr(float sec) {
    // Written as a negated test so that NaN becomes zero too, along with negative times.
    if (!(sec > 0.0f)) sec = 0.0f;
    const int s = static_cast<int>(sec);
    // The fraction is cut off, not rounded, so hundredths stay below 100; 83.25 s gives 83 and 25,
    // which reads 1:23:25. Minutes are neither padded nor carried into hours.
    const int h = static_cast<int>((sec - static_cast<float>(s)) * 100.0f);
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(s / 60) + ":" + two(s % 60) + ":" + two(h);
}

void GameRankItem::SetData(int rank, int id, float useTime, bool isPlayer) {
    carId = id;
    if (rankIndexText) rankIndexText->SetText(std::to_string(rank));
    if (nameText) nameText->SetText(ModelData::Instance().GetName(id));
    if (iconSprite) iconSprite->SetSpriteName(ModelData::Instance().GetPlayerIcon(id));
    // Zero counts as a real time and reads 0:00:00; only a negative value or NaN selects the
    // unfinished label.
    const bool timed = useTime >= 0.0f;
    if (timeText) {
        timeText->gameObject()->SetActive(timed);
        if (timed) timeText->SetText(SecondsToTimeStr(useTime));
    }
    if (unFinishText) {
        unFinishText->gameObject()->SetActive(!timed);
        const CarManager* director = CarManager::Instance();
        const bool weedout = director && director->gameLevelModel == GameLevelModel::Weedout;
        unFinishText->SetText(weedout ? "Finished" : "Un Finish");
    }
    // Set on each call, so a row reused for another car loses the player's highlight.
    if (particleGO) particleGO->SetActive(isPlayer);
}

void GameRankItem::Register(engine::ComponentRegistry& r) {
    r.Add<GameRankItem>("GameRankItem").Field("carId", &GameRankItem::carId);
}

}  // namespace zk
