#pragma once
// Lazily loaded single instance of a configuration table class (its constructor loads the table).
//
// Instance() never fails: when the table cannot be loaded it returns an empty stand-in named after
// the resource, whose lookups log the missing cell and give neutral values, and the next call tries
// the load again. Callers that must tell the difference use TryInstance() or IsTableLoaded().
#include <memory>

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
                                        }),
                                        true);
        (void)registered;
        auto attempt = std::make_unique<T>();
        if (attempt->IsLoaded()) {
            slots.loaded = std::move(attempt);
            return slots.loaded.get();
        }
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
    };
    static SlotPair& Storage() {
        static SlotPair slots;
        return slots;
    }
};

}  // namespace zk
