#pragma once
// Counts the heap allocations of a benchmark program while switched on: calls of the global
// operator new, which this header replaces, and the allocations Box2D and Bullet make through
// their own allocation hooks (b2Alloc_Default, which the program's definition here takes over
// from the library, and btAlignedAllocSetCustom). Once the first 3D world is made, Bullet
// allocates from the physics3d pool (platform/physics3d/BulletPool.h) instead, which takes its
// blocks from operator new: they are counted there. Include it in exactly one source of a program.
//
// SC_BENCH_ALLOC_TRACE=1 prints the call stack of every counted allocation to stderr, to find
// the sites of the few left in the measured frames (symbols need -rdynamic or a debug build;
// addresses can be resolved with addr2line).
#include <LinearMath/btAlignedAllocator.h>
#include <box2d/b2_settings.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced operator new hands out malloc'd memory, so delete frees it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace bench {

class AllocationCounter {
  public:
    static inline std::atomic<long> operatorNew{0};
    static inline std::atomic<long> box2d{0};
    static inline std::atomic<long> bullet{0};
    static inline std::atomic<bool> on{false};
    static inline bool trace = false;
    static inline thread_local bool tracing = false;  // backtrace() may allocate itself

    // Routes Bullet's allocations through the counter and reads the trace switch.
    static void install() {
        btAlignedAllocSetCustom(&bulletAlloc, &bulletFree);
        const char* env = std::getenv("SC_BENCH_ALLOC_TRACE");
        trace = env && *env && *env != '0';
        if (trace) {
            void* frames[1];
            backtrace(frames, 1);  // loads the unwinder now, outside the counted frames
        }
    }
    static void start() {
        operatorNew = box2d = bullet = 0;
        on = true;
    }
    static void stop() { on = false; }

    static void counted(std::atomic<long>& counter) {
        if (!on.load(std::memory_order_relaxed)) return;
        counter.fetch_add(1, std::memory_order_relaxed);
        if (!trace || tracing) return;
        tracing = true;
        void* frames[24];
        const int n = backtrace(frames, 24);
        static const char kRule[] = "---- allocation\n";
        if (write(STDERR_FILENO, kRule, sizeof kRule - 1) < 0) return;
        backtrace_symbols_fd(frames, n, STDERR_FILENO);
        tracing = false;
    }

  private:
    static void* bulletAlloc(std::size_t size) {
        counted(bullet);
        return std::malloc(size);
    }
    static void bulletFree(void* p) { std::free(p); }
};

}  // namespace bench

void* operator new(std::size_t size) {
    bench::AllocationCounter::counted(bench::AllocationCounter::operatorNew);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::AllocationCounter::counted(bench::AllocationCounter::operatorNew);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

// Box2D's allocation hook: the library calls it through its symbol table, so this definition
// serves every b2Alloc (the block allocator's chunks, the broad-phase and contact buffers).
void* b2Alloc_Default(int32 size) {
    bench::AllocationCounter::counted(bench::AllocationCounter::box2d);
    return std::malloc(static_cast<std::size_t>(size));
}
void b2Free_Default(void* mem) {
    std::free(mem);
}
