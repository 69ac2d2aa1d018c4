#pragma once
// Plain process-wide singletons, created on first use. Tests can drop every instance to start clean.
#include <functional>
#include <memory>
#include <vector>

namespace zk {

// Holds the reset hooks of every singleton kind that has been created; only tests call ResetAll.
class SingletonRegistry {
public:
    static void Register(std::function<void()> reset) { Hooks().push_back(std::move(reset)); }
    static void ResetAll() {
        for (auto& hook : Hooks()) hook();
    }

private:
    static std::vector<std::function<void()>>& Hooks() {
        static std::vector<std::function<void()>> hooks;
        return hooks;
    }
};

template <typename T>
class SingletonBase {
public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) {
            static const bool registered = (SingletonRegistry::Register([] { Slot().reset(); }), true);
            (void)registered;
            slot = std::make_unique<T>();
        }
        return *slot;
    }
    static bool HasInstance() { return Slot() != nullptr; }

protected:
    SingletonBase() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace zk
