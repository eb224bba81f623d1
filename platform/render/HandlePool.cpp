/*
 * Packs a slot index and a generation into one id and checks both on lookup. acquire takes the
 * most recently freed slot before growing the arrays, and release goes through slot to reject ids
 * that are no longer live.
 */
#include "platform/render/HandlePool.h"

namespace sc {

namespace {
constexpr std::uint32_t kSlotBits = 20;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr std::uint32_t kGenerationMask = (1u << (32 - kSlotBits)) - 1;
}  // namespace

std::uint32_t HandlePool::acquire() {
    std::uint32_t s;
    if (!free_.empty()) {
        s = free_.back();
        free_.pop_back();
    } else {
        s = static_cast<std::uint32_t>(generations_.size());
        generations_.push_back(0);
        live_.push_back(false);
    }
    live_[s] = true;
    // Slot 0 gives id 1 at generation 0, and 0x100001 after one release.
    return (generations_[s] << kSlotBits) | (s + 1);
}

void HandlePool::release(std::uint32_t id) {
    const std::int32_t s = slot(id);
    // A second release of the same id stops here, so a slot cannot enter free_ twice.
    if (s < 0) return;
    const auto i = static_cast<std::size_t>(s);
    live_[i] = false;
    // Masked to 12 bits so it stays comparable with id >> kSlotBits; 4095 wraps to 0.
    generations_[i] = (generations_[i] + 1) & kGenerationMask;
    free_.push_back(static_cast<std::uint32_t>(s));
}

std::int32_t HandlePool::slot(std::uint32_t id) const {
    const std::uint32_t s1 = id & kSlotMask;
    if (s1 == 0 || s1 > generations_.size()) return -1;
    const std::uint32_t s = s1 - 1;
    if (!live_[s] || generations_[s] != (id >> kSlotBits)) return -1;
    return static_cast<std::int32_t>(s);
}

}  // namespace sc
