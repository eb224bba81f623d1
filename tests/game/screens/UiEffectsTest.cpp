// The UI motion effects: pulse, squash on press (also while paused), rotation, texture swap on
// hover, the frame-rate display with its 35 fps cap, and keeping an object across scenes.
#include "game/screens/ButtonAnimation.h"
#include "game/screens/FPSDisplay.h"
#include "game/screens/HoverEffect.h"
#include "game/screens/KeepAcrossScenes.h"
#include "game/screens/ScaleObj.h"
#include "game/screens/vRotateObject.h"

#include <string>
#include <utility>
#include "platform/core/Time.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayService.h"
#include "platform/input/InputSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/screens/MenuFixture.h"

namespace game::test {
namespace {

class UiEffectsTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        boot();
    }
    // Fields set on the returned component before the first frame still take effect, which the
    // test without a loop relies on.
    template <class T>
    T& make(const std::string& name) {
        return *runtime->createObject(name)->AddComponent<T>();
    }
};

TEST_F(UiEffectsTest, ScaleObjPulsesBetweenItsStartScaleAndItsOwn) {
    ScaleObj& pulse = make<ScaleObj>("Pulse");
    frames(1);
    sc::SceneObject& o = pulse.gameObject();
    // With the default fields the pulse starts at 0.9, reaches 1.0 a second later and is back at
    // 0.9 after another, so a full cycle takes two seconds. The tolerance covers the frame already
    // run.
    EXPECT_NEAR(o.transform().localScale().x, 0.9f, 0.01f);
    EXPECT_FLOAT_EQ(o.transform().localScale().z, 1.0f);
    runFor(1.0f);
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 0.01f);
    runFor(1.0f);
    EXPECT_NEAR(o.transform().localScale().y, 0.9f, 0.01f);
    EXPECT_EQ(sc::Tween::Count(o), 1) << "for ever";
}

TEST_F(UiEffectsTest, ScaleObjWithoutLoopGrowsOnce) {
    ScaleObj& once = make<ScaleObj>("Once");
    once._xx = 0.5f;
    once._yy = 0.25f;
    once._looptype = sc::LoopType::none;
    frames(1);
    // The first frame has already moved y a little on its way from 0.25 to 1, hence the wider
    // tolerance.
    EXPECT_NEAR(once.transform().localScale().y, 0.25f, 0.03f);
    runFor(1.1f);
    EXPECT_FLOAT_EQ(once.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(once.transform().localScale().y, 1.0f);
    EXPECT_EQ(sc::Tween::Count(once.gameObject()), 0);
}

TEST_F(UiEffectsTest, ButtonSquashesOnPressEvenWhilePaused) {
    ButtonAnimation& b = make<ButtonAnimation>("Button");
    frames(1);
    // Scale 0 stops game time, so the squash shows only if its tween runs on unscaled time.
    sc::Time::setTimeScale(0);
    b.OnPointerDown(sc::PointerEvent{});
    EXPECT_TRUE(b.pressed());
    // The punch swings away and returns, so its low point may fall on any frame. Keeping the
    // minimum over ten frames avoids depending on which one.
    float smallest = 1;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        smallest = std::min(smallest, b.transform().localScale().x);
    }
    EXPECT_LT(smallest, 0.9f) << "squashed by up to 0.2";
    EXPECT_FLOAT_EQ(b.transform().localScale().z, 1.0f);
    b.OnPointerUp(sc::PointerEvent{});
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(sc::Tween::Count(b.gameObject()), 1) << "release does not stop the punch";

    b.OnPointerDown(sc::PointerEvent{});  // again during the punch: a new one
    // A second punch that took the half-squashed scale as its rest size would leave the button
    // smaller for good; ending at 1 rules that out.
    runFor(0.6f);
    EXPECT_NEAR(b.transform().localScale().x, 1.0f, 1e-3f);
    // The time scale is static state, so it is put back before the test ends.
    sc::Time::setTimeScale(1);
}

TEST_F(UiEffectsTest, RotateObjectTurnsAboutItsOwnAxes) {
    vRotateObject& r = make<vRotateObject>("Spinner");
    r.rotationSpeed = sc::Vec3(0, 0, 90);
    runFor(1.0f);
    // The speed is in degrees per second: 90 about z for one second gives 90, with half a degree
    // allowed for frame steps.
    EXPECT_NEAR(r.transform().localEulerAngles().z, 90.0f, 0.5f);
}

TEST_F(UiEffectsTest, HoverSwapsTheTextureOnlyWhenOneIsSet) {
    HoverEffect& h = make<HoverEffect>("Sign");
    sc::MeshRenderer& mesh = *h.gameObject().AddComponent<sc::MeshRenderer>();
    mesh.material.texture = "white";
    h.OnMouseEnter();
    EXPECT_EQ(mesh.material.texture, "white") << "no hover texture set";
    h.OnMouseExit();
    h.HoverTexture = "stripes";
    h.NormalTexxture = "rounded";
    h.OnMouseEnter();
    frames(1);
    EXPECT_EQ(mesh.material.texture, "stripes");
    h.OnMouseExit();
    EXPECT_EQ(mesh.material.texture, "rounded");
}

