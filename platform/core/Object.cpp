#include "platform/core/Object.h"

#include <vector>

namespace sc {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Slot 0 is never used, so a zero index means "no object".
struct HandleTable {
    std::vector<Slot> slots{1};
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};
HandleTable& table() {
    static HandleTable t;
    return t;
}
}  // namespace

Object::Object() {
    HandleTable& t = table();
    if (!t.freeList.empty()) {
        index_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index_];
    slot.object = this;
    generation_ = slot.generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = table();
    Slot& slot = t.slots[index_];
    slot.object = nullptr;
    ++slot.generation;
    t.freeList.push_back(index_);
    --t.live;
}

std::size_t Object::liveCount() {
    return table().live;
}

Object* detail::resolveHandle(std::uint32_t index, std::uint32_t generation) {
    const HandleTable& t = table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace sc
