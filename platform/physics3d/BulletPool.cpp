#include "platform/physics3d/BulletPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

#include "platform/core/ThreadFreeLists.h"

namespace sc {

namespace {

constexpr std::size_t kLargest = 4096;  // bytes; larger blocks go to the heap directly
constexpr std::size_t kUnpooled = 0;    // size class of a block that goes back to the heap

// Sits right before every block Bullet gets: where the heap allocation starts and which list the
// block returns to. 16 bytes, so a pooled block keeps the heap's 16-byte alignment.
struct Header {
    void* heap;
    std::size_t sizeClass;
};

Header* headerOf(void* block) {
    return static_cast<Header*>(block) - 1;
}

void returnToHeap(void* block) noexcept {
    ::operator delete(headerOf(block)->heap);
}
using FreeLists = ThreadFreeLists<kLargest, &returnToHeap>;
constexpr std::size_t kGrain = FreeLists::kGrain;
static_assert(sizeof(Header) == kGrain);
constexpr bool kPooled = kPoolingBuiltIn;

std::atomic<std::size_t>& heapAllocations() {
    static std::atomic<std::size_t> count{0};
    return count;
}

void* fromHeap(std::size_t bytes) {
    heapAllocations().fetch_add(1, std::memory_order_relaxed);
    return ::operator new(bytes);
}

void* bulletAllocate(std::size_t size, int alignment) {
    return BulletPool::allocate(size, alignment);
}

void bulletFree(void* memory) {
    BulletPool::free(memory);
}

std::once_flag& installOnce() {
    static std::once_flag flag;
    return flag;
}

std::atomic<bool>& installedFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

}  // namespace

void BulletPool::install() {
    std::call_once(installOnce(), [] {
        btAlignedAllocSetCustomAligned(&bulletAllocate, &bulletFree);
        installedFlag() = true;
    });
}

bool BulletPool::installed() {
    return installedFlag();
}

void* BulletPool::allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > 0 ? static_cast<std::size_t>(alignment) : 1;
    if (kPooled && size <= kLargest && align <= kGrain) {
        const std::size_t c = FreeLists::sizeClass(size);
        if (void* block = FreeLists::take(c)) return block;
        auto* header = static_cast<Header*>(fromHeap(sizeof(Header) + c * kGrain));
        header->heap = header;
        header->sizeClass = c;
        return header + 1;
    }
    // Room for the header and for moving the block up to the next multiple of `align`.
    const std::size_t slack = align > kGrain ? align : 0;
    void* heap = fromHeap(sizeof(Header) + slack + (size == 0 ? 1 : size));
    auto start = reinterpret_cast<std::uintptr_t>(heap) + sizeof(Header);
    if (slack) start = (start + align - 1) & ~(align - 1);
    auto* block = reinterpret_cast<void*>(start);
    Header* header = headerOf(block);
    header->heap = heap;
    header->sizeClass = kUnpooled;
    return block;
}

void BulletPool::free(void* memory) noexcept {
    if (!memory) return;
    Header* header = headerOf(memory);
    if (header->sizeClass == kUnpooled || !FreeLists::give(memory, header->sizeClass))
        ::operator delete(header->heap);
}

std::size_t BulletPool::heapAllocationCount() {
    return heapAllocations().load(std::memory_order_relaxed);
}

std::size_t BulletPool::freeBlockCount() {
    return FreeLists::freeBlocks();
}

void BulletPool::releaseFreeBlocks() {
    FreeLists::release();
}

bool BulletPool::poolingEnabled() {
    return kPooled;
}

}  // namespace sc
