#pragma once
// A standard allocator over Object's per-size free lists. The containers every new instance
// fills (a scene object's component and child lists, an emitter's particles, the builder's
// scratch lists) take their buffers from there, so the shots, muzzles and impacts made every
// frame find the memory of the last ones waiting instead of going to the heap. Off, like the
// object pool, under the address sanitizer.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace sc {

template <class T>
class PoolAllocator {
  public:
    using value_type = T;
    // Blocks are 16-byte aligned (size classes of 16 bytes).
    static_assert(alignof(T) <= 16, "PoolAllocator serves types aligned to at most 16 bytes");

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(Object::allocateBuffer(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Object::freeBuffer(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;
using PooledString = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;

}  // namespace sc
