/*
 * Plays a model's clips from table data: triggers set on the animator choose the clip, and a timer
 * here decides when a clip played once is over. PrepareClips reads the model's rows and keeps the
 * transitions whose clip exists; Start calls it if nobody did so earlier. Update then advances the
 * timer, takes fired triggers and moves on to the follow-up clip. Clips are referred to by their
 * index in the clip list, so that list must not change once the routes are built.
 */
#include "race/ModelAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "tables/ModelAnimationData.h"

namespace zk {

namespace {

// Which trigger enters which clip, and the clip that follows a clip played once. A trigger whose
// clip the model lacks stays set, as an animator leaves a trigger no transition takes.
struct Transition {
    const char* trigger;
    // Compared with the clip's AnimationName in the table, so the spelling must match exactly.
    const char* state;
    const char* next;
};
// Order matters when several triggers are set in one frame: each is consumed and entered in turn,
// and the last one stays. With Idle and Attack both set, the model ends up in Attack.
constexpr Transition kTransitions[] = {
    {"SittingTrigger", "Setting", "Run"},   {"ShowTrigger1", "Show1", "Idle"},
    {"ShowTrigger2", "Show2", "Idle"},      {"SpeedUpTrigger", "SpeedUp", "Run"},
    {"SpeedUpBackTrigger", "SpeedUpBack", "Run"}, {"IdleTrigger", "Idle", "Idle"},
    {"OpenTrigger", "Open", "Run"},         {"AttackTrigger", "Attack", "Run"},
};

// Used for a warning only; a row with an unknown mode is still loaded. The match is
// case-sensitive, so "loop" is reported.
bool KnownWrapMode(std::string_view mode) {
    for (std::string_view known : {"Default", "Once", "Loop", "PingPong", "ClampForever"})
        if (mode == known) return true;
    return false;
}

}  // namespace

void ModelAnimatorController::Start() {
    animator_ = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
    if (!animator_) {
        engine::Log::Warning("ModelAnimatorController on \"" + gameObject()->name() + "\": no animator on the model");
        return;
    }
    PrepareClips();
    // Needs the clips loaded first. A state the table does not list gives -1, which means no
    // current clip until a trigger enters one.
    current_ = ClipIndex(animator_->currentState());
    next_ = -1;
    stateTime_ = 0.0f;
    firedSeen_ = 0;  // triggers fired before the first frame still count
}

// The flag is set before loading, so a table that fails to load is not tried again. A follow-up
// clip the model lacks becomes -1, and the clip before it then simply stays.
void ModelAnimatorController::PrepareClips() {
    if (clipsPrepared_) return;
    clipsPrepared_ = true;
    LoadClips();
    routes_.clear();
    for (const Transition& t : kTransitions)
        if (const int clip = ClipIndex(t.state); clip >= 0) routes_.push_back({t.trigger, clip, ClipIndex(t.next)});
}

void ModelAnimatorController::LoadClips() {
    clips_.clear();
    const std::string& model = modelName.empty() ? gameObject()->name() : modelName;
    ModelAnimationData* table = ModelAnimationData::TryInstance();
    if (!table) return;  // the table has logged why it did not load
    const std::string& file = table->GetFileName();
    // Rows are numbered from 1.
    for (int id = 1; id <= table->GetDataRow(); ++id) {
        // The id is tested first because a number within the row count may have no row.
        if (!table->HasProperty("ModelName", std::to_string(id)) || table->GetModelName(id) != model) continue;
        Clip clip;
        clip.name = table->GetAnimationName(id);
        // The length is the frame difference at 30 frames a second: frames 10 to 40 last 30 / 30 =
        // 1 s, and equal frames last 0 s.
        const int first = table->GetFirstFrame(id), last = table->GetLastFrame(id);
        if (last < first)
            engine::Log::Warning(file + ": row " + std::to_string(id) + ": LastFrame " + std::to_string(last) +
                                 " comes before FirstFrame " + std::to_string(first) + "; the clip plays for no time");
        else
            clip.length = static_cast<float>(last - first) / kFramesPerSecond;
        const std::string& wrap = table->GetWrapMode(id);
        if (!KnownWrapMode(wrap))
            engine::Log::Warning(file + ": row " + std::to_string(id) + ": column WrapMode: \"" + wrap +
                                 "\" is not a wrap mode; the clip plays once");
        // Either the Loop column or the wrap mode is enough to keep a clip from ending by itself.
        clip.holds = table->GetLoop(id) || wrap == "Loop" || wrap == "PingPong" || wrap == "ClampForever";
        // Names must be unique within a model, as lookups go by name; the first row wins and later
        // ones are skipped.
        if (clip.name.empty() || FindClip(clip.name)) {
            engine::Log::Warning(file + ": row " + std::to_string(id) + ": column AnimationName: " +
                                 (clip.name.empty() ? "empty" : "\"" + clip.name + "\" is listed twice for " + model));
            continue;
        }
        clips_.push_back(std::move(clip));
    }
    if (clips_.empty()) engine::Log::Warning(file + ": no clips for the model \"" + model + "\"");
}

int ModelAnimatorController::ClipIndex(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

const ModelAnimatorController::Clip* ModelAnimatorController::FindClip(std::string_view name) const {
    const int i = ClipIndex(name);
    return i < 0 ? nullptr : &clips_[static_cast<std::size_t>(i)];
}

// Needs a valid clip index and a live animator; callers test both. Entering the clip already
// playing restarts its timer.
void ModelAnimatorController::Enter(int clip, int next) {
    current_ = clip;
    next_ = next;
    stateTime_ = 0.0f;
    animator_->Play(clips_[static_cast<std::size_t>(clip)].name);
}

void ModelAnimatorController::Update() {
    engine::Animator* animator = animator_.Get();
    if (!animator) return;
    // Scaled by the animator's speed to stay in step with it: at speed 2 a 1 s clip is over after
    // 0.5 s.
    stateTime_ += engine::Time::deltaTime() * animator->speed;
    // A transition only follows a trigger fired since the last look: most frames fire none.
    const std::size_t fired = animator->firedCount();
    if (fired != firedSeen_) {
        firedSeen_ = fired;
        for (const Route& route : routes_)
            if (animator->IsTriggerSet(route.trigger)) {
                animator->ResetTrigger(route.trigger);
                Enter(route.clip, route.next);
            }
    }
    // -1 in either means there is nothing to move on to.
    if (current_ < 0 || next_ < 0) return;
    const Clip& clip = clips_[static_cast<std::size_t>(current_)];
    // The follow-up is entered with no successor of its own, so the chain is one step long: Show1
    // gives way to Idle, which then stays until a trigger.
    if (!clip.holds && stateTime_ >= clip.length) Enter(next_, -1);
}

void ModelAnimatorController::Register(engine::ComponentRegistry& r) {
    r.Add<ModelAnimatorController>("ModelAnimatorController").Field("modelName", &ModelAnimatorController::modelName);
}

}  // namespace zk
