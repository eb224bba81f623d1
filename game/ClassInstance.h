#pragma once
// The two ways a class reaches its one live object (its Instance()); the object's Awake records
// itself in `recorded`. A class whose lookup differs (the sound channels, the back button) keeps
// its own.
#include "platform/core/Runtime.h"

namespace game {

enum class InstanceSearch { ActiveOnly, AlsoSwitchedOff };

// The recorded object unless it is being destroyed, else the first of the loaded scenes, which
// is recorded in its place. Needs a runtime.
template <class T>
T* keptInstance(sc::Ref<T>& recorded, InstanceSearch search) {
    if (T* live = recorded.get(); live && !live->isDestroying()) return live;
    recorded = sc::Runtime::current().FindObjectOfType<T>(search == InstanceSearch::AlsoSwitchedOff);
    return recorded.get();
}

// The recorded object (even while it is being destroyed), else the first of the loaded scenes,
// searched again on every call; none without a runtime.
template <class T>
T* recordedOrFound(const sc::Ref<T>& recorded, InstanceSearch search) {
    if (T* live = recorded.get()) return live;
    if (!sc::Runtime::exists()) return nullptr;
    return sc::Runtime::current().FindObjectOfType<T>(search == InstanceSearch::AlsoSwitchedOff);
}

}  // namespace game
