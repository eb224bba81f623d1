// Images and texts in the RenderList: fill amounts clamped, fill methods and origins, text
// placement and alignment, and the overlay labels that last one frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Overlay.h"

using namespace sc;

namespace {

// Each test puts a few elements on the fixture's canvas, collects the render list and reads quads
// and texts out of it by index. Items arrive in drawing order, so an index follows the order in
// which the test created the elements, with overlay labels coming after the canvases. No frame has
// to run first, since the fixture attaches the UI to the renderer itself. A missing item or one of
// the other kind makes at() or std::get throw, which fails the test.
class ImageTextTest : public ::testing::Test, public sc::test::UiFixture {
  protected:
    const RenderList& collect() { return render.collect(runtime); }
};

struct FillCase {
    FillMethod method;
    float amount;
    int origin;
    float drawnAmount;
    float rotation;
};

// The amount is limited to 0..1 (-0.3 gives 0, 1.7 gives 1) and a NaN counts as 0. The origin
// becomes a rotation whose meaning depends on the method: origin 1 is 180 degrees for Horizontal
// but -90 for Radial360, whose unrotated origin is 2.
TEST_F(ImageTextTest, FillIsClampedAndItsOriginTurnsTheQuad) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0.5f, 0, 0.5f, 0.0f},
        {FillMethod::Horizontal, -0.3f, 0, 0.0f, 0.0f},
        {FillMethod::Horizontal, 1.7f, 0, 1.0f, 0.0f},
        {FillMethod::Horizontal, 0.25f, 1, 0.25f, 180.0f},
        {FillMethod::Radial360, 0.75f, 2, 0.75f, 0.0f},
        {FillMethod::Radial360, 0.75f, 1, 0.75f, -90.0f},
        {FillMethod::Radial360, 2.0f, 0, 1.0f, 180.0f},
        {FillMethod::Radial360, std::numeric_limits<float>::quiet_NaN(), 3, 0.0f, 90.0f},
    };
    Image* bar = image("Bar", Vec2(400, 300), Vec2(300, 40));
    for (const FillCase& c : cases) {
        bar->fillMethod = c.method;
        bar->fillAmount = c.amount;
        bar->fillOrigin = c.origin;
        const UiQuad& q = std::get<UiQuad>(collect().ui.at(0));
        EXPECT_EQ(q.fillMethod, c.method);
        EXPECT_FLOAT_EQ(q.fillAmount, c.drawnAmount) << "amount " << c.amount;
        EXPECT_FLOAT_EQ(q.rotation, c.rotation) << "origin " << c.origin;
        // The fill never shrinks the rect: it stays the full 300 units from 400 - 150 = 250, and
        // the amount travels beside it.
        EXPECT_FLOAT_EQ(q.rect.x, 250.0f);
        EXPECT_FLOAT_EQ(q.rect.width, 300.0f);
    }
}

TEST_F(ImageTextTest, RoundedTexturesAreSlicedAndOthersStretched) {
    Image* panel = image("Panel", Vec2(300, 300), Vec2(400, 200));
    panel->texture = "rounded";
    Image* bar = image("Bar", Vec2(300, 100), Vec2(400, 30));
    bar->texture = "roundedPlain";
    Image* star = image("Star", Vec2(600, 100), Vec2(50, 50));
    star->texture = "star";
    const RenderList& list = collect();
    const UiSlice& p = std::get<UiQuad>(list.ui.at(0)).slice;
    EXPECT_TRUE(p.sliced());
    // Both rounded textures are sliced, so the margin is what tells them apart in the list.
    EXPECT_GT(p.margin, 0.0f) << "a panel casts a shadow";
    const UiSlice& b = std::get<UiQuad>(list.ui.at(1)).slice;
    EXPECT_TRUE(b.sliced());
    EXPECT_EQ(b.margin, 0.0f) << "a bar fill does not";
    EXPECT_FALSE(std::get<UiQuad>(list.ui.at(2)).slice.sliced());
}

// Alphas multiply down the hierarchy: the button's image gets 0.5, and the caption, under both
// groups, gets 0.8 * 0.5 * 0.5 = 0.2. The image outside the group keeps its 1.
TEST_F(ImageTextTest, ACanvasGroupFadesEverythingBelowItButKeepsTakingPresses) {
    Image* outside = image("Outside", Vec2(100, 500), Vec2(50, 50));
    Button* b = button("Fire", Vec2(400, 300));
    image("Caption", Vec2(400, 300), Vec2(50, 50), &b->gameObject())->color = Color(1, 1, 1, 0.8f);
    auto* group = b->gameObject().AddComponent<CanvasGroup>();
    // A group inside the group multiplies.
    auto* inner = runtime.Find("Canvas/Fire/Caption")->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    group->alpha = 0.5f;
    {
        const RenderList& list = collect();
        ASSERT_EQ(list.ui.size(), 3u);
        EXPECT_FLOAT_EQ(std::get<UiQuad>(list.ui.at(0)).color.a, 1.0f);
        EXPECT_FLOAT_EQ(std::get<UiQuad>(list.ui.at(1)).color.a, 0.5f);
        EXPECT_FLOAT_EQ(std::get<UiQuad>(list.ui.at(2)).color.a, 0.8f * 0.25f);
    }
    group->alpha = 0.0f;
    EXPECT_EQ(collect().ui.size(), 1u) << "faded out: not drawn at all";
    // The caption covers this point too, so the press must still count for the button that is its
    // parent.
    press(0, Vec2(400, 300));
    EXPECT_TRUE(b->isPressed()) << "a faded control still answers a tap";
    (void)outside;
}

