#include "platform/core/Object.h"

#include <array>
#include <atomic>
#include <new>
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

namespace {

constexpr std::size_t kGrain = 16;      // bytes between size classes
constexpr std::size_t kLargest = 2048;  // bytes; larger objects go to the heap directly

struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    std::array<FreeBlock*, kLargest / kGrain + 1> heads{};
    std::size_t blocks = 0;
    void release() {
        for (FreeBlock*& head : heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        blocks = 0;
    }
    ~FreeLists();
};

// Set once the thread's lists are gone: objects freed later in the thread's (or the program's)
// shutdown go straight back to the heap.
thread_local bool listsGone = false;

FreeLists::~FreeLists() {
    release();
    listsGone = true;
}

// One set per thread: objects made and destroyed on a thread never need a lock. A block freed on
// another thread simply joins that thread's lists.
FreeLists& freeLists() {
    thread_local FreeLists lists;
    return lists;
}

std::size_t sizeClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SC_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SC_ADDRESS_SANITIZER)
constexpr bool kPooled = false;  // the address sanitizer must see every use after free
#else
constexpr bool kPooled = true;
#endif

void* takeBlock(std::size_t size) {
    if (!kPooled || size > kLargest || listsGone) return ::operator new(size);
    FreeLists& lists = freeLists();
    const std::size_t c = sizeClass(size);
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        --lists.blocks;
        return block;
    }
    return ::operator new(c* kGrain);
}

void giveBlock(void* memory, std::size_t size) noexcept {
    if (!kPooled || size > kLargest || listsGone) {
        ::operator delete(memory);
        return;
    }
    FreeLists& lists = freeLists();
    const std::size_t c = sizeClass(size);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = lists.heads[c];
    lists.heads[c] = block;
    ++lists.blocks;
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
    void* memory = takeBlock(size == 0 ? 1 : size);
    liveBuffers().fetch_add(1, std::memory_order_relaxed);
    return memory;
}

void Object::freeBuffer(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    liveBuffers().fetch_sub(1, std::memory_order_relaxed);
    giveBlock(memory, size == 0 ? 1 : size);
}

void Object::releasePooledMemory() {
    freeLists().release();
}

std::size_t Object::pooledBlockCount() {
    return freeLists().blocks;
}

std::size_t Object::liveBufferCount() {
    return liveBuffers().load(std::memory_order_relaxed);
}

bool Object::poolingEnabled() {
    return kPooled;
}

Object* detail::resolveHandle(std::uint32_t index, std::uint32_t generation) {
    const HandleTable& t = table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace sc
