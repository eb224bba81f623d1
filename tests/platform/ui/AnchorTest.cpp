// Anchors and canvas match rules: an element pinned to a corner keeps its distance to that
// corner of the real window at every shape, a stretched one covers the window, children follow
// their parent's anchor unless they have their own, and a pointer at the drawn pixels hits what is
// drawn there (the input module's units and the UI's agree).
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/display/DisplayService.h"
#include "platform/input/CanvasMapping.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiAnchor.h"

using namespace sc;

namespace {

struct Shape {
    const char* name;
    int width, height;  // px
};

constexpr Shape kShapes[] = {
    {"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1280, 720}, {"21:9", 2560, 1080}, {"32:9", 3840, 1080},
};

class AnchorTest : public ::testing::Test, public sc::test::UiFixture {
  protected:
    AnchorTest() { canvas->screenMatchMode = CanvasScaleMode::Expand; }

    void anchor(Component* c, UiAnchorPoint point) {
        c->gameObject().AddComponent<UiAnchor>()->anchor = point;
    }
    void resize(const Shape& s) { display.setScreenSize(s.width, s.height); }
    // The element's rectangle in window pixels, y down.
    static UiRect pixels(const Graphic& g, const Shape& s) {
        const UiRect r = g.placement().rect();
        const CanvasMapping m(s.width, s.height);
        const Vec2 topLeft = m.toPixels({r.x, r.y + r.height});
        return {topLeft.x, topLeft.y, r.width * m.scale(), r.height * m.scale()};
    }
    static float ownScale(const Shape& s) {
        return std::min(static_cast<float>(s.width) / 1920.0f, static_cast<float>(s.height) / 1080.0f);
    }

    DisplayService& display = runtime.addSubsystem<DisplayService>();
};

TEST_F(AnchorTest, ACornerElementKeepsItsMarginsAndIsHitWhereItIsDrawn) {
    Button* pause = button("Pause", {1800, 1010});  // 200 x 100: 20 units from the right, 20 from the top
    anchor(pause, UiAnchorPoint::TopRight);
    Button* drive = button("Drive", {150, 100});
    anchor(drive, UiAnchorPoint::BottomLeft);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        resize(s);
        const float unit = ownScale(s);
        const UiRect p = pixels(*pause->GetComponent<Image>(), s);
        EXPECT_NEAR(static_cast<float>(s.width) - (p.x + p.width), 20.0f * unit, 0.05f);
        EXPECT_NEAR(p.y, 20.0f * unit, 0.05f);
        EXPECT_NEAR(p.width, 200.0f * unit, 0.05f);
        const UiRect d = pixels(*drive->GetComponent<Image>(), s);
        EXPECT_NEAR(d.x, 50.0f * unit, 0.05f);
        EXPECT_NEAR(static_cast<float>(s.height) - (d.y + d.height), 50.0f * unit, 0.05f);

        // A press at the drawn centre, turned into canvas units by the input module's rule.
        const Vec2 at =
            CanvasMapping(s.width, s.height).toCanvas({p.x + p.width * 0.5f, p.y + p.height * 0.5f});
        const int before = listener(pause).pauses;
        press(0, at);
        lift(0, at);
        EXPECT_EQ(listener(pause).pauses, before + 1);
    }
}

TEST_F(AnchorTest, AStretchedShadeCoversTheWindowAndChildrenFollowTheNearestAnchor) {
    Image* shade = image("Shade", {960, 540}, {1920, 1080});
    anchor(shade, UiAnchorPoint::Stretch);
    SceneObject* group = runtime.createObject("Dialog", &canvas->gameObject());
    group->transform().setPosition(Vec3(960, 540, 0));
    group->AddComponent<UiAnchor>()->anchor = UiAnchorPoint::Center;
    Image* body = image("Body", {1060, 540}, {100, 100}, group);       // 100 right of the centre
    Image* corner = image("Corner", {1870, 1030}, {100, 100}, group);  // its own anchor: top right
    anchor(corner, UiAnchorPoint::TopRight);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        resize(s);
        const UiRect p = pixels(*shade, s);
        EXPECT_NEAR(p.x, 0.0f, 0.05f);
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
        EXPECT_NEAR(p.width, static_cast<float>(s.width), 0.05f);
        EXPECT_NEAR(p.height, static_cast<float>(s.height), 0.05f);
        const float unit = ownScale(s);
        const UiRect b = pixels(*body, s);
        EXPECT_NEAR(b.x + b.width * 0.5f, static_cast<float>(s.width) * 0.5f + 100.0f * unit, 0.05f);
        EXPECT_NEAR(b.y + b.height * 0.5f, static_cast<float>(s.height) * 0.5f, 0.05f);
        const UiRect c = pixels(*corner, s);
        EXPECT_NEAR(static_cast<float>(s.width) - (c.x + c.width), 0.0f, 0.05f);
        EXPECT_NEAR(c.y, 0.0f, 0.05f);
    }
}

TEST_F(AnchorTest, AStripDraggedOnAScaledCanvasFollowsThePointer) {
    resize(kShapes[0]);  // 4:3: the canvas's units are not the pointer's
    Image* window = image("Levels", {960, 540}, {1000, 300});
    auto* strip = window->gameObject().AddComponent<ScrollRect>();
    SceneObject* content = runtime.createObject("Content", &window->gameObject());
    content->transform().setPosition(Vec3(460, 540, 0));
    Image* first = nullptr;
    for (int i = 0; i < 10; ++i) {
        Image* tile = image("Tile" + std::to_string(i), {560.0f + 200.0f * static_cast<float>(i), 540},
                            {200, 200}, content);
        if (!first) first = tile;
    }
    strip->content = content;
    runtime.frame(0.03f);
    ASSERT_NE(first->placement().unit, 1.0f);
    const float before = first->placement().center.x;
    const Vec2 from = window->placement().center;
    press(0, from);
    drag(0, from - Vec2(50, 0));
    drag(0, from - Vec2(150, 0));
    lift(0, from - Vec2(150, 0));
    EXPECT_NEAR(first->placement().center.x, before - 150.0f, 1e-2f);
}

TEST_F(AnchorTest, WithoutAnchorsTheDefaultRuleLeavesTheLayoutAsItWas) {
    canvas->screenMatchMode = CanvasScaleMode::MatchWidthOrHeight;
    Button* b = button("Fire", {1780, 310});
    for (const Shape& s : kShapes) {
        resize(s);
        const UiPlacement p = b->GetComponent<Image>()->placement();
        EXPECT_FLOAT_EQ(p.center.x, 1780.0f) << s.name;
        EXPECT_FLOAT_EQ(p.center.y, 310.0f) << s.name;
        EXPECT_FLOAT_EQ(p.unit, 1.0f) << s.name;
    }
}

}  // namespace
