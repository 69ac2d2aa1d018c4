#pragma once
// Owns and advances every tween of a runtime, once a frame after LateUpdate, by the frame's delta.
// Created on first use as Runtime::Current().Service<TweenManager>(). Callbacks may start, kill or
// complete tweens (themselves included) while it iterates.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Tween.h"

namespace engine {

class GameObject;
class Runtime;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();

    // Each returns how many tweens it stopped. With complete, they jump to their end first.
    int Kill(std::string_view id, bool complete = false);
    // Also stops sequences that move the object in one of their steps.
    int KillTarget(const GameObject* target, bool complete = false);
    int KillAll(bool complete = false);

    void PauseAll();
    // Plays every tween, those paused one by one included.
    void ResumeAll();

    // A tween with the id exists (paused or not; with onlyPlaying, playing).
    bool IsTweening(std::string_view id, bool onlyPlaying = false) const;
    bool IsTweening(const GameObject* target, bool onlyPlaying = false) const;
    // Tweens on their own and sequences; the steps inside sequences are not counted.
    int ActiveCount() const;

    // Advances every playing tween; the main loop calls it.
    void Update(float deltaSeconds);

    // Used by the handles and builders.
    TweenRef Add(std::unique_ptr<tween_detail::TweenCore> core);
    tween_detail::TweenCore* Resolve(const TweenRef& ref) const;
    // Stops one tween; steps of a sequence are refused (they go with their sequence).
    void Kill(tween_detail::TweenCore* core, bool complete);
    void Complete(tween_detail::TweenCore* core);

private:
    struct Slot {
        std::unique_ptr<tween_detail::TweenCore> core;
        std::uint32_t generation = 1;
    };
    // Holds destruction of killed tweens until no callback can still be running on one.
    class Busy {
    public:
        explicit Busy(TweenManager& m) : m_(m) { ++m_.depth_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager& m_;
    };
    template <typename Match>
    int KillWhere(Match match, bool complete);
    void Sweep();

    std::vector<Slot> slots_;            // slot 0 unused
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> roots_;   // tweens on their own and sequences, in creation order
    std::vector<std::uint32_t> pass_;    // the tweens an Update is walking
    std::vector<tween_detail::TweenCore*> chosen_;  // the tweens a kill by match is stopping
    std::vector<std::unique_ptr<tween_detail::TweenCore>> dead_;  // being destroyed by sweeps
    static constexpr std::size_t kRoomFor = 64;
    int depth_ = 0;
    std::uint64_t serial_;
    Runtime* runtime_ = nullptr;
    int hook_ = 0;
};

}  // namespace engine
