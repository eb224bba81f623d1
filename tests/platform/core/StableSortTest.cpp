// The in-place stable sort of the short per-frame lists must give what std::stable_sort gives,
// below, at and above the length where it hands over to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/StableSort.h"

namespace {

TEST(StableSortTest, EqualKeysKeepTheirOrderAtEveryLength) {
    for (const int length : {0, 1, 2, 3, 17, 64, 65, 300}) {
        SCOPED_TRACE(length);
        // Keys repeat (five values) and come unsorted, sorted and reversed in turn.
        std::vector<std::pair<int, int>> entries;
        for (int i = 0; i < length; ++i)
            entries.emplace_back((i * 7 + i / 13) % 5, i);
        const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        for (int shape = 0; shape < 3; ++shape) {
            std::vector<std::pair<int, int>> input = entries;
            if (shape == 1) std::stable_sort(input.begin(), input.end(), byKey);
            if (shape == 2) std::reverse(input.begin(), input.end());
            std::vector<std::pair<int, int>> expected = input;
            std::stable_sort(expected.begin(), expected.end(), byKey);
            sc::stableSort(input.begin(), input.end(), byKey);
            EXPECT_EQ(input, expected) << "shape " << shape;
        }
    }
}

}  // namespace
