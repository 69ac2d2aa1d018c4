#pragma once
// Lazily loaded single instance of a configuration table class (its constructor loads the table).
//
// Instance() never fails: when the table cannot be loaded it returns an empty stand-in named after
// the resource, whose lookups log the missing cell and give neutral values, and the next call tries
// the load again. A try that fails just as the last one did writes nothing, so a broken table
// used every frame logs its fault once. Callers that must tell the difference use TryInstance() or
// IsTableLoaded().
#include <memory>
#include <vector>

#include "engine/core/Log.h"

#include "foundation/SingletonBase.h"

namespace zk {

template <typename T>
class TableSingleton {
public:
    static T& Instance() {
        if (T* table = TryInstance()) return *table;
        return *Storage().fallback;
    }

    // The loaded table, or nullptr when its resource is missing or malformed (logged).
    static T* TryInstance() {
        SlotPair& slots = Storage();
        if (slots.loaded) return slots.loaded.get();
        static const bool registered = (SingletonRegistry::Register([] {
                                            Storage().loaded.reset();
                                            Storage().fallback.reset();
                                            Storage().lastFailure.clear();
                                        }),
                                        true);
        (void)registered;
        std::unique_ptr<T> attempt;
        std::vector<engine::LogCapture::Entry> said;
        {
            engine::LogCapture capture;
            attempt = std::make_unique<T>();
            said = capture.Entries();
        }
        const bool loaded = attempt->IsLoaded();
        if (loaded || said != slots.lastFailure)
            for (const auto& line : said) engine::Log::Write(line.level, line.text);
        if (loaded) {
            slots.loaded = std::move(attempt);
            slots.lastFailure.clear();
            return slots.loaded.get();
        }
        slots.lastFailure = std::move(said);
        // Keep the first stand-in alive: references handed out earlier must stay valid.
        if (!slots.fallback) slots.fallback = std::move(attempt);
        return nullptr;
    }

    static bool IsTableLoaded() { return Storage().loaded != nullptr; }

protected:
    TableSingleton() = default;

private:
    struct SlotPair {
        std::unique_ptr<T> loaded;
        std::unique_ptr<T> fallback;
        std::vector<engine::LogCapture::Entry> lastFailure;  // what the last failed try logged
    };
    static SlotPair& Storage() {
        static SlotPair slots;
        return slots;
    }
};

}  // namespace zk
