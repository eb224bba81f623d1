// Buttons: a click is a release over the button that was pressed; onPress/onRelease carry their
// bool argument to the registered op; a button that is not interactable ignores presses and is
// drawn dimmed; several pointers hold several buttons at once; timeline commands by path.
#include <gtest/gtest.h>

#include <vector>

#include "../core/ContentFixture.h"
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

using namespace sc;
using sc::test::Listener;

namespace {

// gtest builds a new fixture object for each test, so no canvas or button is carried over from one
// test to the next.
class ButtonTest : public ::testing::Test, public sc::test::UiFixture {};

// Follows one whole click: the press op gets true before the release, the release op gets false,
// and the click counts once. The recorded events also settle the order, with up before click and
// exit last.
TEST_F(ButtonTest, PressAndReleaseOverTheSameButtonClicks) {
    Button* b = button("Go", Vec2(500, 500));
    Listener& l = listener(b);
    press(0, Vec2(500, 500));
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(l.moves, std::vector<bool>{true});
    // The release is 20 units right of and 10 above the press but still over the button, so a
    // small slip of the finger keeps the click.
    lift(0, Vec2(520, 510));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(l.moves, (std::vector<bool>{true, false}));
    EXPECT_EQ(l.pauses, 1);
    EXPECT_EQ(l.events, (std::vector<std::string>{"enter", "down0", "up0", "click0", "exit"}));
}

TEST_F(ButtonTest, ReleasingElsewhereOrPressingElsewhereDoesNotClick) {
    Button* a = button("A", Vec2(500, 500));
    Button* b = button("B", Vec2(1000, 500));
    // Pointer 0 goes down on A, slides over empty canvas and is lifted over B. A gets its release,
    // so nothing stays held, and B gets neither a press nor a click.
    press(0, Vec2(500, 500));
    drag(0, Vec2(700, 500));   // slid off; no drag handler, so still a press
    lift(0, Vec2(1000, 500));  // over B
    EXPECT_EQ(listener(a).pauses, 0);
    EXPECT_EQ(listener(a).moves, (std::vector<bool>{true, false}));  // released all the same
    EXPECT_EQ(listener(b).pauses, 0);
    EXPECT_TRUE(listener(b).moves.empty());

    // The reverse case: a press that began on nothing must not become a click because it ends over
    // a button.
    press(1, Vec2(1500, 900));  // empty canvas
    lift(1, Vec2(500, 500));
    EXPECT_EQ(listener(a).pauses, 0);
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresPressesAndIsDrawnAtHalfAlpha) {
    Button* b = button("Locked", Vec2(500, 500));
    // The flag is read when the press arrives. The steps below change it in the middle of a hold,
    // in both directions, and none of them may add a click.
    b->interactable = false;
    press(0, Vec2(500, 500));
    EXPECT_FALSE(b->isPressed());
    lift(0, Vec2(500, 500));
    EXPECT_TRUE(listener(b).moves.empty());
    EXPECT_EQ(listener(b).pauses, 0);
    // Made interactable while held: a press it ignored never turns into a click.
    press(0, Vec2(500, 500));
    b->interactable = true;
    lift(0, Vec2(500, 500));
    EXPECT_EQ(listener(b).pauses, 0);
    // Switched off while held (a popup opening over it): the release lets go but clicks nothing.
    press(0, Vec2(500, 500));
    b->interactable = false;
    lift(0, Vec2(500, 500));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(listener(b).pauses, 0);

    b->interactable = false;
    // Only alpha is dimmed, from 0.8 to 0.4; the other three channels must come through as set.
    b->GetComponent<Image>()->color = Color(1, 0.5f, 0, 0.8f);
    // at(0) throws when nothing is drawn and std::get throws when the item is not a quad, so
    // either case fails the test instead of reading a wrong item.
    const UiQuad& q = std::get<UiQuad>(render.collect(runtime).ui.at(0));
    EXPECT_EQ(q.color, Color(1, 0.5f, 0, 0.4f));
}

TEST_F(ButtonTest, HeldButtonIsDrawnInItsPressedTint) {
    Button* b = button("Go", Vec2(500, 500));
    // The image itself is white, as the last check shows, so the tint appears in the quad with
    // exactly these values.
    b->pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    press(0, Vec2(500, 500));
    EXPECT_EQ(std::get<UiQuad>(render.collect(runtime).ui.at(0)).color, Color(0.5f, 0.5f, 0.5f, 1));
    lift(0, Vec2(500, 500));
    EXPECT_EQ(std::get<UiQuad>(render.collect(runtime).ui.at(0)).color, Color::white());
}

// Pressed, a button looks pushed in: it and its caption sink a little; its neighbour stays.
TEST_F(ButtonTest, AHeldButtonSinksWithItsCaption) {
    Button* b = button("Go", Vec2(500, 500));
    // The caption is a child of the button and must sink with it. The next image is not under the
    // button, so it shows that only the pressed button's own tree moves.
    image("Caption", Vec2(500, 500), Vec2(50, 50), &b->gameObject());
    image("Next", Vec2(800, 500), Vec2(50, 50));
    // Collects the y of each drawn quad in draw order: 0 is the button, 1 its caption and 2 the
    // neighbour. Canvas y runs up, so sinking makes the value smaller.
    auto heights = [&] {
        std::vector<float> ys;
        for (const UiItem& item : render.collect(runtime).ui)
            ys.push_back(std::get<UiQuad>(item).rect.y);
        return ys;
    };
    const std::vector<float> before = heights();
    ASSERT_EQ(before.size(), 3u);
    press(0, Vec2(500, 500));
    const std::vector<float> held = heights();
    EXPECT_FLOAT_EQ(held[0], before[0] - UiSystem::kPressDepth);
    EXPECT_FLOAT_EQ(held[1], before[1] - UiSystem::kPressDepth);
    EXPECT_FLOAT_EQ(held[2], before[2]);
    lift(0, Vec2(500, 500));
    // The comparison is exact: the press depth applies only while the button is held and leaves
    // nothing behind in the positions.
    EXPECT_EQ(heights(), before);
}

// Each pointer keeps its own pressed button, so moving or lifting one must not touch what the
// other holds.
TEST_F(ButtonTest, TwoPointersHoldTwoButtonsAtOnce) {
    Button* gas = button("Gas", Vec2(300, 200));
    Button* fire = button("Fire", Vec2(1600, 200));
    press(0, Vec2(300, 200));
    press(1, Vec2(1600, 200));
    // A small move within Gas while Fire is held: neither button may lose its press.
    drag(0, Vec2(310, 205));
    EXPECT_TRUE(gas->isPressed());
    EXPECT_TRUE(fire->isPressed());
    lift(1, Vec2(1600, 200));
    EXPECT_TRUE(gas->isPressed());
    EXPECT_FALSE(fire->isPressed());
    EXPECT_EQ(listener(fire).pauses, 1);
    // Gas has seen only its press so far; a false in this list would mean that lifting pointer 1
    // had released it too.
    EXPECT_EQ(listener(gas).moves, std::vector<bool>{true});
    lift(0, Vec2(310, 205));
    EXPECT_EQ(listener(gas).moves, (std::vector<bool>{true, false}));
}

TEST_F(ButtonTest, CaptionsAndIconsOnAButtonPressTheButton) {
    Button* b = button("Play", Vec2(500, 500));
    // The icon is 40 wide around x = 470 and covers the pressed point. It has no Button of its
    // own, so the press has to go up to its parent.
    Image* icon = image("Icon", Vec2(470, 500), Vec2(40, 40), &b->gameObject());
    (void)icon;
    press(0, Vec2(470, 500));
    lift(0, Vec2(470, 500));
    EXPECT_EQ(listener(b).pauses, 1);
}

TEST_F(ButtonTest, TimelineCommandsPressReleaseAndClickByPath) {
    Button* b = button("Gas", Vec2(300, 200));
    // Commands find the button by its path from the root and need no pointer position. A press
    // followed by a release counts as a click, just as it does with a finger.
    ui.command(runtime, {UiCommand::Kind::Press, "Canvas/Gas"});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(listener(b).moves, std::vector<bool>{true});
    ui.command(runtime, {UiCommand::Kind::Release, "Canvas/Gas"});
    EXPECT_EQ(listener(b).moves, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener(b).pauses, 1);
    // A single Click adds one to the count and leaves the button not pressed.
    ui.command(runtime, {UiCommand::Kind::Click, "Canvas/Gas"});
    EXPECT_EQ(listener(b).pauses, 2);
    EXPECT_FALSE(b->isPressed());

    std::vector<std::string> errors;
    log::setCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    // Two commands that do nothing, for different reasons: an unknown path is an error and is
    // logged, while a click on a button that is not interactable is ignored without a message.
    // That is why exactly one error is expected.
    ui.command(runtime, {UiCommand::Kind::Click, "Canvas/Nowhere"});
    b->interactable = false;
    ui.command(runtime, {UiCommand::Kind::Click, "Canvas/Gas"});
    // The capture refers to the local errors vector and must not outlive it.
    log::setCapture(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Canvas/Nowhere"), std::string::npos);
    EXPECT_EQ(listener(b).pauses, 2);
}

TEST_F(ButtonTest, CallsNameOpsWithTheirArgumentAndReportWhatIsMissing) {
    Button* b = button("Go", Vec2(500, 500));
    // The list already holds the working pauseClick call made with the button. This entry names a
    // component that is there but an operation it lacks; the next one names a component the object
    // doesn't have.
    b->onClick.push_back({&b->gameObject(), "Listener", "noSuchOp"});
    b->onClick.push_back({&b->gameObject(), "Rigidbody", "pauseClick"});
    // "SceneObject" stands for the object itself and not for a component on it. No argument is set
    // here, and SetActive then switches the object off, as the last check shows.
    ButtonCall hide{&b->gameObject(), "SceneObject", "SetActive"};
    b->onClick.push_back(hide);
    std::vector<std::string> errors;
    log::setCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    press(0, Vec2(500, 500));
    lift(0, Vec2(500, 500));
    log::setCapture(nullptr);
    // A call that fails must not stop those after it: the working first call and the last one both
    // take effect, and the errors come in list order.
    EXPECT_EQ(listener(b).pauses, 1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("noSuchOp"), std::string::npos);
    EXPECT_NE(errors[1].find("Rigidbody"), std::string::npos);
    EXPECT_FALSE(b->gameObject().activeSelf());
}

// Goes through the input module instead of calling the UI directly, so the change from window
// pixels to canvas units and the handling of queued touches are covered as well.
TEST(ButtonInputTest, TouchesThroughTheInputModuleHoldButtonsUntilLifted) {
    // This test has no fixture, so it registers the component types itself before the scene is
    // built.
    registerRenderTypes();
    registerUiTypes();
    registerComponent<Listener>("Listener");
    Runtime runtime;
    InputSystem& input = runtime.addSubsystem<InputSystem>();
    runtime.addSubsystem<UiSystem>();
    SceneObject* canvas = runtime.createObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Builds a 200 x 100 button at y = 200 and returns its listener; the tests below reach the
    // Button through it, since both sit on the same object.
    auto makeButton = [&](const char* name, float x) {
        SceneObject* o = runtime.createObject(name, canvas);
        o->transform().setPosition(Vec3(x, 200, 0));
        o->AddComponent<Image>()->size = Vec2(200, 100);
        auto* l = o->AddComponent<Listener>();
        o->AddComponent<Button>()->onClick = {{o, "Listener", "pauseClick"}};
        return l;
    };
    Listener* gas = makeButton("Gas", 300);
    Listener* brake = makeButton("Brake", 700);
    // Window pixels of the input module's default 1920 x 1080 window: y runs down.
    input.push({InputEvent::Type::TouchDown, "", 0, 300, 1080 - 200});
    // Canvas y = 200 is counted from the bottom, so in window pixels it is 1080 - 200 = 880 from
    // the top. The second touch has its own id, 1, and must not take over from touch 0.
    input.push({InputEvent::Type::TouchDown, "", 1, 700, 1080 - 200});
    // Both touches were queued before this frame, and the one frame must deliver them both.
    runtime.frame(0.03f);
    EXPECT_TRUE(gas->GetComponent<Button>()->isPressed());
    EXPECT_TRUE(brake->GetComponent<Button>()->isPressed());
    // A frame without any events: a finger that rests on the screen keeps its button pressed.
    runtime.frame(0.03f);
    input.push({InputEvent::Type::TouchUp, "", 0, 300, 1080 - 200});
    runtime.frame(0.03f);
    EXPECT_FALSE(gas->GetComponent<Button>()->isPressed());
    EXPECT_TRUE(brake->GetComponent<Button>()->isPressed());
    EXPECT_EQ(gas->pauses, 1);
    EXPECT_EQ(brake->pauses, 0);
    // The order is the same as for a direct press and release, with no repeated down or enter from
    // the frames in between.
    EXPECT_EQ(gas->events, (std::vector<std::string>{"enter", "down0", "up0", "click0", "exit"}));
}

// The calls come from JSON here and refer to an object further up the tree, so the reference must
// lead to the real camera and the "bool" value must reach the operation.
TEST(ButtonSceneFileTest, ButtonListsLoadFromASceneAndCallTheCamerasOps) {
    registerRenderTypes();
    registerUiTypes();
    registerComponent<Listener>("Listener");
    sc::test::ContentFixture files;
    files.scene("Hud", R"({"objects": [
        {"name": "Main Camera", "components": [{"type": "Listener"}], "children": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "MoveFront", "position": [200, 150, 0], "components": [
                    {"type": "Image", "size": [180, 120], "color": "#ffffffcc"},
                    {"type": "Button",
                     "onPress": [{"target": {"ref": "Main Camera"}, "component": "Listener",
                                  "op": "moveFrontClick", "bool": true}],
                     "onRelease": [{"target": {"ref": "Main Camera"}, "component": "Listener",
                                    "op": "moveFrontClick", "bool": false}]},
                    {"type": "Text", "text": "GO", "fontSize": 40, "alignment": "MiddleCenter"}]}]}]}]})");
    Runtime runtime({files.dir()});
    UiSystem& ui = runtime.addSubsystem<UiSystem>();
    runtime.loadSceneNow("Hud");
    auto* camera = runtime.Find("Main Camera")->GetComponent<Listener>();
    // No frame runs in this test, so the layout is made by hand before a pointer is sent to a
    // position on it.
    ui.layout(runtime);
    // This is the centre of MoveFront. Its bottom-left canvas coordinates are the position written
    // in the file, since the canvas sits at the origin.
    ui.pointer(0, Vec2(200, 150), PointerPhase::Down);
    ui.pointer(0, Vec2(200, 150), PointerPhase::Up);
    EXPECT_EQ(camera->moves, (std::vector<bool>{true, false}));
}

}  // namespace

