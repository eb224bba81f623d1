// The keyboard and pad focus: arrows, d-pad and stick move it to the nearest button in their
// direction, Tab cycles in reading order, Return / Space / pad A press it as a pointer would; a
// popup's scope takes the focus and gives it back; the mouse hides it; a scroll strip keeps the
// focused tile in view; Escape, B and Start are the game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Focus.h"
#include "platform/ui/FocusHighlight.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

using namespace sc;
using sc::test::Listener;

namespace {

using Type = InputEvent::Type;

// Keeps the values a slider reports.
class ValueRecorder : public Component {
  public:
    std::vector<int> values;
    static void Reflect(TypeBuilder<ValueRecorder>& t) { t.op("set", &ValueRecorder::set); }
    void set(int v) { values.push_back(v); }
};

// A page of nine buttons in a 3 × 3 grid (B<row><column>, rows from the top), a small button
// "Side" just below and left of the centre one and "Far" off to the right of the top row, all in
// the page's scope; and a popup (off) with two buttons of its own. Frames are 0.05 s of real
// time at time scale 0, as in a paused game.
class FocusTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.05f;

    FocusTest() {
        registerRenderTypes();
        registerUiTypes();
        registerComponent<Listener>("Listener");
        registerComponent<ValueRecorder>("ValueRecorder");
        runtime.clock().timeScale = 0.0f;
        canvas = runtime.createObject("Canvas");
        canvas->AddComponent<Canvas>();
        page = runtime.createObject("Page", canvas);
        pageScope = page->AddComponent<FocusScope>();
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const std::string name = "B" + std::to_string(row) + std::to_string(col);
                button(name, Vec2(400 + 400 * col, 800 - 300 * row), page);
            }
        }
        button("Side", Vec2(650, 350), page)->GetComponent<Image>()->size = Vec2(100, 60);
        button("Far", Vec2(1700, 800), page);
        pageScope->firstSelected = at("B11");

        popup = runtime.createObject("Popup", canvas);
        popup->SetActive(false);
        popupScope = popup->AddComponent<FocusScope>();
        button("P1", Vec2(800, 600), popup);
        button("P2", Vec2(1100, 600), popup);
        popupScope->firstSelected = at("P2");

        other = runtime.createObject("Other", canvas);
        other->SetActive(false);
        otherScope = other->AddComponent<FocusScope>();
        button("O1", Vec2(600, 900), other);
        button("O2", Vec2(1000, 900), other);
        otherScope->firstSelected = at("O1");
        frame();
    }

    Button* button(const std::string& name, const Vec2& center, SceneObject* parent) {
        SceneObject* o = runtime.createObject(name, parent);
        o->transform().setPosition(Vec3(center, 0));
        o->AddComponent<Image>()->size = Vec2(200, 100);
        o->AddComponent<Listener>();
        auto* b = o->AddComponent<Button>();
        b->onClick = {ButtonCall{o, "Listener", "pauseClick"}};
        return b;
    }
    Button* at(const std::string& name) const {
        for (SceneObject* parent : {page, popup, other}) {
            for (std::size_t i = 0; i < parent->childCount(); ++i) {
                if (parent->childAt(i).name() == name) return parent->childAt(i).GetComponent<Button>();
            }
        }
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }
    static Listener& listener(Button* b) { return *b->GetComponent<Listener>(); }
    std::string focusedName() const {
        const Button* b = ui.focus().focused();
        return b ? b->gameObject().name() : "none";
    }

    void frame(float seconds = kFrame) { runtime.frame(seconds); }
    // A key pressed and let go within one frame.
    void tap(const std::string& key) {
        input.push({Type::KeyDown, key});
        input.push({Type::KeyUp, key});
        frame();
    }
    void tapPad(const std::string& padButton) {
        input.push({Type::PadButtonDown, padButton});
        input.push({Type::PadButtonUp, padButton});
        frame();
    }
    void mouseTo(const Vec2& canvasPosition) {
        input.push({Type::MouseMove, "", 0, canvasPosition.x, 1080 - canvasPosition.y});
        frame();
    }
    // The first press after a fresh start only shows the focus.
    void showFocus() { tap("left shift"); }
    void focusOn(const std::string& name) {
        ui.focus().select(*at(name));
        frame();
        ASSERT_EQ(focusedName(), name);
    }

    // The colour the button's own image is drawn in (held, it sinks by UiSystem::kPressDepth).
    Color drawnColor(Button* b) {
        const UiRect want = b->GetComponent<Image>()->placement().rect();
        for (const UiItem& item : render.collect(runtime).ui) {
            const auto* quad = std::get_if<UiQuad>(&item);
            const float sunk = b->isPressed() ? UiSystem::kPressDepth : 0.0f;
            if (quad && quad->rect.x == want.x && quad->rect.y == want.y - sunk && quad->rect.width == want.width)
                return quad->color;
        }
        ADD_FAILURE() << "not drawn: " << b->gameObject().name();
        return Color::clear();
    }
    int frameSides() {
        int n = 0;
        for (const UiItem& item : render.collect(runtime).ui) {
            const auto* quad = std::get_if<UiQuad>(&item);
            if (quad && quad->color == focus_highlight::kColor) ++n;
        }
        return n;
    }

    Runtime runtime;
    InputSystem& input = runtime.addSubsystem<InputSystem>();
    RenderSystem& render = runtime.addSubsystem<RenderSystem>();
    UiSystem& ui = runtime.addSubsystem<UiSystem>();
    SceneObject* canvas = nullptr;
    SceneObject* page = nullptr;
    SceneObject* popup = nullptr;
    FocusScope* pageScope = nullptr;
    FocusScope* popupScope = nullptr;
    SceneObject* other = nullptr;  // a second page, off: it takes the place of the first
    FocusScope* otherScope = nullptr;
};

