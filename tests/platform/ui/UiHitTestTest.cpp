// Pointer hit testing and drawing order: the topmost element under the pointer wins, drawing
// follows the hierarchy, and moving an element under another parent changes only its order.
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace sc;

namespace {

// Overlapping images are checked from two sides that must agree: the hit test, which returns the
// topmost graphic at a point, and the render list, which runs from back to front. Quads are told
// apart by colour, so tests that compare drawing order give their images different ones. Hits are
// answered from the last layout, so the layout has to be rebuilt after a change and before the
// pointer is asked about.
class UiHitTestTest : public ::testing::Test, public sc::test::UiFixture {
  protected:
    // Lays out on each call, so a change made just before it counts. Null means that no graphic
    // takes the point.
    const Graphic* hitAt(const Vec2& p) {
        ui.layout(runtime);
        const UiEntry* e = ui.currentLayout().hit(p);
        return e ? e->graphic : nullptr;
    }
    std::vector<Color> drawnColors() {
        std::vector<Color> out;
        for (const UiItem& item : render.collect(runtime).ui) {
            if (auto* q = std::get_if<UiQuad>(&item)) out.push_back(q->color);
        }
        return out;
    }
};

// Back spans x 300..700 and front 400..800, so 650 lies on both and 350 on back alone. Sibling
// index 0 puts front behind, and the same point then goes to back.
TEST_F(UiHitTestTest, TheLaterSiblingIsOnTopAndWinsTheHit) {
    Image* back = image("Back", Vec2(500, 500), Vec2(400, 400));
    Image* front = image("Front", Vec2(600, 500), Vec2(400, 400));
    EXPECT_EQ(hitAt(Vec2(650, 500)), front);
    EXPECT_EQ(hitAt(Vec2(350, 500)), back);
    EXPECT_EQ(hitAt(Vec2(1500, 500)), nullptr);
    front->transform().SetSiblingIndex(0);
    EXPECT_EQ(hitAt(Vec2(650, 500)), back);
}

// A and B cover the same square, so order alone decides the hit. C stands apart and shows that A,
// once under B, is still drawn before B's later sibling.
TEST_F(UiHitTestTest, ReparentingMovesTheElementInTheOrderAndNothingElse) {
    Image* a = image("A", Vec2(500, 500), Vec2(300, 300));
    a->color = Color(1, 0, 0, 1);
    Image* b = image("B", Vec2(500, 500), Vec2(300, 300));
    b->color = Color(0, 1, 0, 1);
    Image* c = image("C", Vec2(900, 900), Vec2(100, 100));
    c->color = Color(0, 0, 1, 1);
    EXPECT_EQ(hitAt(Vec2(500, 500)), b);
    EXPECT_EQ(drawnColors(), (std::vector<Color>{a->color, b->color, c->color}));

    // Under B, A is drawn after its new parent, before B's later siblings; its place stays.
    a->transform().SetParent(&b->gameObject());
    EXPECT_EQ(hitAt(Vec2(500, 500)), a);
    EXPECT_EQ(drawnColors(), (std::vector<Color>{b->color, a->color, c->color}));
    EXPECT_EQ(a->transform().position(), Vec3(500, 500, 0));
}

// The three images above each drop out in a different way: by flag, by inactive object and by
// disabled component. If one still counted, it would win over the image below.
TEST_F(UiHitTestTest, ElementsThatAreOffOrNotRaycastTargetsLetPointersThrough) {
    Image* under = image("Under", Vec2(500, 500), Vec2(400, 400));
    Image* glass = image("Glass", Vec2(500, 500), Vec2(400, 400));
    glass->raycastTarget = false;
    Image* hidden = image("Hidden", Vec2(500, 500), Vec2(400, 400));
    hidden->gameObject().SetActive(false);
    Image* disabled = image("Disabled", Vec2(500, 500), Vec2(400, 400));
    disabled->setEnabled(false);
    EXPECT_EQ(hitAt(Vec2(500, 500)), under);
}

TEST_F(UiHitTestTest, AHigherSortingOrderCanvasIsDrawnAndHitOnTop) {
    SceneObject* popupRoot = runtime.createObject("Popup");
    auto* popup = popupRoot->AddComponent<Canvas>();
    popup->sortingOrder = 5;
    Image* dialog = image("Dialog", Vec2(500, 500), Vec2(400, 400), popupRoot);
    dialog->color = Color(0, 0, 0, 1);
    // Added to the first canvas after the dialog, but its canvas sorts lower.
    Image* hud = image("Hud", Vec2(500, 500), Vec2(400, 400));
    hud->color = Color(1, 1, 1, 1);
    EXPECT_EQ(hitAt(Vec2(500, 500)), dialog);
    EXPECT_EQ(drawnColors(), (std::vector<Color>{hud->color, dialog->color}));
    // The popup canvas was created last, yet it now falls behind: sorting order outranks creation
    // order.
    popup->sortingOrder = -1;
    EXPECT_EQ(hitAt(Vec2(500, 500)), hud);
}

TEST_F(UiHitTestTest, PositionsAreRelativeToTheCanvasAndScaleGrowsTheRect) {
    canvas->transform().setPosition(Vec3(40, -7, -10));  // a canvas carried along by a camera
    Image* badge = image("Badge", Vec2(0, 0), Vec2(100, 50));
    // image() sets a world position, which would be off by the canvas's own offset here, so the
    // local one is set afterwards.
    badge->transform().setLocalPosition(Vec3(300, 200, 0));
    badge->transform().setLocalScale(Vec3(2, 2, 1));
    // Scaled by 2, the 100 x 50 badge covers x 200..400 and y 150..250. If the canvas position
    // leaked in, x would run 240..440 and both checks would fail.
    EXPECT_EQ(hitAt(Vec2(399, 249)), badge);
    EXPECT_EQ(hitAt(Vec2(401, 200)), nullptr);
    const UiRect r = std::get<UiQuad>(render.collect(runtime).ui.at(0)).rect;
    EXPECT_FLOAT_EQ(r.x, 200.0f);
    EXPECT_FLOAT_EQ(r.y, 150.0f);
    EXPECT_FLOAT_EQ(r.width, 200.0f);
    EXPECT_FLOAT_EQ(r.height, 100.0f);
}

// The image spans 200..400 both ways. The first move starts outside and reports nothing, the step
// from 300 to 310 stays inside and must not repeat the enter, and the last one leaves.
TEST_F(UiHitTestTest, EnterAndExitFollowThePointer) {
    Image* a = image("A", Vec2(300, 300), Vec2(200, 200));
    auto* listener = a->gameObject().AddComponent<sc::test::Listener>();
    ui.layout(runtime);
    ui.mouseAt(Vec2(1000, 1000));
    ui.mouseAt(Vec2(300, 300));
    ui.mouseAt(Vec2(310, 300));
    ui.mouseAt(Vec2(1000, 300));
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
