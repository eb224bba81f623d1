#pragma once
// Components reached by an interface another game folder implements (hint panel, level screens),
// so gameplay calls them by type without including that folder.
#include <vector>

#include "platform/core/Runtime.h"

namespace game {

// The first live component of the loaded scenes, hidden objects included, that implements I.
template <class I>
I* findInterface() {
    if (!sc::Runtime::exists()) return nullptr;
    std::vector<I*> found;
    sc::Runtime::current().FindObjectsOfType(found, true);
    return found.empty() ? nullptr : found.front();
}

}  // namespace game