TEST_F(FocusTest, ThePageOpensOnItsMainButtonAndArrowsMoveToTheNearestButtonThatWay) {
    EXPECT_EQ(focusedName(), "B11");
    EXPECT_FALSE(ui.focus().shown());  // nothing but the pointer used yet
    showFocus();
    EXPECT_TRUE(ui.focus().shown());
    EXPECT_EQ(focusedName(), "B11");

    struct Case {
        const char* from;
        const char* key;
        const char* to;
    };
    const Case cases[] = {
        {"B11", "up", "B01"},    {"B11", "left", "B10"},  {"B11", "right", "B12"},
        {"B11", "down", "B21"},  // Side is nearer but further off the axis
        {"B00", "left", "B00"},  // nothing that way: stays
        {"B00", "up", "B00"},    {"B20", "right", "B21"}, {"B12", "right", "Far"},  // inside the cone
        {"B22", "right", "Far"},  // no button in the cone: the best one ahead
        {"B22", "up", "B12"},    {"Far", "left", "B02"},  {"Side", "up", "B11"},
        {"Side", "down", "B21"},
    };
    for (const Case& c : cases) {
        focusOn(c.from);
        tap(c.key);
        EXPECT_EQ(focusedName(), c.to) << c.from << " " << c.key;
    }
    // The d-pad and the left stick (y positive downwards) move the same way.
    focusOn("B11");
    tapPad("dpup");
    EXPECT_EQ(focusedName(), "B01");
    tapPad("dpright");
    EXPECT_EQ(focusedName(), "B02");
    input.push({Type::PadAxis, "lefty", 0, 0, 0, 0.9f});
    frame();
    EXPECT_EQ(focusedName(), "B12");
    input.push({Type::PadAxis, "lefty", 0, 0, 0, 0.0f});
    input.push({Type::PadAxis, "leftx", 0, 0, 0, -0.8f});
    frame();
    EXPECT_EQ(focusedName(), "B11");
}

