#pragma once
// The par time of each level: seconds from the start to the destination that earn the par
// awards. One table, so the levels can be retuned; taken from truck 0's autoplay runs, rounded up
// to the second.
#include <array>

namespace game {

class ParTimes {
  public:
    static constexpr std::array<int, 10> kSeconds{20, 31, 27, 35, 32, 38, 41, 46, 57, 57};

    // Par of level 1..10 in ms; 0 for any other number.
    static constexpr int parMs(int level) {
        return level >= 1 && level <= static_cast<int>(kSeconds.size())
                   ? kSeconds[static_cast<std::size_t>(level - 1)] * 1000
                   : 0;
    }
    // Every level's par in ms, level 1 first.
    static constexpr std::array<int, 10> allMs() {
        std::array<int, 10> ms{};
        for (std::size_t i = 0; i < ms.size(); ++i)
            ms[i] = kSeconds[i] * 1000;
        return ms;
    }
};

}  // namespace game
