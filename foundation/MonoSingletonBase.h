#pragma once
// Scene-component singletons: Instance() is the remembered component while its object lives, else
// the first one found among the loaded scenes' active objects, else a new object "(Singleton)<Type>"
// carrying a fresh one. Leaving a scene therefore never hands out the destroyed component.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace zk {

template <typename T>
class MonoSingletonBase : public engine::Component {
public:
    static T& Instance() {
        if (T* existing = Existing()) return *existing;
        engine::GameObject* holder = engine::GameObject::Create("(Singleton)" + TypeName());
        T* created = holder->AddComponent<T>();
        Remembered() = engine::Handle<T>(created);
        return *created;
    }
    // The remembered or found one, without making one: for a word that only a live one needs.
    static T* Existing() {
        engine::Handle<T>& remembered = Remembered();
        if (T* live = remembered.Get(); live && IsUsable(*live)) return live;
        for (const auto& object : engine::Runtime::Current().objects()) {
            if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
            if (!object->scene() || !object->scene()->isLoaded()) continue;
            if (T* found = object->template GetComponent<T>()) {
                remembered = engine::Handle<T>(found);
                return found;
            }
        }
        return nullptr;
    }

    // Prepares the component; its owner calls it.
    virtual void Init() = 0;

    // The class name without namespaces, as the created holder object is named.
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

private:
    static bool IsUsable(const T& component) {
        const engine::GameObject* owner = component.gameObject();
        return owner && !owner->IsDestroyed();
    }
    static engine::Handle<T>& Remembered() {
        static engine::Handle<T> handle;
        return handle;
    }
};

}  // namespace zk
