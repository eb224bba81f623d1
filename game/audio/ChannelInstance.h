#pragma once
// The lookup shared by the three sound channels: the live channel, else one found in the loaded
// scenes, else a new object of that name carrying the channel (its Awake fills `instance`).
#include "platform/core/Runtime.h"

namespace game {

template <class Channel>
Channel* channelInstance(sc::Ref<Channel>& instance, const char* objectName) {
    if (Channel* live = instance.get(); live && !live->isDestroying()) return live;
    sc::Runtime& runtime = sc::Runtime::current();
    if (Channel* found = runtime.FindObjectOfType<Channel>()) {
        instance = found;
        return found;
    }
    return runtime.createObject(objectName)->template AddComponent<Channel>();
}

}  // namespace game
