#pragma once
// The par times of the ten levels in ms, as the awards count them: the level table's par
// (`gamePlayHandler::levelParFor`), the one place they are set.
#include <array>

#include "game/gameplay/gamePlayHandler.h"

namespace game {

class ParTimes {
  public:
    // Every level's par in ms, level 1 first.
    static std::array<int, 10> allMs() {
        std::array<int, 10> ms{};
        for (std::size_t i = 0; i < ms.size(); ++i)
            ms[i] = static_cast<int>(gamePlayHandler::levelParFor(static_cast<int>(i) + 1, 0) * 1000);
        return ms;
    }
};

}  // namespace game
