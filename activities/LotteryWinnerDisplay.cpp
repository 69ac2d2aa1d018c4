/*
 * Runs a ticker of invented winner lines, pairing a random name from a table with a prize drawn by
 * the wheel's weights. Enabling the component finds its labels, sets them out in a row and gives
 * each a text. From then on each frame moves them left, and a label that has passed the end jumps
 * ahead by the length of the row and gets a new text. Position and text live in the labels
 * themselves; lines_ holds just handles to them.
 */
#include "activities/LotteryWinnerDisplay.h"

#include <algorithm>

#include "activities/ActivityTables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "foundation/IJsonData.h"
#include "foundation/TableSingleton.h"

namespace zk {
namespace {

// The names the ticker shows, from its own table.
class LotteryWinnerData : public IJsonData, public TableSingleton<LotteryWinnerData> {
public:
    LotteryWinnerData() {
        InitData(LotteryWinnerDisplay::kTable);
        // A table that failed to load and one without "Names" both leave the list empty, which
        // GetRandomWinner answers with "".
        const engine::json::Value* list = IsLoaded() ? GetProperty("Names") : nullptr;
        if (list && !list->is_array()) engine::Log::Error("Data/" + std::string(LotteryWinnerDisplay::kTable) + ": \"Names\" is not a list");
        if (!list || !list->is_array()) return;
        for (const auto& name : *list) {
            if (name.is_string() && !name.get_ref<const std::string&>().empty()) names.push_back(name.get<std::string>());
            else engine::Log::Error("Data/" + std::string(LotteryWinnerDisplay::kTable) + ": a \"Names\" entry is not a name");
        }
    }
    std::vector<std::string> names;
};

}  // namespace

const std::vector<std::string>& LotteryWinnerDisplay::WinnerNames() { return LotteryWinnerData::Instance().names; }

// Draws the name evenly and the prize by weight. Negative weights count as zero in both the sum
// and the walk below, which keeps the two in step.
std::string LotteryWinnerDisplay::GetRandomWinner() {
    const std::vector<std::string>& names = WinnerNames();
    const std::vector<int> weights = TurnplateJsonData::Instance().GetProbability(false);
    long long total = 0;
    for (int w : weights) total += std::max(0, w);
    if (names.empty() || total <= 0) return "";
    const std::string& name = names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    long long pick = engine::Random::Range(0, static_cast<int>(total));
    int prize = 0;
    // Subtracts weights until the pick drops below zero. With weights 10, 0, 30 a pick of 9 gives
    // index 0; a pick of 10 goes to 0, stays 0 over the empty weight, then turns negative at index
    // 2. A zero weight is thus never chosen.
    for (; prize < static_cast<int>(weights.size()); ++prize) {
        pick -= std::max(0, weights[static_cast<std::size_t>(prize)]);
        if (pick < 0) break;
    }
    // The weights count from 0 but the award names from 1, so index 2 asks for award 3.
    const std::string& award = TurnplateData::Instance().GetAwardName(prize + 1);
    if (award.empty()) return "";
    return name + " won " + award;
}

// Starts from an empty list so that enabling again does not bind the labels twice. A bad path is
// logged and skipped, and the remaining lines close up without a gap.
void LotteryWinnerDisplay::BindLines() {
    lines_.clear();
    for (const std::string& path : TextList) {
        engine::GameObject* node = gameObject()->FindChild(path);
        engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
        if (!label) {
            engine::Log::Error("LotteryWinnerDisplay under " + gameObject()->name() + ": \"" + path + "\" is no text line");
            continue;
        }
        lines_.emplace_back(label);
    }
}

void LotteryWinnerDisplay::OnEnable() {
    BindLines();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        engine::UILabel* label = lines_[i].Get();
        engine::Transform& t = label->gameObject()->transform();
        engine::Vec3 at = t.localPosition();
        // With the default values the lines start at 450, 770, 1090 and so on.
        at.x = FirstTextX + TextLength * static_cast<float>(i);
        t.SetLocalPosition(at);
        label->SetText(GetRandomWinner());
    }
}

void LotteryWinnerDisplay::Update() { Scroll(engine::Time::deltaTime()); }

void LotteryWinnerDisplay::Scroll(float seconds) {
    const float span = TextLength * static_cast<float>(lines_.size());
    for (const auto& handle : lines_) {
        engine::UILabel* label = handle.Get();
        if (!label) continue;
        engine::Transform& t = label->gameObject()->transform();
        engine::Vec3 at = t.localPosition();
        // Round by the whole row rather than onto the hide point, so a long frame keeps the
        // spacing and the ticker reads the same at any frame rate.
        if (span > 0.0f && at.x <= TextHideX - span) {
            while (at.x <= TextHideX - span) at.x += span;
            // One new text is enough, however many turns a long frame made the line catch up.
            label->SetText(GetRandomWinner());
        }
        at.x -= Speed * seconds;
        t.SetLocalPosition(at);
    }
}

void LotteryWinnerDisplay::Register(engine::ComponentRegistry& r) {
    r.Add<LotteryWinnerDisplay>("LotteryWinnerDisplay")
        .Field("TextList", &LotteryWinnerDisplay::TextList)
        .Field("TextLength", &LotteryWinnerDisplay::TextLength)
        .Field("FirstTextX", &LotteryWinnerDisplay::FirstTextX)
        .Field("TextHideX", &LotteryWinnerDisplay::TextHideX)
        .Field("Speed", &LotteryWinnerDisplay::Speed);
}

}  // namespace zk
