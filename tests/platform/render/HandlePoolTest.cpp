/*
 * Checks that an id from HandlePool, or a handle from MeshTable, stops resolving once it has been
 * given back, however much is acquired or added afterwards. The first test drives the pool alone,
 * the second goes through MeshTable with meshes built by MeshFactory.
 */
#include "platform/render/HandlePool.h"

#include <gtest/gtest.h>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshTable.h"

using namespace sc;

TEST(HandlePoolTest, FreedSlotsAreReusedButOldIdsStayDead) {
    HandlePool pool;
    const std::uint32_t a = pool.acquire();
    const std::uint32_t b = pool.acquire();
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.slot(a), 0);
    EXPECT_EQ(pool.slot(b), 1);
    pool.release(a);
    EXPECT_EQ(pool.slot(a), -1);
    const std::uint32_t c = pool.acquire();
    EXPECT_EQ(pool.slot(c), 0);  // same slot,
    EXPECT_NE(c, a);             // new id
    EXPECT_EQ(pool.slot(a), -1);
    pool.release(a);  // stale: must not free c's slot
    EXPECT_EQ(pool.slot(c), 0);
    EXPECT_EQ(pool.slotCount(), 2u);
    // Neither id was ever handed out: 0 must stay free to mean "no handle", which is also why a is
    // compared with 0 above.
    EXPECT_EQ(pool.slot(0), -1);
    EXPECT_EQ(pool.slot(12345), -1);
}

TEST(HandlePoolTest, MeshTableForgetsRemovedMeshes) {
    MeshTable table;
    const MeshHandle box = table.add(MeshFactory::box({1, 2, 3}));
    ASSERT_NE(table.find(box), nullptr);
    EXPECT_EQ(table.find(box)->triangles, 12u);
    EXPECT_FLOAT_EQ(table.find(box)->bounds.max.z, 1.5f);
    table.remove(box);
    EXPECT_EQ(table.find(box), nullptr);
    EXPECT_EQ(table.find(MeshHandle{}), nullptr);
    const MeshHandle quad = table.add(MeshFactory::quad({1, 1}));
    EXPECT_EQ(table.find(quad)->triangles, 2u);
    EXPECT_EQ(table.find(box), nullptr);
}
