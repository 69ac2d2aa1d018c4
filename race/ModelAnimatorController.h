#pragma once
// The animator controller of a hero or mecha model. Its states are the model's clips in
// Data/ModelAnimationData (rows whose ModelName is the model's); the managers' triggers move it
// between them, and a clip that plays once gives way to the riding or standing loop when it ends.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class ComponentRegistry;
}  // namespace engine

namespace zk {

class ModelAnimatorController : public engine::Component {
public:
    // The model's ModelName in the table; empty: the object's own name, which its template gives.
    std::string modelName;

    static constexpr float kFramesPerSecond = 30.0f;

    struct Clip {
        std::string name;
        float length = 0.0f;  // seconds
        bool holds = false;   // loops, or holds its last frame until the next trigger
    };

    void Start() override;
    void Update() override;
    // Reads the model's clips from the table now (once): a model that starts mid-race, such as
    // the mecha, is read when the race is set up instead.
    void PrepareClips();

    const std::vector<Clip>& clips() const { return clips_; }
    const Clip* FindClip(std::string_view name) const;
    // The clip now playing (null before the first state of the table is entered) and how long it has played.
    const Clip* currentClip() const { return current_ < 0 ? nullptr : &clips_[static_cast<std::size_t>(current_)]; }
    float stateTime() const { return stateTime_; }

    static void Register(engine::ComponentRegistry& r);

private:
    void LoadClips();
    int ClipIndex(std::string_view name) const;
    void Enter(int clip, int next);

    engine::Handle<engine::Animator> animator_;
    std::vector<Clip> clips_;
    // The trigger table's rows whose state this model has, with the clip each enters and the one after.
    struct Route {
        std::string_view trigger;
        int clip;
        int next;
    };
    std::vector<Route> routes_;
    bool clipsPrepared_ = false;
    int current_ = -1;
    int next_ = -1;
    float stateTime_ = 0.0f;
    std::size_t firedSeen_ = 0;
};

}  // namespace zk