// The background adds a quad before the text, so the chip lies behind its label. Its rect is the
// label's in canvas units: 10 * 1.5 = 15 and 200 * 1.5 = 300.
TEST_F(ImageTextTest, AnOverlayLabelWithABackgroundSitsOnARoundedChip) {
    Overlay::Label({10, 20, 200, 40}, "35 fps", 24, Color::white(), TextAnchor::MiddleCenter,
                   Color(0, 0, 0, 0.8f));
    const RenderList& list = collect();
    ASSERT_EQ(list.ui.size(), 2u);
    const UiQuad& chip = std::get<UiQuad>(list.ui.at(0));
    EXPECT_FLOAT_EQ(chip.rect.x, 15.0f);
    EXPECT_FLOAT_EQ(chip.rect.width, 300.0f);
    EXPECT_FLOAT_EQ(chip.color.a, 0.8f);
    EXPECT_TRUE(chip.slice.sliced());
    EXPECT_EQ(std::get<UiText>(list.ui.at(1)).text, "35 fps");
}

TEST_F(ImageTextTest, TexturedImageGetsATextureAndPlainOneNone) {
    Image* plain = image("Plain", Vec2(100, 100), Vec2(50, 50));
    Image* star = image("Star", Vec2(300, 100), Vec2(50, 50));
    star->texture = "star";
    const RenderList& list = collect();
    EXPECT_FALSE(std::get<UiQuad>(list.ui.at(0)).texture);
    EXPECT_TRUE(std::get<UiQuad>(list.ui.at(1)).texture);
    (void)plain;
}

// The object's position is the centre of the text's rect, so the corner is at 960 - 200 = 760 and
// 1000 - 30 = 970. One anchor splits into a horizontal and a vertical alignment.
TEST_F(ImageTextTest, TextKeepsItsRectSizeAlignmentAndColour) {
    SceneObject* o = runtime.createObject("Score", &canvas->gameObject());
    o->transform().setPosition(Vec3(960, 1000, 0));
    auto* t = o->AddComponent<Text>();
    t->text = "Coins: 120";
    t->size = Vec2(400, 60);
    t->fontSize = 48;
    t->bold = true;
    t->color = Color(1, 0.8f, 0, 1);
    t->alignment = TextAnchor::LowerRight;
    const UiText& item = std::get<UiText>(collect().ui.at(0));
    EXPECT_EQ(item.text, "Coins: 120");
    EXPECT_FLOAT_EQ(item.rect.x, 760.0f);
    EXPECT_FLOAT_EQ(item.rect.y, 970.0f);
    EXPECT_FLOAT_EQ(item.fontSize, 48.0f);
    EXPECT_TRUE(item.bold);
    EXPECT_EQ(item.alignH, TextAlignH::Right);
    EXPECT_EQ(item.alignV, TextAlignV::Bottom);
    EXPECT_EQ(item.color, Color(1, 0.8f, 0, 1));
    // Unlike an image, a text is no raycast target unless told so, and presses on a caption reach
    // what is behind it.
    EXPECT_FALSE(t->raycastTarget);
}

TEST_F(ImageTextTest, OverlayLabelsShowForOneFrameInCanvasUnits) {
    // The headless screen is 1280 x 720 pixels: 1.5 canvas units per pixel.
    Overlay::Label({10, 20, 200, 40}, "35 fps", 24, Color(0, 1, 0, 1), TextAnchor::UpperCenter);
    image("Hud", Vec2(100, 100), Vec2(10, 10));
    const RenderList& list = collect();
    ASSERT_EQ(list.ui.size(), 2u);
    const UiText& label = std::get<UiText>(list.ui.back());  // over the canvases
    EXPECT_EQ(label.text, "35 fps");
    EXPECT_FLOAT_EQ(label.rect.x, 15.0f);
    // Label rects count y down from the top of the screen, canvas units count it up. The label's
    // lower edge is 20 + 40 = 60 pixels down, which gives (720 - 60) * 1.5 = 990.
    EXPECT_FLOAT_EQ(label.rect.y, (720.0f - 60.0f) * 1.5f);
    EXPECT_FLOAT_EQ(label.rect.width, 300.0f);
    EXPECT_FLOAT_EQ(label.fontSize, 36.0f);
    EXPECT_EQ(label.alignH, TextAlignH::Center);
    // The second collect finds only the Hud image: the label was used up by the first and has to
    // be issued again for the next.
    EXPECT_EQ(collect().ui.size(), 1u);
}

}  // namespace
