#pragma once
// Hands out handle ids for slots that get reused: the low 20 bits name the slot (plus one, so 0
// stays "none"), the high 12 bits a generation that moves on when the slot is freed, so a stale
// id finds nothing instead of the slot's next owner.
#include <cstdint>
#include <vector>

namespace sc {

class HandlePool {
  public:
    std::uint32_t acquire();
    void release(std::uint32_t id);  // stale and unknown ids are ignored
    // Slot index of a live id, or -1.
    std::int32_t slot(std::uint32_t id) const;
    std::size_t slotCount() const { return generations_.size(); }

  private:
    std::vector<std::uint32_t> generations_;
    std::vector<bool> live_;
    std::vector<std::uint32_t> free_;
};

}  // namespace sc
