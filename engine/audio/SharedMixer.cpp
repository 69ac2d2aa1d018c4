/*
 * Lets one thread control a mixer that another thread renders with. Each control call becomes a
 * queued command, and the next Render takes the whole queue at once, applies it in order and then
 * mixes. Ids of sounds that ended travel back the same way and wait until TakeEnded collects them.
 */
#include "engine/audio/SharedMixer.h"

namespace engine::audio {

// Room reserved up front keeps ordinary traffic from allocating under the lock or on the device
// thread.
SharedMixer::SharedMixer(int sampleRate) : sampleRate_(sampleRate), mixer_(sampleRate) {
    pending_.reserve(64);
    applying_.reserve(64);
    ended_.reserve(64);
    justEnded_.reserve(64);
}

void SharedMixer::Push(Command command) {
    std::lock_guard guard(lock_);
    pending_.push_back(std::move(command));
}

void SharedMixer::Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category,
                        bool loop, float volume) {
    Push({Command::Kind::Start, id, std::move(clip), category, loop, volume});
}

void SharedMixer::Stop(std::uint32_t id) { Push({Command::Kind::Stop, id, nullptr}); }

void SharedMixer::SetPaused(std::uint32_t id, bool paused) {
    Push({paused ? Command::Kind::Pause : Command::Kind::Resume, id, nullptr});
}

void SharedMixer::SetCategoryGain(Category category, float gain) {
    Push({Command::Kind::Gain, 0, nullptr, category, false, gain});
}

// Appends to the caller's list and empties the queue, so each entry is handed over once.
void SharedMixer::TakeEnded(std::vector<std::uint32_t>& ended) {
    std::lock_guard guard(lock_);
    ended.insert(ended.end(), ended_.begin(), ended_.end());
    ended_.clear();
}

void SharedMixer::Render(float* out, int frames) {
    {
        std::lock_guard guard(lock_);
        // `applying_` was cleared by the previous Render, so the swap leaves an empty queue that
        // still has its capacity.
        applying_.swap(pending_);
    }
    for (Command& command : applying_) {
        switch (command.kind) {
            case Command::Kind::Start:
                mixer_.Start(command.id, std::move(command.clip), command.category, command.loop,
                             command.value);
                break;
            case Command::Kind::Stop: mixer_.Stop(command.id); break;
            case Command::Kind::Pause: mixer_.SetPaused(command.id, true); break;
            case Command::Kind::Resume: mixer_.SetPaused(command.id, false); break;
            case Command::Kind::Gain: mixer_.SetCategoryGain(command.category, command.value); break;
        }
    }
    applying_.clear();

    // Filled without the lock, which is then taken only if something ended.
    justEnded_.clear();
    mixer_.Render(out, frames, justEnded_);
    if (!justEnded_.empty()) {
        std::lock_guard guard(lock_);
        ended_.insert(ended_.end(), justEnded_.begin(), justEnded_.end());
    }
}

}  // namespace engine::audio
