#pragma once
// Free memory blocks of one thread, in size classes 16 bytes apart: what is freed serves the next
// request of its class without going to the heap or taking a lock (a block freed on another
// thread simply joins that thread's lists). When the thread ends its blocks go back to the heap
// through `ReturnToHeap`, and blocks freed after that must go straight to the heap (`gone()`).
// Pools built on it are off under the address sanitizer, which must see every use after free.
#include <array>
#include <cstddef>

namespace sc {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SC_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SC_ADDRESS_SANITIZER)
inline constexpr bool kPoolingBuiltIn = false;
#else
inline constexpr bool kPoolingBuiltIn = true;
#endif

template <std::size_t Largest, void (*ReturnToHeap)(void* block) noexcept>
class ThreadFreeLists {
  public:
    static constexpr std::size_t kGrain = 16;  // bytes between size classes
    static constexpr std::size_t kLargest = Largest;

    // 1 for sizes up to 16 bytes (an empty request too), 2 up to 32, ...
    static constexpr std::size_t sizeClass(std::size_t size) {
        return size == 0 ? 1 : (size + kGrain - 1) / kGrain;
    }

    // A free block of the class, or null when there is none (or the lists are gone).
    static void* take(std::size_t sizeClass) {
        if (gone_) return nullptr;
        Lists& lists = lists_();
        Block* block = lists.heads[sizeClass];
        if (!block) return nullptr;
        lists.heads[sizeClass] = block->next;
        --lists.count;
        return block;
    }
    // Keeps the block for its class; false when the lists are gone and the caller must free it.
    static bool give(void* memory, std::size_t sizeClass) noexcept {
        if (gone_) return false;
        Lists& lists = lists_();
        auto* block = static_cast<Block*>(memory);
        block->next = lists.heads[sizeClass];
        lists.heads[sizeClass] = block;
        ++lists.count;
        return true;
    }
    static bool gone() { return gone_; }
    static std::size_t freeBlocks() { return gone_ ? 0 : lists_().count; }
    // Hands this thread's free blocks back to the heap (tests; they go at thread exit anyway).
    static void release() {
        if (!gone_) lists_().release();
    }

  private:
    struct Block {
        Block* next;
    };
    struct Lists {
        std::array<Block*, Largest / kGrain + 1> heads{};
        std::size_t count = 0;
        void release() {
            for (Block*& head : heads) {
                while (head) {
                    Block* next = head->next;
                    ReturnToHeap(head);
                    head = next;
                }
            }
            count = 0;
        }
        ~Lists() {
            release();
            gone_ = true;
        }
    };
    static Lists& lists_() {
        thread_local Lists lists;
        return lists;
    }
    static inline thread_local bool gone_ = false;
};

}  // namespace sc