TEST_F(UiEffectsTest, FrameRateDisplayCapsAt35WithoutVsyncAndDrawsALegibleChipInsideTheWindow) {
    auto& display = *runtime->subsystem<sc::DisplayService>();
    // Starting from 60 fps and vsync on means the 35 and 0 below can come only from adding the
    // display. No frame runs in between, so the cap applies as soon as the component is added.
    display.setTargetFrameRate(60);
    display.setVSyncCount(1);
    auto& ui = runtime->addSubsystem<sc::UiSystem>();
    make<FPSDisplay>("Fps");
    EXPECT_EQ(sc::Display::targetFrameRate(), 35);
    EXPECT_EQ(sc::Display::vSyncCount(), 0);

    // Wide, square-ish and small windows: the chip lies wholly inside and clear of the corners.
    for (auto [w, h] :
         {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{2560, 1080}, std::pair{320, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        display.setScreenSize(w, h);
        // Drops the labels of the previous window size, so that back() is the one drawn for this
        // size.
        ui.overlay().clear();
        frames(1);
        ASSERT_FALSE(ui.overlay().labels().empty());
        const sc::OverlayLabel& label = ui.overlay().labels().back();
        // A fortieth of the window height in integer division: 1080 gives 2160 / 80 = 27, and 768
        // gives 1536 / 80 = 19.
        EXPECT_EQ(label.fontSize, h * 2 / 80);
        EXPECT_GE(label.rect.x, 0.0f);
        EXPECT_LE(label.rect.x + label.rect.width, static_cast<float>(w));
        EXPECT_GE(label.rect.y, static_cast<float>(h) * 0.5f) << "at the bottom, away from BACK and the HUD";
        EXPECT_LE(label.rect.y + label.rect.height, static_cast<float>(h));
        EXPECT_GE(label.rect.height, static_cast<float>(label.fontSize)) << "the text fits its chip";
        EXPECT_EQ(label.alignment, sc::TextAnchor::MiddleCenter);
        // Light text on a dark, mostly opaque chip.
        EXPECT_GT(label.color.r + label.color.g + label.color.b, 2.5f);
        EXPECT_LT(label.background.r + label.background.g + label.background.b, 0.5f);
        EXPECT_GT(label.background.a, 0.6f);
    }
}

TEST_F(UiEffectsTest, F3HidesAndShowsTheFrameRateAndTheChoiceIsKept) {
    auto& ui = runtime->addSubsystem<sc::UiSystem>();
    auto& input = runtime->addSubsystem<sc::InputSystem>(runtime->project());
    // Key down and key up each get a frame of their own, so every call is one complete press.
    const auto f3 = [&] {
        input.push({sc::InputEvent::Type::KeyDown, "f3"});
        runtime->frame(kFrame);
        input.push({sc::InputEvent::Type::KeyUp, "f3"});
        runtime->frame(kFrame);
    };
    // Clearing first makes the answer depend on this frame alone, not on labels left from an
    // earlier one.
    const auto drawn = [&] {
        ui.overlay().clear();
        frames(1);
        return !ui.overlay().labels().empty();
    };
    FPSDisplay* fps = &make<FPSDisplay>("Fps");
    EXPECT_TRUE(drawn()) << "shown on a first start";
    f3();
    EXPECT_FALSE(fps->shown());
    EXPECT_FALSE(drawn());
    // The fallback is the opposite of the expected value, here and in the last check, so a key
    // that was never written would fail.
    EXPECT_EQ(sc::Prefs::GetInt(FPSDisplay::kShownKey, 1), 0);

    // A new display (the next start) keeps it hidden until F3 again.
    runtime->Destroy(&fps->gameObject());
    frames(1);
    fps = &make<FPSDisplay>("Fps2");
    EXPECT_FALSE(drawn());
    f3();
    EXPECT_TRUE(drawn());
    EXPECT_EQ(sc::Prefs::GetInt(FPSDisplay::kShownKey, 0), 1);
}

TEST_F(UiEffectsTest, FrameRateLabelAndSmoothing) {
    // 0.025 s is 25.0 ms, and 1 / 0.025 is 40 fps. In the next case 1/35 s is 28.57 ms, rounded to
    // 28.6.
    EXPECT_EQ(FPSDisplay::label(0.025f), "25.0 ms (40 fps)");
    EXPECT_EQ(FPSDisplay::label(1.0f / 35.0f), "28.6 ms (35 fps)");
    FPSDisplay& fps = make<FPSDisplay>("Fps");
    frames(1);
    // The average starts at 0 and the first frame moves it a tenth of the way to the frame time.
    // If each later frame closes a tenth of the remaining gap, 0.9 to the power 201 is left after
    // 201 frames, far below the tolerance.
    EXPECT_NEAR(fps.smoothedFrameTime(), kFrame * 0.1f, 1e-6f);
    frames(200);
    EXPECT_NEAR(fps.smoothedFrameTime(), kFrame, 1e-5f);
}

TEST_F(UiEffectsTest, KeptObjectOutlivesASceneLoad) {
    make<KeepAcrossScenes>("Kept");
    // An object without the component is the control: its loss shows that the load really replaced
    // the scene's objects.
    runtime->createObject("Dropped");
    runtime->LoadScene("Theme1");
    frames(1);
    EXPECT_NE(runtime->Find("Kept"), nullptr);
    EXPECT_EQ(runtime->Find("Dropped"), nullptr);
    EXPECT_NE(runtime->Find("FrameRate"), nullptr) << "the boot scene's frame-rate display stays";
}

}  // namespace
}  // namespace game::test
