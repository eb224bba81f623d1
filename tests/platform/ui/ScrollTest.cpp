// The horizontal scroll strip and its scrollbar: the bar's value places the content, dragging
// the content moves the bar, a drag over a button in the strip clicks nothing; what lies outside
// the strip's window is neither drawn nor hit, and what crosses its edge is cut there.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/MeshTable.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

using namespace sc;

namespace {

class ScrollTest : public ::testing::Test, public sc::test::UiFixture {
  protected:
    // A 1000-unit window at x 200..1200 over content of ten 200-unit tiles (2000 units), and
    // a 1000-unit scrollbar below it with a handle.
    ScrollTest() {
        Image* window = image("Levels", Vec2(700, 600), Vec2(1000, 300));
        strip = window->gameObject().AddComponent<ScrollRect>();
        SceneObject* content = runtime.createObject("Content", &window->gameObject());
        content->transform().setPosition(Vec3(200, 600, 0));
        for (int i = 0; i < 10; ++i)
            tiles.push_back(button("Level" + std::to_string(i + 1), Vec2(300 + 200 * i, 600), content));
        for (Button* b : tiles)
            b->GetComponent<Image>()->size = Vec2(200, 200);
        strip->content = content;

        Image* track = image("Bar", Vec2(700, 300), Vec2(1000, 40));
        bar = track->gameObject().AddComponent<Scrollbar>();
        handle = image("Handle", Vec2(700, 300), Vec2(100, 40), &track->gameObject());
        bar->handle = &handle->gameObject();
        strip->horizontalScrollbar = bar;
        runtime.frame(0.03f);
    }
    float tileX(int i) const { return tiles[static_cast<std::size_t>(i)]->transform().position().x; }

    ScrollRect* strip = nullptr;
    Scrollbar* bar = nullptr;
    Image* handle = nullptr;
    std::vector<Button*> tiles;
};

TEST_F(ScrollTest, TheScrollbarValuePlacesTheContent) {
    EXPECT_FLOAT_EQ(tileX(0), 300.0f);  // left end showing
    EXPECT_FLOAT_EQ(bar->size, 0.5f);   // half the content fits
    bar->value = 1.0f;
    runtime.frame(0.03f);
    EXPECT_FLOAT_EQ(tileX(9), 1100.0f);  // right end showing
    bar->value = 0.5f;
    runtime.frame(0.03f);
    EXPECT_FLOAT_EQ(tileX(0), -200.0f);
    // Half the bar long, half way along its travel of 500.
    EXPECT_FLOAT_EQ(handle->size.x, 500.0f);
    EXPECT_FLOAT_EQ(handle->transform().position().x, 700.0f);
    bar->value = 3.0f;
    runtime.frame(0.03f);
    EXPECT_FLOAT_EQ(tileX(9), 1100.0f);
}

TEST_F(ScrollTest, DraggingTheContentMovesTheScrollbarAndClicksNothing) {
    press(0, Vec2(700, 600));  // on the third tile
    drag(0, Vec2(600, 600));
    drag(0, Vec2(450, 600));
    lift(0, Vec2(450, 600));
    EXPECT_FLOAT_EQ(tileX(0), 50.0f);
    EXPECT_NEAR(bar->value, 0.25f, 1e-5f);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 0.25f, 1e-5f);
    for (Button* b : tiles)
        EXPECT_EQ(listener(b).pauses, 0);
    EXPECT_EQ(listener(tiles[2]).moves, (std::vector<bool>{true, false}));

    press(0, Vec2(100, 600));  // outside the window: nothing scrolls
    drag(0, Vec2(1500, 600));
    lift(0, Vec2(1500, 600));
    EXPECT_NEAR(bar->value, 0.25f, 1e-5f);
}

TEST_F(ScrollTest, DragsStopAtTheEnds) {
    press(0, Vec2(700, 600));
    drag(0, Vec2(1500, 600));
    EXPECT_FLOAT_EQ(tileX(0), 300.0f);
    drag(0, Vec2(-2000, 600));
    lift(0, Vec2(-2000, 600));
    EXPECT_FLOAT_EQ(tileX(9), 1100.0f);
    EXPECT_FLOAT_EQ(bar->value, 1.0f);
}

TEST_F(ScrollTest, ATapOnATileStillClicksIt) {
    press(0, Vec2(700, 600));
    drag(0, Vec2(705, 600));  // under the drag threshold
    lift(0, Vec2(705, 600));
    EXPECT_EQ(listener(tiles[2]).pauses, 1);
    EXPECT_FLOAT_EQ(tileX(0), 300.0f);
}

TEST_F(ScrollTest, DraggingTheScrollbarScrollsTheContent) {
    press(0, Vec2(450, 300));  // the bar runs 200..1200; a half-length handle centred here is at 0
    drag(0, Vec2(950, 300));   // centred at 950: the far end
    lift(0, Vec2(950, 300));
    EXPECT_FLOAT_EQ(bar->value, 1.0f);
    runtime.frame(0.03f);
    EXPECT_FLOAT_EQ(tileX(9), 1100.0f);
}

// The tiles' quads in the frame (the window's own quad and the bar's left out), by left edge.
std::vector<UiQuad> tileQuads(const RenderList& list) {
    std::vector<UiQuad> out;
    for (const UiItem& item : list.ui) {
        const auto* q = std::get_if<UiQuad>(&item);
        if (q && q->rect.width == 200.0f && q->rect.height == 200.0f) out.push_back(*q);
    }
    return out;
}

TEST_F(ScrollTest, TilesOutsideTheWindowAreNeitherDrawnNorHitAndEdgeTilesAreCut) {
    // Tiles 0..4 fill the window 200..1200; tiles 5..9 lie to its right.
    std::vector<UiQuad> drawn = tileQuads(render.collect(runtime));
    ASSERT_EQ(drawn.size(), 5u);
    for (const UiQuad& q : drawn) {
        ASSERT_TRUE(q.clip.has_value());
        EXPECT_FLOAT_EQ(q.clip->x, 200.0f);
        EXPECT_FLOAT_EQ(q.clip->width, 1000.0f);
        EXPECT_FLOAT_EQ(q.clip->y, 450.0f);
        EXPECT_FLOAT_EQ(q.clip->height, 300.0f);
    }
    press(0, Vec2(1300, 600));  // on tile 5, outside the window
    lift(0, Vec2(1300, 600));
    EXPECT_EQ(listener(tiles[5]).pauses, 0);

    // A quarter along: tile 0 (-50..150) is gone, tile 1 (150..350) and tile 5 (950..1150) show,
    // tile 6 (1150..1350) crosses the right edge.
    bar->value = 0.25f;
    runtime.frame(0.03f);
    const RenderList& list = render.collect(runtime);
    drawn = tileQuads(list);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_FLOAT_EQ(drawn.front().rect.x, 150.0f);
    EXPECT_FLOAT_EQ(drawn.back().rect.x, 1150.0f);

    // The back end draws each tile only inside the window's pixels (one pixel per unit here).
    FramePlanner planner;
    MeshTable meshes;
    FramePlan plan;
    planner.plan(list, 1920, 1080, meshes, nullptr, plan);
    int scissored = 0;
    for (std::uint32_t i = plan.uiBegin; i < plan.uiEnd; ++i) {
        const SpriteBatch& b = plan.sprites.batches[i];
        if (!b.scissor) continue;
        ++scissored;
        EXPECT_EQ(b.scissorRect, (std::array<std::int32_t, 4>{200, 450, 1000, 300}));
    }
    EXPECT_EQ(scissored, 6);
}

}  // namespace
