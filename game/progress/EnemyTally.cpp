#include "game/progress/EnemyTally.h"

#include <algorithm>

#include "game/progress/StoredKeys.h"
#include "platform/storage/Prefs.h"

namespace game {

void EnemyTally::destroyed(std::string_view kind) {
    const auto it = std::find(kKinds.begin(), kKinds.end(), kind);
    if (it == kKinds.end()) return;
    const int bit = 1 << (it - kKinds.begin());
    if ((destroyedMask() & bit) != 0) return;
    // Another copy of the game may have added kinds of its own meanwhile.
    sc::Prefs::UpdateInt(StoredKeys::kEnemyKindsDestroyed, 0, [bit](int stored) { return stored | bit; });
}

int EnemyTally::destroyedMask() {
    return sc::Prefs::GetInt(StoredKeys::kEnemyKindsDestroyed, 0) & kAllKinds;
}

}  // namespace game
