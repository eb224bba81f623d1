#pragma once
// A small game under the ad screen, driven the way a player drives it: device events pushed into
// the input module and frames of 1/35 s. The game is one full-canvas button (any press that
// falls through the ad screen clicks it) and a probe that reads keys, pad and axes every Update.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "AdEventRecorder.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdSystem.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayService.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace sc::test {

// What the game under the ad sees of its input.
class GameProbe : public Component {
  public:
    int clicks = 0;             // of the game's full-canvas button
    int escapes = 0;            // frames with Escape down
    int backs = 0;              // frames with pad B down (the back action)
    int heldRight = 0;          // frames with Right held
    int steered = 0;            // frames with the Horizontal axis off 0
    int spaces = 0;             // frames with Space down
    bool asksOnReturn = false;  // Return asks for a rewarded video, as a focused "watch" button would

    static void Reflect(TypeBuilder<GameProbe>& t) { t.op("click", &GameProbe::click); }
    void click() { ++clicks; }
    void Update() override {
        escapes += Input::GetKeyDown("escape");
        backs += Input::GetActionDown("back");
        heldRight += Input::GetKey("right");
        steered += Input::GetAxisRaw("Horizontal") != 0.0f;
        spaces += Input::GetKeyDown("space");
        if (asksOnReturn && Input::GetKeyDown("return")) {
            EXPECT_TRUE(AdService::showRewarded());
        }
    }
};

class AdScreenFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 35;

    AdScreenFixture() {
        registerRenderTypes();
        registerUiTypes();
        registerComponent<GameProbe>("GameProbe");
        AdService::reset();
        resize(640, 360);
        SceneObject* canvas = runtime.createObject("Game");
        canvas->AddComponent<Canvas>()->sortingOrder = 20;
        probe = canvas->AddComponent<GameProbe>();
        SceneObject* under = runtime.createObject("Under", canvas);
        under->transform().setPosition(Vec3(Canvas::size() * 0.5f, 0));
        under->AddComponent<Image>()->size = Vec2(4000, 4000);
        under->AddComponent<Button>()->onClick = {ButtonCall{canvas, "GameProbe", "click"}};
        AdService::init(settings());
        recorder = std::make_unique<AdEventRecorder>();
    }
    ~AdScreenFixture() override { AdService::reset(); }

    // A person at the window: nothing closes by itself.
    static AdSettings settings() {
        AdSettings s;
        s.autoClose = false;
        s.autoLoadRewarded = false;
        return s;
    }

    void resize(int width, int height) {
        display.setScreenSize(width, height);
        input.setCanvasMapping(width, height);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 35))); }

    // Loads an ad of that kind, asks for it as a button handler would between two frames, and
    // runs the frame that puts the screen up.
    void showAd(AdKind kind) {
        if (kind == AdKind::Rewarded) {
            AdService::loadRewarded();
            seconds(0.5f);
            ASSERT_TRUE(AdService::showRewarded());
        } else {
            AdService::loadInterstitial();
            seconds(0.5f);
            ASSERT_TRUE(AdService::showInterstitial());
        }
        frames(1);
    }

    bool screenUp() const {
        const SceneObject* root = runtime.Find("AdScreen");
        return root && root->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        const SceneObject* o = runtime.Find("AdScreen/Panel/" + path);
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool closeLive() const {
        const SceneObject* o = runtime.Find(std::string(AdScreen::kClosePath));
        return o && o->GetComponent<Button>()->interactable;
    }

    // Where the UI draws the object at `path`, in window pixels.
    Vec2 drawnAt(const std::string& path) {
        ui.layout(runtime);
        for (const UiEntry& e : ui.currentLayout().entries()) {
            if (e.graphic->gameObject().path() == path)
                return input.canvasMapping().toPixels(e.placement.center);
        }
        ADD_FAILURE() << path << " is not drawn";
        return Vec2(0);
    }

    // A left click (press, then release a frame later) at window pixels.
    void clickAt(Vec2 pixels) {
        push(InputEvent::Type::MouseDown, pixels);
        frames(1);
        push(InputEvent::Type::MouseUp, pixels);
        frames(1);
    }
    void clickClose() { clickAt(drawnAt(std::string(AdScreen::kClosePath))); }

    void tap(InputEvent::Type down, InputEvent::Type up, const std::string& name) {
        pushKey(down, name);
        frames(1);
        pushKey(up, name);
        frames(1);
    }
    void pressKey(const std::string& name) { tap(InputEvent::Type::KeyDown, InputEvent::Type::KeyUp, name); }
    void pressPad(const std::string& name) {
        tap(InputEvent::Type::PadButtonDown, InputEvent::Type::PadButtonUp, name);
    }
    void pushKey(InputEvent::Type type, const std::string& name) {
        InputEvent e;
        e.type = type;
        e.key = name;
        input.push(e);
    }
    void push(InputEvent::Type type, Vec2 pixels) {
        InputEvent e;
        e.type = type;
        e.pointer = 0;
        e.x = pixels.x;
        e.y = pixels.y;
        input.push(e);
    }

    Runtime runtime;
    DisplayService& display = runtime.addSubsystem<DisplayService>();
    InputSystem& input = runtime.addSubsystem<InputSystem>();
    RenderSystem& render = runtime.addSubsystem<RenderSystem>();
    UiSystem& ui = runtime.addSubsystem<UiSystem>();
    AdSystem& ads = runtime.addSubsystem<AdSystem>();
    GameProbe* probe = nullptr;
    std::unique_ptr<AdEventRecorder> recorder;
};

}  // namespace sc::test
