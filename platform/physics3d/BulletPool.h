#pragma once
// Bullet's memory, from per-size free lists. Every pair of compound bodies that starts to touch
// builds its own pair cache, every new body a broad-phase proxy and tree nodes, every shape its
// own object; debris comes and goes all level long, and the blocks the last pieces gave back
// serve the next ones without going to the heap. The lists are per thread (no lock; a block
// freed on another thread joins that thread's lists) and handed back to the heap when the thread
// ends. Off, like the object pool, under the address sanitizer: then every block is its own heap
// allocation, so the sanitizer sees every use after free.
#include <cstddef>

namespace sc {

class BulletPool {
  public:
    // Routes Bullet's allocations here. The first Physics3DWorld calls it before Bullet allocates
    // anything; later calls do nothing.
    static void install();
    static bool installed();

    // What Bullet calls. Blocks of up to 4 KB aligned to at most 16 bytes are pooled; a freed
    // block only ever serves requests of its own size class. `alignment` is a power of two.
    static void* allocate(std::size_t size, int alignment);
    static void free(void* memory) noexcept;

    // Heap allocations made for Bullet so far (every thread): steady play should add none.
    static std::size_t heapAllocationCount();
    // Free blocks waiting in this thread's lists.
    static std::size_t freeBlockCount();
    // Hands this thread's free blocks back to the heap (tests; the lists are freed at exit).
    static void releaseFreeBlocks();
    // False when the lists are off (the address sanitizer must see every allocation).
    static bool poolingEnabled();
};

}  // namespace sc
