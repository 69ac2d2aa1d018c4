#pragma once
// Base of a component class with one live instance that others reach as T::Instance(): the newest
// instance becomes it when created, and it reads nullptr once that instance is destroyed (with its
// scene or its runtime). Base is the component class T would otherwise derive from.
#include "engine/core/Component.h"

namespace engine {

template <typename T, typename Base = Component>
class SingleInstance : public Base {
public:
    static T* Instance() { return static_cast<T*>(Object::Lookup(current_)); }

protected:
    SingleInstance() { current_ = this->Id(); }
    // Takes the place back from a newer instance (a manager that is refreshed in place).
    void BecomeInstance() { current_ = this->Id(); }
    // Gives the place up early, so components destroyed with it no longer reach it.
    void LeaveInstance() {
        if (current_ == this->Id()) current_ = {};
    }

private:
    static inline ObjectId current_;
};

}  // namespace engine