// A button's call is resolved when its file loads: a typo stops the load naming file, object and
// field, instead of loading fine and failing only when clicked.
TEST(ButtonSceneFileTest, CallsThatCannotWorkStopTheLoadNamingFileObjectAndField) {
    registerRenderTypes();
    registerUiTypes();
    registerComponent<Listener>("Listener");
    // The call is a piece of JSON that goes between the braces of one onClick entry; the error is
    // the part of the message after the file and object names.
    struct Case {
        const char* call;
        const char* error;  // "" loads
    };
    // The first four load, among them one that leaves out the "bool" its operation takes. Each of
    // the others has one thing wrong, and the expected text names the field at fault: target,
    // component, op or the argument.
    const Case cases[] = {
        {R"("target": {"ref": "Main"}, "component": "Listener", "op": "pauseClick")", ""},
        {R"("target": {"ref": "Main"}, "component": "Listener", "op": "moveFrontClick", "bool": true)", ""},
        {R"("target": {"ref": "Main"}, "component": "Listener", "op": "moveFrontClick")", ""},
        {R"("target": {"ref": "Main"}, "component": "SceneObject", "op": "SetActive", "bool": false)", ""},
        {R"("target": {"ref": "Main"}, "component": "Listner", "op": "pauseClick")",
         "Button.onClick[0].component: no component class \"Listner\""},
        {R"("target": {"ref": "Main"}, "component": "ButtonCall", "op": "pauseClick")",
         "Button.onClick[0].component: no component class \"ButtonCall\""},
        {R"("target": {"ref": "Main"}, "component": "Text", "op": "pauseClick")",
         "Button.onClick[0].component: \"Main\" has no Text"},
        {R"("target": {"ref": "Main/Go"}, "component": "Listener", "op": "pauseClick")",
         "Button.onClick[0].component: \"Main/Go\" has no Listener"},
        {R"("target": {"ref": "Main"}, "component": "Listener", "op": "pauseClik")",
         "Button.onClick[0].op: Listener has no operation \"pauseClik\""},
        {R"("target": {"ref": "Main"}, "component": "Listener", "op": "pauseClick", "bool": true)",
         "Button.onClick[0].bool: Listener.pauseClick takes no argument"},
        {R"("target": {"ref": "Main"}, "component": "Listener", "op": "moveFrontClick", "int": 1)",
         "Button.onClick[0].int: Listener.moveFrontClick takes a \"bool\" argument"},
        {R"("target": {"ref": "Main"}, "component": "SceneObject", "op": "Destroy")",
         "Button.onClick[0].op: SceneObject has no operation \"Destroy\" (only SetActive)"},
        {R"("component": "Listener", "op": "pauseClick")", "Button.onClick[0].target: no object to call"},
    };
    // Each case writes its own scene and starts its own runtime, so a load that failed halfway
    // can't affect the next one.
    for (const Case& c : cases) {
        sc::test::ContentFixture files;
        // Main holds the Listener and Go, its child, holds the Image and the Button. That is why
        // "Main" has no Text and "Main/Go" has no Listener in the cases above.
        files.scene("Hud", std::string(R"({"objects": [{"name": "Main", "components": [{"type": "Listener"}],
            "children": [{"name": "Go", "components": [{"type": "Image"}, {"type": "Button",
            "onClick": [{)") + c.call +
                               "}]}]}]}]}");
        Runtime runtime({files.dir()});
        std::string error;
        // The message stays empty when the load succeeds. Only ContentError is caught; gtest
        // reports any other exception as a failure of the test.
        try {
            runtime.loadSceneNow("Hud");
        } catch (const ContentError& e) {
            error = e.what();
        }
        if (*c.error == '\0') {
            EXPECT_EQ(error, "") << c.call;
        } else {
            // The whole message is compared, so the file and the path of the object with the
            // Button are checked too, not just the field.
            EXPECT_EQ(error, std::string("scenes/Hud.json: Main/Go: ") + c.error) << c.call;
        }
    }
}
