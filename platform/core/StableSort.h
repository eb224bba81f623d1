#pragma once
// A stable sort for the short lists sorted every frame (the start queue, the cameras, the
// canvases): std::stable_sort takes a buffer from the heap on every call, even for two entries.
// Up to 64 entries are sorted in place by binary insertion; longer lists (a scene load's start
// queue) keep the library's n log n sort and its buffer.
#include <algorithm>
#include <iterator>

namespace sc {

template <class It, class Less>
void stableSort(It first, It last, Less less) {
    constexpr auto kInPlace = 64;  // entries; insertion moves grow with the square
    if (std::distance(first, last) > kInPlace) {
        std::stable_sort(first, last, less);
        return;
    }
    for (It it = first; it != last; ++it)
        std::rotate(std::upper_bound(first, it, *it, less), it, std::next(it));
}

}  // namespace sc