// A volume slider in the middle of the grid: the focus lands on it like on any button; left and
// right step its value (and the focus stays), up and down move on; the mouse sets it where it
// presses and drags. Every change is reported once, a shown value not at all.
TEST_F(FocusTest, AFocusedSliderTakesLeftAndRightAndTheMouseSetsItWhereItPresses) {
    SceneObject& middle = at("B11")->gameObject();  // 200 px wide at x 700..900, y 800 - 300
    auto* recorder = middle.AddComponent<ValueRecorder>();
    auto* slider = middle.AddComponent<Slider>();
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    slider->step = 5;
    slider->onValueChanged = {ButtonCall{&middle, "ValueRecorder", "set"}};
    slider->setValueWithoutNotify(50);
    EXPECT_TRUE(recorder->values.empty());

    showFocus();
    ASSERT_EQ(focusedName(), "B11");
    tap("right");
    tapPad("dpright");
    tap("left");
    tap("right");
    EXPECT_EQ(focusedName(), "B11");
    EXPECT_EQ(recorder->values, (std::vector<int>{55, 60, 55, 60}));
    for (int i = 0; i < 12; ++i)
        tap("right");
    EXPECT_EQ(slider->value, 100.0f) << "held at the top";
    EXPECT_EQ(recorder->values.back(), 100);
    const std::size_t reports = recorder->values.size();
    tap("right");
    EXPECT_EQ(recorder->values.size(), reports) << "no change, no report";
    tap("up");
    EXPECT_EQ(focusedName(), "B01");
    EXPECT_EQ(slider->value, 100.0f);

    const float y = 1080 - 500;  // window pixels, top down
    input.push({Type::MouseMove, "", 0, 750, y});
    input.push({Type::MouseDown, "", 0, 750, y});
    frame();
    EXPECT_EQ(slider->value, 25.0f);
    input.push({Type::MouseMove, "", 0, 1000, y});  // past the right end while held
    frame();
    frame();
    input.push({Type::MouseUp, "", 0, 1000, y});
    frame();
    EXPECT_EQ(slider->value, 100.0f);
    EXPECT_EQ(recorder->values.back(), 100);
}

TEST_F(FocusTest, AHeldDirectionRepeatsAfterADelayInRealTime) {
    showFocus();
    focusOn("B10");
    input.push({Type::KeyDown, "right"});
    frame();
    EXPECT_EQ(focusedName(), "B11");
    for (int i = 0; i < 7; ++i)
        frame();  // 0.35 s held
    EXPECT_EQ(focusedName(), "B11");
    frame();
    frame();  // 0.45 s
    EXPECT_EQ(focusedName(), "B12");
    for (int i = 0; i < 4; ++i)
        frame();  // 0.65 s: one more repeat
    EXPECT_EQ(focusedName(), "Far");
    input.push({Type::KeyUp, "right"});
    frame();
    tap("left");
    EXPECT_EQ(focusedName(), "B02");
}

TEST_F(FocusTest, TabAndShiftTabCycleInReadingOrder) {
    showFocus();
    focusOn("B00");
    const std::vector<std::string> order = {"B01",  "B02", "Far", "B10", "B11", "B12",
                                            "Side", "B20", "B21", "B22", "B00"};
    for (const std::string& want : order) {
        tap("tab");
        EXPECT_EQ(focusedName(), want);
    }
    input.push({Type::KeyDown, "right shift"});
    tap("tab");
    EXPECT_EQ(focusedName(), "B22");
    tap("tab");
    EXPECT_EQ(focusedName(), "B21");
}

TEST_F(FocusTest, ReturnSpaceAndPadAPressTheFocusedButtonAsAPointerWould) {
    showFocus();
    Button* b = at("B11");
    Listener& l = listener(b);
    tap("return");
    EXPECT_EQ(l.pauses, 1);
    EXPECT_EQ(l.events, (std::vector<std::string>{"down-50", "up-50", "click-50"}));
    tap("space");
    tapPad("a");
    EXPECT_EQ(l.pauses, 3);
    EXPECT_EQ(listener(at("B12")).pauses, 0);

    // Held: pressed until let go, and the click comes on the release.
    input.push({Type::KeyDown, "return"});
    frame();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(drawnColor(b), b->pressedColor);
    EXPECT_EQ(l.pauses, 3);
    input.push({Type::KeyUp, "return"});
    frame();
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(l.pauses, 4);

    // The focus moved off while held: let go without a click, as a pointer sliding off.
    input.push({Type::KeyDown, "space"});
    frame();
    tap("right");
    input.push({Type::KeyUp, "space"});
    frame();
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(l.pauses, 4);
    EXPECT_EQ(listener(at("B12")).pauses, 0);
}

