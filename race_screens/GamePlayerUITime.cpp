// The HUD's race clock: the time left where running out of it ends the race, and the big count of
// the last ten seconds, which hands back to the clock when a revive adds time.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenSequence.h"
#include "engine/ui/UILabel.h"
#include "race/CarManager.h"
#include "race_screens/GamePlayerUIControllor.h"
#include "sound/AudioManger.h"

namespace zk {
namespace {

// The count takes over below this many seconds, and gives way again from one above it.
constexpr float kCountFrom = 10.0f;
constexpr int kBackToClock = 11;

}  // namespace

float GamePlayerUIControllor::TimeLeft() const {
    const CarManager* director = CarManager::Instance();
    if (!director) return 0.0f;
    const float t = director->totalUseTime - director->playerUseTime;
    return std::isfinite(t) ? std::max(t, 0.0f) : 0.0f;
}

void GamePlayerUIControllor::UpdateTime() {
    if (!isShowTime) return;
    const float t = TimeLeft();
    if (engine::UILabel* label = textTime.Get()) label->SetText(SecondsToTimeStr(t));
    // Two frames early, so the count's first number is a whole ten.
    if (t < kCountFrom + 2.0f * engine::Time::deltaTime()) StartTimeDown();
}

void GamePlayerUIControllor::StartTimeDown() {
    isShowTime = false;
    if (engine::UILabel* label = textTime.Get()) label->gameObject()->SetActive(false);
    StartRoutine(IETimeDown(), kTimeDownRoutine);
}

void GamePlayerUIControllor::EndTimeDown() {
    isShowTime = true;
    if (engine::UILabel* label = textTime.Get()) {
        label->SetText(SecondsToTimeStr(TimeLeft()));
        label->gameObject()->SetActive(true);
    }
    if (engine::UILabel* count = timeDownText.Get()) {
        engine::Tween::KillTarget(count->gameObject());
        count->gameObject()->transform().SetLocalScale(engine::Vec3(1.0f));
        count->gameObject()->SetActive(false);
    }
}

void GamePlayerUIControllor::StopTimeDown() {
    StopRoutine(kTimeDownRoutine);
    EndTimeDown();
}

void GamePlayerUIControllor::PulseTimeDown(int seconds) {
    engine::UILabel* count = timeDownText.Get();
    if (!count) return;
    engine::GameObject* node = count->gameObject();
    count->SetText(std::to_string(seconds));
    node->SetActive(true);
    engine::Tween::KillTarget(node);
    node->transform().SetLocalScale(engine::Vec3(1.0f));
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(node, 1.3f, 0.1f))
        .Append(engine::Tween::Scale(node, 1.0f, 0.4f));
}

engine::Routine GamePlayerUIControllor::IETimeDown() {
    int shown = -1;
    for (;;) {
        const int n = static_cast<int>(TimeLeft());
        if (n >= kBackToClock) {
            // Ends here rather than through StopTimeDown, which would stop this very routine.
            EndTimeDown();
            co_return;
        }
        if (n != shown) {
            PulseTimeDown(n);
            if (shown >= 0)
                if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::Fuelout);
            shown = n;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace zk
