/*
 * Prepares and times the banner at the end of a race. InitData sets the effects, delay and
 * callback for a result and has to come before Show, which places the box and starts the timers.
 * Both the hide timer and the back key end in Hide, where the showing flag guards the callback.
 */
#include "items/HintInGameControllor.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIParticle.h"
#include "player/GlobalConst.h"
#include "sound/AudioManger.h"
#include "ui/GameUIManager.h"

namespace zk {

namespace {

void Play(AudioManger::SoundName name) {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(name);
}

void SetOn(const engine::Handle<engine::UIParticle>& ps, bool on) {
    if (engine::UIParticle* p = ps.Get()) p->gameObject()->SetActive(on);
}

// Fills an empty handle from the child at the path and leaves a bound one alone. For a GameObject
// the node itself is stored, for other types its component; if constexpr keeps the unused branch
// from being compiled for that type.
template <typename T>
void Bind(engine::GameObject& root, engine::Handle<T>& field, const char* path) {
    if (field) return;
    if (engine::GameObject* node = root.FindChild(path)) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            field = engine::Handle<T>(node);
        else
            field = engine::Handle<T>(node->GetComponent<T>());
    }
    if (!field) engine::Log::Error(std::string("UIScene/HintInGame: nothing usable at \"") + path + "\"");
}

}  // namespace

void HintInGameControllor::Init() {
    Bind(*gameObject(), psHint, "psHint");
    Bind(*gameObject(), psWin, "psWin");
    Bind(*gameObject(), psLihua, "psLihua");
    Bind(*gameObject(), failGO, "failGO");
    UIBoxBase::Init();
}

void HintInGameControllor::InitData(HintType type, std::function<void()> callBack) {
    switch (type) {
        case HintType::RoleRelay:
        case HintType::DeadFly:
            modelDelayHideTime = 2.0f;
            SetOn(psWin, false);
            SetOn(psLihua, false);
            break;
        case HintType::Win:
            Play(AudioManger::SoundName::WinCheer);
            modelDelayHideTime = 3.0f;
            SetOn(psHint, true);
            SetOn(psWin, true);
            SetOn(psLihua, true);
            Play(AudioManger::SoundName::CompleteLevel);
            // The box may still be hidden; the fireworks' timer starts with the showing.
            lihuaDelay_ = 0.8f;
            break;
        case HintType::Fail:
            if (engine::GameObject* fail = failGO.Get()) {
                fail->SetActive(true);
                // The picture starts at zero size so that the tween can grow it to full size in
                // 0.4 s.
                fail->transform().SetLocalScale(engine::Vec3(0.0f));
                engine::Tween::Scale(fail, 1.0f, 0.4f);
            }
            break;
    }
    // Each call replaces the callback, even with an empty one, which Hide then skips.
    HideHintTextEvent = std::move(callBack);
}

void HintInGameControllor::Show() {
    UIBoxBase::Show();
    // Set before the timers start, because Hide returns at once while this is false.
    showing_ = true;
    transform().SetLocalPosition(GlobalConst::ShowPos);
    if (engine::UIParticle* p = psHint.Get()) p->Play();
    StartRoutine(HideHintIE(), "HideHintIE");
    if (lihuaDelay_ >= 0.0f) StartRoutine(IEPlayLihua(lihuaDelay_), "IEPlayLihua");
    // A negative delay means no fireworks are due, so a later showing plays them only if InitData
    // asks again.
    lihuaDelay_ = -1.0f;
}

engine::Routine HintInGameControllor::HideHintIE() {
    co_await engine::Seconds(modelDelayHideTime);
    if (engine::UIParticle* p = psHint.Get()) p->Stop();
    Hide();
}

engine::Routine HintInGameControllor::IEPlayLihua(float delay) {
    co_await engine::Seconds(delay);
    if (engine::UIParticle* p = psLihua.Get()) p->Play();
}

void HintInGameControllor::Hide() {
    // The back key and the banner's own timer may both hide it; the results open only once.
    if (!showing_) return;
    // Cleared before the callback runs, so a Hide called from inside it returns at once.
    showing_ = false;
    // When the back key closes the banner early, this drops the pending timer, which could
    // otherwise cut a later showing short.
    StopRoutine("HideHintIE");
    if (GameUIManager* ui = GameUIManager::Instance()) ui->HideModule(UISceneModuleType::HintInGame);
    if (HideHintTextEvent) {
        // Runs a copy, because the callback may call InitData, and that would replace the stored
        // function while it is still running.
        const std::function<void()> callBack = HideHintTextEvent;
        callBack();
    }
}

void HintInGameControllor::Register(engine::ComponentRegistry& r) {
    r.Add<HintInGameControllor>("HintInGameControllor")
        .Field("psHint", &HintInGameControllor::psHint)
        .Field("psWin", &HintInGameControllor::psWin)
        .Field("psLihua", &HintInGameControllor::psLihua)
        .Field("failGO", &HintInGameControllor::failGO)
        .Field("modelDelayHideTime", &HintInGameControllor::modelDelayHideTime);
}

}  // namespace zk