TEST_F(FocusTest, APopupTakesTheFocusHoldsItAloneAndHandsItBackWhenItCloses) {
    showFocus();
    focusOn("B12");
    popup->SetActive(true);
    frame();
    EXPECT_EQ(focusedName(), "P2");
    // Modal: the page's buttons cannot be reached or pressed from the popup.
    tap("left");
    EXPECT_EQ(focusedName(), "P1");
    for (const char* key : {"left", "down", "up"}) {
        tap(key);
        EXPECT_EQ(focusedName(), "P1") << key;
    }
    tap("tab");
    EXPECT_EQ(focusedName(), "P2");
    tap("tab");
    EXPECT_EQ(focusedName(), "P1");
    ui.focus().select(*at("B11"));  // not in the front scope: refused
    frame();
    EXPECT_EQ(focusedName(), "P1");
    tap("return");
    EXPECT_EQ(listener(at("P1")).pauses, 1);
    EXPECT_EQ(listener(at("B11")).pauses, 0);

    popup->SetActive(false);
    frame();
    EXPECT_EQ(focusedName(), "B12");

    // The opener cannot take the focus any more when the popup closes: the page's main button.
    popup->SetActive(true);
    frame();
    at("B12")->interactable = false;
    popup->SetActive(false);
    frame();
    EXPECT_EQ(focusedName(), "B11");

    // A popup without a main button starts on its first button in reading order.
    popupScope->firstSelected = nullptr;
    popup->SetActive(true);
    frame();
    EXPECT_EQ(focusedName(), "P1");
}

TEST_F(FocusTest, APageThatTakesThePlaceOfAnotherStartsOnItsMainButton) {
    showFocus();
    focusOn("B12");
    auto swap = [&](SceneObject* from, SceneObject* to) {
        from->SetActive(false);
        to->SetActive(true);
        frame();
    };
    swap(page, other);
    EXPECT_EQ(focusedName(), "O1");
    tap("right");
    EXPECT_EQ(focusedName(), "O2");
    // Back and forth: each page opens on its main button, not on what the other page last had.
    swap(other, page);
    EXPECT_EQ(focusedName(), "B11");
    swap(page, other);
    EXPECT_EQ(focusedName(), "O1");
}

TEST_F(FocusTest, AFocusedButtonThatGoesOffOrStopsTakingPressesHandsTheFocusToTheNearest) {
    showFocus();
    at("B11")->gameObject().SetActive(false);
    frame();
    EXPECT_EQ(focusedName(), "Side");
    at("Side")->interactable = false;
    frame();
    EXPECT_EQ(focusedName(), "B21");
    at("B21")->setEnabled(false);
    frame();
    EXPECT_EQ(focusedName(), "B20");  // as near as B22, and first in drawing order
}

TEST_F(FocusTest, TheMouseHidesTheFocusAndTheNextKeyOnlyShowsItAgain) {
    showFocus();
    Button* b = at("B11");
    EXPECT_EQ(frameSides(), 4);
    EXPECT_EQ(drawnColor(b), b->hoverColor);  // the focus brightens too

    mouseTo(Vec2(1200, 200));  // over B22
    EXPECT_FALSE(ui.focus().shown());
    EXPECT_EQ(frameSides(), 0);
    EXPECT_EQ(drawnColor(b), b->normalColor);
    EXPECT_EQ(drawnColor(at("B22")), at("B22")->hoverColor);  // the hover look
    tap("return");                                            // only shows the focus: presses nothing
    EXPECT_TRUE(ui.focus().shown());
    EXPECT_EQ(listener(b).pauses, 0);
    EXPECT_EQ(listener(at("B22")).pauses, 0);
    EXPECT_EQ(drawnColor(at("B22")), at("B22")->normalColor);  // no hover look while keys drive
    tap("return");
    EXPECT_EQ(listener(b).pauses, 1);

    mouseTo(Vec2(100, 100));
    tapPad("dpdown");  // shows, does not move
    EXPECT_EQ(focusedName(), "B11");
    EXPECT_EQ(frameSides(), 4);
    tapPad("dpdown");
    EXPECT_EQ(focusedName(), "B21");
}

