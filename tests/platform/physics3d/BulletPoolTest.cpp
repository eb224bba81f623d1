// Bullet's memory pool: blocks come back to serve their own size class, alignment holds, and a
// world where debris keeps coming and going stops asking the heap for memory once warm.
#include "platform/physics3d/BulletPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "PhysicsFixture.h"

using namespace sc;

namespace {

bool aligned(const void* p, int alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % static_cast<std::uintptr_t>(alignment) == 0;
}

TEST(BulletPoolTest, FreedBlockServesTheNextRequestOfItsSizeClassOnly) {
    if (!BulletPool::poolingEnabled()) GTEST_SKIP() << "memory is not pooled in this build (sanitizer)";
    for (std::size_t size : {1u, 16u, 24u, 100u, 4096u}) {
        SCOPED_TRACE(size);
        void* block = BulletPool::allocate(size, 16);
        BulletPool::free(block);
        // A request of another class must not get it, and must not take it off the list.
        void* other = BulletPool::allocate(size + 16, 16);
        EXPECT_NE(other, block);
        void* again = BulletPool::allocate(size, 16);
        EXPECT_EQ(again, block);
        BulletPool::free(again);
        BulletPool::free(other);
    }
}

TEST(BulletPoolTest, BlocksHonourTheAlignmentAsked) {
    for (int alignment : {1, 4, 8, 16, 32, 64, 128}) {
        for (std::size_t size : {1u, 40u, 5000u}) {
            SCOPED_TRACE(testing::Message() << alignment << " bytes aligned, " << size << " bytes");
            std::vector<void*> blocks;
            for (int i = 0; i < 4; ++i) {
                void* p = BulletPool::allocate(size, alignment);
                ASSERT_TRUE(aligned(p, alignment));
                std::memset(p, 0xab, size);  // the whole block is ours
                blocks.push_back(p);
            }
            for (void* p : blocks)
                BulletPool::free(p);
        }
    }
}

using BulletPoolWorldTest = sc::test::PhysicsFixture;

// Crates thrown into each other, left to tumble, then cleared, again and again: pair caches of
// every touching pair, broad-phase proxies and tree nodes, shapes and manifolds all come back.
TEST_F(BulletPoolWorldTest, OverlappingDebrisMadeAndClearedAgainAllocatesNothingOnceWarm) {
    if (!BulletPool::poolingEnabled()) GTEST_SKIP() << "memory is not pooled in this build (sanitizer)";
    ground(0);
    const auto cycle = [&] {
        std::vector<SceneObject*> pile;
        for (int i = 0; i < 12; ++i) {
            // Two parts per body: every touching pair is compound against compound.
            SceneObject* crate =
                box(Vec3(0.3f * static_cast<float>(i % 4), 0.5f + 0.4f * static_cast<float>(i), 0));
            SceneObject* lid = runtime.createObject("Lid", crate);
            lid->transform().setLocalPosition(Vec3(0, 0.6f, 0));
            lid->AddComponent<BoxCollider>()->size = Vec3(1, 0.2f, 1);
            pile.push_back(crate);
        }
        run(0.5f);
        for (SceneObject* crate : pile)
            runtime.Destroy(crate);
        run(0.04f);
    };
    // The first rounds grow the world's own arrays (broad-phase pairs, manifolds) and the pool's
    // working set; with the ground left in the broad phase's tree of fixed objects that takes
    // five rounds.
    for (int i = 0; i < 5; ++i)
        cycle();
    ASSERT_TRUE(BulletPool::installed());
    const std::size_t warm = BulletPool::heapAllocationCount();
    for (int i = 0; i < 5; ++i)
        cycle();
    EXPECT_EQ(BulletPool::heapAllocationCount(), warm);
    EXPECT_EQ(world().bodyCount(), 0u);
}

}  // namespace
