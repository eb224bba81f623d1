/*
 * Gives each Object a slot and a generation number for as long as it lives, and supplies the
 * memory for objects and raw buffers. The constructor fills a slot and the destructor empties it
 * and raises its generation, which is how resolveHandle tells a stale handle from a current one.
 * Small blocks pass through per-thread free lists when pooling is built in, others through the
 * heap. The slot table takes no lock, so objects must not be made, destroyed or resolved
 * concurrently.
 */
#include "platform/core/Object.h"

#include <atomic>
#include <new>
#include <vector>

#include "platform/core/ThreadFreeLists.h"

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
    // Taken after emplace_back, which may move the slots and would leave an earlier reference
    // dangling.
    Slot& slot = t.slots[index_];
    slot.object = this;
    generation_ = slot.generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = table();
    Slot& slot = t.slots[index_];
    slot.object = nullptr;
    // If slot 5 held generation 1, it now has 2: the old handle (5, 1) resolves to null even after
    // a new object moves in as (5, 2).
    ++slot.generation;
    t.freeList.push_back(index_);
    --t.live;
}

std::size_t Object::liveCount() {
    return table().live;
}

namespace {

constexpr std::size_t kLargest = 2048;  // bytes; larger objects go to the heap directly

void returnToHeap(void* block) noexcept {
    ::operator delete(block);
}
using FreeLists = ThreadFreeLists<kLargest, &returnToHeap>;
constexpr bool kPooled = kPoolingBuiltIn;

void* takeBlock(std::size_t size) {
    if (!kPooled || size > kLargest) return ::operator new(size);
    const std::size_t c = FreeLists::sizeClass(size);
    if (void* block = FreeLists::take(c)) return block;
    // Allocates the full size of the class, not just `size`, so the block can later serve any
    // request of that class.
    return ::operator new(c* FreeLists::kGrain);
}

void giveBlock(void* memory, std::size_t size) noexcept {
    // The size tests mirror takeBlock. A block that the free list does not accept goes back to the
    // heap.
    if (!kPooled || size > kLargest || !FreeLists::give(memory, FreeLists::sizeClass(size)))
        ::operator delete(memory);
}

std::atomic<std::size_t>& liveBuffers() {
    static std::atomic<std::size_t> count{0};
    return count;
}

}  // namespace

void* Object::operator new(std::size_t size) {
    return takeBlock(size);
}

// With the virtual destructor, `size` is the size of the object's own class.
void Object::operator delete(void* memory, std::size_t size) noexcept {
    if (memory) giveBlock(memory, size);
}

void* Object::allocateBuffer(std::size_t size) {
    // Zero counts as one byte here and in freeBuffer, so both pick the same size class. The caller
    // must pass freeBuffer the size it asked for.
    void* memory = takeBlock(size == 0 ? 1 : size);
    // Counted after the allocation, so a throwing one leaves the count unchanged. Relaxed order is
    // enough because no other data depends on the count.
    liveBuffers().fetch_add(1, std::memory_order_relaxed);
    return memory;
}

void Object::freeBuffer(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    liveBuffers().fetch_sub(1, std::memory_order_relaxed);
    giveBlock(memory, size == 0 ? 1 : size);
}

void Object::releasePooledMemory() {
    FreeLists::release();
}

std::size_t Object::pooledBlockCount() {
    return FreeLists::freeBlocks();
}

std::size_t Object::liveBufferCount() {
    return liveBuffers().load(std::memory_order_relaxed);
}

bool Object::poolingEnabled() {
    return kPooled;
}

Object* detail::resolveHandle(std::uint32_t index, std::uint32_t generation) {
    const HandleTable& t = table();
    // Three cases give null: an index past the table, a generation that no longer matches, and an
    // empty slot, such as slot 0.
    if (index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace sc