TEST_F(FocusTest, EscapeBAndStartAreLeftToTheGame) {
    showFocus();
    popup->SetActive(true);
    frame();
    tap("escape");
    EXPECT_EQ(focusedName(), "P2");
    for (const char* padButton : {"b", "start", "back"}) {
        tapPad(padButton);
        EXPECT_EQ(focusedName(), "P2") << padButton;
    }
    EXPECT_TRUE(popup->activeSelf());
    for (const char* name : {"P1", "P2", "B11"})
        EXPECT_EQ(listener(at(name)).pauses, 0) << name;
    EXPECT_TRUE(listener(at("P2")).events.empty());
}

TEST_F(FocusTest, WithNoScopeOnThereIsNoFocusAndKeysPressNothing) {
    showFocus();
    page->SetActive(false);
    Button* hud = button("Fire", Vec2(1700, 200), canvas);
    frame();
    EXPECT_EQ(ui.focus().focused(), nullptr);
    EXPECT_EQ(Focus::current(), nullptr);
    for (const char* key : {"up", "right", "tab", "space", "return"})
        tap(key);
    tapPad("a");
    EXPECT_EQ(listener(hud).pauses, 0);
    EXPECT_TRUE(listener(hud).events.empty());
    EXPECT_EQ(frameSides(), 0);
}

TEST(FocusScrollTest, TheFocusedTileIsScrolledIntoTheStripsWindow) {
    registerRenderTypes();
    registerUiTypes();
    Runtime runtime;
    InputSystem& input = runtime.addSubsystem<InputSystem>();
    runtime.addSubsystem<UiSystem>();
    SceneObject* canvas = runtime.createObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* page = runtime.createObject("Levels", canvas);
    auto* scope = page->AddComponent<FocusScope>();
    // A 1000-unit window at x 200..1200 over ten 200-unit tiles, 250 apart.
    SceneObject* window = runtime.createObject("View", page);
    window->transform().setPosition(Vec3(700, 600, 0));
    window->AddComponent<Image>()->size = Vec2(1000, 300);
    auto* strip = window->AddComponent<ScrollRect>();
    SceneObject* content = runtime.createObject("Content", window);
    strip->content = content;
    std::vector<Button*> tiles;
    for (int i = 0; i < 10; ++i) {
        SceneObject* tile = runtime.createObject("Level" + std::to_string(i + 1), content);
        tile->transform().setPosition(Vec3(325 + 250 * i, 600, 0));
        tile->AddComponent<Image>()->size = Vec2(200, 200);
        tiles.push_back(tile->AddComponent<Button>());
    }
    scope->firstSelected = tiles[0];
    runtime.frame(0.05f);
    input.push({InputEvent::Type::KeyDown, "right"});  // shows the focus
    runtime.frame(0.05f);
    input.push({InputEvent::Type::KeyUp, "right"});
    for (int i = 1; i < 10; ++i) {
        input.push({InputEvent::Type::KeyDown, "right"});
        input.push({InputEvent::Type::KeyUp, "right"});
        runtime.frame(0.05f);
        ASSERT_EQ(Focus::current(), tiles[static_cast<std::size_t>(i)]);
        const UiRect r = tiles[static_cast<std::size_t>(i)]->GetComponent<Image>()->placement().rect();
        EXPECT_GE(r.x, 200.0f - 0.01f) << i;
        EXPECT_LE(r.x + r.width, 1200.0f + 0.01f) << i;
    }
    EXPECT_FLOAT_EQ(strip->horizontalNormalizedPosition(), 1.0f);
    for (int i = 0; i < 9; ++i) {
        input.push({InputEvent::Type::KeyDown, "left"});
        input.push({InputEvent::Type::KeyUp, "left"});
        runtime.frame(0.05f);
    }
    EXPECT_EQ(Focus::current(), tiles[0]);
    EXPECT_FLOAT_EQ(strip->horizontalNormalizedPosition(), 0.0f);
    EXPECT_GE(tiles[0]->GetComponent<Image>()->placement().rect().x, 200.0f - 0.01f);
}

}  // namespace
