#pragma once
// Base of everything a Ref can name: scene objects and components. Each live object owns a slot
// in a handle table; the slot's generation moves on when the object is destroyed, so a stale
// handle reads as empty instead of dangling.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace sc {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }

    // Number of live objects; the soak tests watch it for growth.
    static std::size_t liveCount();

    // Objects and components take their memory from per-size free lists: shots, muzzles and
    // impacts are made and destroyed every frame, and the memory of the last ones serves the
    // next ones without going to the heap. Every object is still constructed fresh, so hooks,
    // fields and handles are exactly as with plain new and delete.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    // The same lists serve the buffers of the per-instance containers (PoolAllocator.h): the
    // component and child lists of a shot come back with it. `size` must be the same on both
    // calls; buffers over 2 KB go to the heap directly.
    static void* allocateBuffer(std::size_t size);
    static void freeBuffer(void* memory, std::size_t size) noexcept;
    // Hands the free lists of this thread back to the heap (tests; the lists are freed at exit).
    static void releasePooledMemory();
    // Free blocks waiting in this thread's lists, and container buffers handed out and not yet
    // freed (every thread, pooled or not): a soak test watches both for growth.
    static std::size_t pooledBlockCount();
    static std::size_t liveBufferCount();
    // False when the lists are off (the address sanitizer must see every allocation).
    static bool poolingEnabled();

  private:
    std::uint32_t index_;
    std::uint32_t generation_;
};

namespace detail {
Object* resolveHandle(std::uint32_t index, std::uint32_t generation);
}

// A handle to an object or component that reads as empty once its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            index_ = target->handleIndex();
            generation_ = target->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (index_ == 0) return nullptr;
        return static_cast<T*>(detail::resolveHandle(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { index_ = generation_ = 0; }

  private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace sc
