// Every screen of the shipped content fits the window at the aspect ratios players have: each
// element lies inside the canvas (the part of it a scroll strip lets through), no two buttons,
// scroll strips or scrollbars overlap, and each button is the element a pointer hits at its centre. Checked
// from the layout, headless: a screen is each FocusScope (a page or a popup, alone over its canvas) and the
// rest of a canvas together (the level HUD and its controls).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/DemoTypes.h"
#include "game/GameTypes.h"
#include "game/screens/crashPage.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayService.h"
#include "platform/notify/NotificationService.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTypes.h"

namespace game::test {
namespace {

struct WindowShape {
    const char* name;
    int width, height;  // px
};

constexpr WindowShape kShapes[] = {
    {"4:3", 1024, 768},   {"16:10", 1920, 1200}, {"16:9", 1280, 720},
    {"21:9", 2560, 1080}, {"32:9", 3840, 1080},
};

constexpr float kSlack = 0.5f;  // canvas units

std::string pathOf(const sc::SceneObject& object) {
    std::string path = object.name();
    for (const sc::SceneObject* o = object.parent(); o; o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

bool isBelow(const sc::SceneObject& object, const sc::SceneObject& ancestor) {
    for (const sc::SceneObject* o = &object; o; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// The part of the entry that can show: inside the strip it scrolls in, if any. False when none.
bool visibleRect(const sc::UiEntry& entry, sc::UiRect& out) {
    out = entry.placement.rect();
    if (!entry.clip) return true;
    const sc::UiRect c = entry.clip->rect();
    const float left = std::max(out.x, c.x), right = std::min(out.x + out.width, c.x + c.width);
    const float bottom = std::max(out.y, c.y), top = std::min(out.y + out.height, c.y + c.height);
    if (right <= left || top <= bottom) return false;
    out = {left, bottom, right - left, top - bottom};
    return true;
}

bool overlap(const sc::UiRect& a, const sc::UiRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

struct Screen {
    sc::SceneObject* canvas;
    std::vector<sc::SceneObject*> roots;  // shown together; everything else on the canvas is off
    std::string name;

    bool holds(const sc::SceneObject& object) const {
        return std::any_of(roots.begin(), roots.end(),
                           [&](const sc::SceneObject* r) { return isBelow(object, *r); });
    }
};

class ScreenLayoutTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        sc::registerRenderTypes();
        sc::registerUiTypes();
        registerGameTypes();
        sc::demo::registerDemoTypes();
        sc::Registry::resetClassState();
        sc::Prefs::reset();
        sc::AdService::reset();
        sc::NotificationService::reset();
        runtime = std::make_unique<sc::Runtime>(sc::RuntimeOptions{SC_CONTENT_DIR});
        runtime->addSubsystem<sc::AudioSubsystem>();
        display = &runtime->addSubsystem<sc::DisplayService>();
        runtime->loadSceneNow(GetParam());
    }
    void TearDown() override {
        runtime.reset();
        sc::AdService::reset();
        sc::NotificationService::reset();
        sc::Registry::resetClassState();
        sc::Prefs::reset();
    }

    std::vector<Screen> screens() const {
        std::vector<sc::Canvas*> canvases;
        runtime->FindObjectsOfType(canvases, true);
        std::vector<Screen> out;
        for (sc::Canvas* canvas : canvases) {
            sc::SceneObject& root = canvas->gameObject();
            std::vector<sc::FocusScope*> scopes;
            root.GetComponentsInChildren(scopes, true);
            Screen base{&root, {}, pathOf(root)};
            for (std::size_t i = 0; i < root.childCount(); ++i) {
                sc::SceneObject& child = root.childAt(i);
                if (!child.GetComponent<sc::FocusScope>()) base.roots.push_back(&child);
            }
            if (!base.roots.empty()) out.push_back(base);
            for (sc::FocusScope* scope : scopes)
                out.push_back({&root, {&scope->gameObject()}, pathOf(scope->gameObject())});
        }
        return out;
    }

    // Shows only `screen` on its canvas: its roots and their parents up to the canvas, the other
    // screens (popups within it included) off. With `everything`, every element below is on too.
    void show(const Screen& screen, bool everything) const {
        screen.canvas->SetActive(true);
        for (std::size_t i = 0; i < screen.canvas->childCount(); ++i)
            screen.canvas->childAt(i).SetActive(false);
        for (sc::SceneObject* root : screen.roots) {
            for (sc::SceneObject* o = root; o && o != screen.canvas; o = o->parent())
                o->SetActive(true);
            setBelow(*root, everything, *root);
        }
    }
    static void setBelow(sc::SceneObject& object, bool everything, const sc::SceneObject& root) {
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            sc::SceneObject& child = object.childAt(i);
            if (child.GetComponent<sc::FocusScope>()) {
                child.SetActive(false);
                continue;
            }
            if (everything) child.SetActive(true);
            setBelow(child, everything, root);
        }
    }

    const sc::UiLayout& layoutAt(const WindowShape& shape) {
        display->setScreenSize(shape.width, shape.height);
        layout.build(*runtime);
        return layout;
    }

    std::unique_ptr<sc::Runtime> runtime;
    sc::DisplayService* display = nullptr;
    sc::UiLayout layout;
};

TEST_P(ScreenLayoutTest, EveryElementOfEveryScreenIsInsideTheWindow) {
    const std::vector<Screen> all = screens();
    ASSERT_FALSE(all.empty());
    for (const Screen& screen : all) {
        show(screen, true);
        for (const WindowShape& shape : kShapes) {
            const sc::Vec2 canvas = sc::Canvas::size();
            int seen = 0;
            for (const sc::UiEntry& entry : layoutAt(shape).entries()) {
                if (!screen.holds(entry.graphic->gameObject())) continue;
                sc::UiRect r;
                if (!visibleRect(entry, r)) continue;
                ++seen;
                const sc::Vec2 size = sc::Canvas::size();
                EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= size.x + kSlack &&
                            r.y + r.height <= size.y + kSlack)
                    << pathOf(entry.graphic->gameObject()) << " at " << shape.name << ": [" << r.x << ", "
                    << r.y << ", " << r.width << " x " << r.height << "] on a " << size.x << " x " << size.y
                    << " canvas";
            }
            EXPECT_GT(seen, 0) << screen.name << " at " << shape.name << " on " << canvas.x;
        }
    }
}

// Off in the content, switched on by the game while its screen shows.
constexpr const char* kShownByTheGame[] = {"Canvas/Garage/Power1", "Canvas/Garage/Lock",
                                           "Canvas/Garage/CarPrice"};

TEST_P(ScreenLayoutTest, ButtonsOfAScreenDoNotOverlapAndEachIsHitAtItsCentre) {
    for (const Screen& screen : screens()) {
        show(screen, false);
        for (const char* path : kShownByTheGame) {
            sc::SceneObject* o = runtime->Find(path);
            if (o && screen.holds(*o)) o->SetActive(true);
        }
        for (const WindowShape& shape : kShapes) {
            const sc::UiLayout& built = layoutAt(shape);
            std::vector<std::pair<const sc::UiEntry*, sc::UiRect>> buttons;
            for (const sc::UiEntry& entry : built.entries()) {
                if (!entry.button || !screen.holds(entry.button->gameObject())) continue;
                if (&entry.button->gameObject() != &entry.graphic->gameObject()) continue;  // a caption
                sc::UiRect r;
                if (visibleRect(entry, r) && entry.graphic->raycastTarget) buttons.emplace_back(&entry, r);
            }
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                const sc::SceneObject& object = buttons[i].first->button->gameObject();
                for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                    EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                        << pathOf(object) << " and " << pathOf(buttons[j].first->button->gameObject())
                        << " at " << shape.name;
                }
                const sc::UiRect& r = buttons[i].second;
                const sc::UiEntry* hit = built.hit({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
                ASSERT_NE(hit, nullptr) << pathOf(object) << " at " << shape.name;
                EXPECT_TRUE(isBelow(hit->graphic->gameObject(), object))
                    << pathOf(hit->graphic->gameObject()) << " covers " << pathOf(object) << " at "
                    << shape.name;
            }
        }
    }
}

// Everything a pointer acts on: buttons, scroll strips (dragged anywhere over their window) and
// scrollbars. No two may share any part of the window, except a strip and what scrolls in it.
TEST_P(ScreenLayoutTest, InteractableElementsOfAScreenDoNotOverlap) {
    for (const Screen& screen : screens()) {
        show(screen, false);
        for (const char* path : kShownByTheGame) {
            sc::SceneObject* o = runtime->Find(path);
            if (o && screen.holds(*o)) o->SetActive(true);
        }
        for (const WindowShape& shape : kShapes) {
            struct Active {
                const sc::SceneObject* object;
                sc::UiRect rect;
                bool strip;
            };
            std::vector<Active> found;
            for (const sc::UiEntry& entry : layoutAt(shape).entries()) {
                const sc::SceneObject& object = entry.graphic->gameObject();
                if (!screen.holds(object) || !entry.graphic->raycastTarget) continue;
                const bool strip = object.GetComponent<sc::ScrollRect>() != nullptr;
                const bool button = entry.button && &entry.button->gameObject() == &object;
                if (!strip && !button && !object.GetComponent<sc::Scrollbar>()) continue;
                sc::UiRect r;
                if (visibleRect(entry, r)) found.push_back({&object, r, strip});
            }
            for (std::size_t i = 0; i < found.size(); ++i) {
                for (std::size_t j = i + 1; j < found.size(); ++j) {
                    const Active& a = found[i];
                    const Active& b = found[j];
                    if ((a.strip && isBelow(*b.object, *a.object)) ||
                        (b.strip && isBelow(*a.object, *b.object)))
                        continue;
                    EXPECT_FALSE(overlap(a.rect, b.rect))
                        << pathOf(*a.object) << " and " << pathOf(*b.object) << " at " << shape.name;
                }
            }
        }
    }
}

// The level cameras keep the truck's wheels at about a quarter of the window's height, and what
// it shoots at stands on the track beside it: the drive, tilt and fire buttons stay below that.
class LevelControlsLayoutTest : public ScreenLayoutTest {};

TEST_P(LevelControlsLayoutTest, TheTouchControlsKeepToTheBottomRowBelowThePlayArea) {
    sc::SceneObject* controls = runtime->Find("Canvas/Buttons");
    ASSERT_NE(controls, nullptr);
    for (const Screen& screen : screens()) {
        if (!screen.holds(*controls)) continue;
        show(screen, true);
        for (const WindowShape& shape : kShapes) {
            int seen = 0;
            for (const sc::UiEntry& entry : layoutAt(shape).entries()) {
                if (!entry.button || !isBelow(entry.graphic->gameObject(), *controls)) continue;
                ++seen;
                const sc::UiRect r = entry.placement.rect();
                EXPECT_LE(r.y + r.height, sc::Canvas::size().y * 0.25f)
                    << pathOf(entry.graphic->gameObject()) << " reaches into the play area at " << shape.name;
            }
            EXPECT_GE(seen, 5) << shape.name;
        }
    }
}

// Popups whose buttons all sit on their panel (today's pause and crash screens had theirs hang
// below it).
struct PanelCase {
    const char* scene;
    const char* screen;
    const char* panel;
};
constexpr PanelCase kPanels[] = {
    {"Theme1", "Canvas/Pause", "Canvas/Pause/PopUp"},
    {"Theme1", "Canvas/Crash", "Canvas/Crash/PopUp"},
    {"Theme2", "Canvas/Pause", "Canvas/Pause/PopUp"},
    {"Theme2", "Canvas/Crash", "Canvas/Crash/PopUp"},
    {"Menu_New", "Canvas/Quit", "Canvas/Quit/Panel"},
    {"Menu_New", "Canvas/Garage/ExtraCoins", "Canvas/Garage/ExtraCoins/Panel"},
    {"Boot", "AdManager/Popups/Welcome", "AdManager/Popups/Welcome/Panel"},
    {"Boot", "AdManager/Popups/WelcomeBack", "AdManager/Popups/WelcomeBack/Panel"},
    {"Boot", "AdManager/Popups/RatePopup", "AdManager/Popups/RatePopup/Panel"},
};

TEST_P(ScreenLayoutTest, APopupsButtonsSitOnItsPanel) {
    for (const PanelCase& c : kPanels) {
        if (std::string(c.scene) != GetParam()) continue;
        sc::SceneObject* root = runtime->Find(c.screen);
        ASSERT_NE(root, nullptr) << c.screen;
        sc::SceneObject* canvas = root;
        while (canvas && !canvas->GetComponent<sc::Canvas>())
            canvas = canvas->parent();
        ASSERT_NE(canvas, nullptr) << c.screen;
        show({canvas, {root}, c.screen}, true);
        const sc::UiRect panel = runtime->Find(c.panel)->GetComponent<sc::Graphic>()->placement().rect();
        for (const sc::UiEntry& entry : layoutAt(kShapes[2]).entries()) {
            if (!entry.button || &entry.button->gameObject() != &entry.graphic->gameObject()) continue;
            if (!isBelow(entry.button->gameObject(), *root)) continue;
            sc::UiRect r = entry.placement.rect();
            // A close button may straddle the panel's corner; its centre is on the panel.
            if (entry.button->gameObject().name() == "Close")
                r = {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0, 0};
            EXPECT_TRUE(r.x >= panel.x && r.y >= panel.y && r.x + r.width <= panel.x + panel.width &&
                        r.y + r.height <= panel.y + panel.height)
                << pathOf(entry.button->gameObject()) << " off " << c.panel;
        }
    }
}

// The crash screen moves its panel where it opens it (the game's own spot for it): its buttons must
// sit on the panel there, not only where the scene file puts it.
TEST_P(LevelControlsLayoutTest, TheCrashScreensButtonsSitOnItsPanelOnceItHasOpened) {
    crashPage* crash = crashPage::Instance();
    ASSERT_NE(crash, nullptr);
    crash->Open();
    for (int i = 0; i < 70; ++i)  // 2 s: the entrance moves are over
        runtime->frame(1.0f / 35.0f);
    const sc::UiRect panel =
        runtime->Find("Canvas/Crash/PopUp")->GetComponent<sc::Graphic>()->placement().rect();
    for (const char* path : {"Canvas/Crash/WatchResume", "Canvas/Crash/Close"}) {
        sc::UiRect r = runtime->Find(path)->GetComponent<sc::Graphic>()->placement().rect();
        // A close button may straddle the panel's corner; its centre is on the panel.
        if (std::string(path).ends_with("Close")) r = {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0, 0};
        EXPECT_TRUE(r.x >= panel.x && r.y >= panel.y && r.x + r.width <= panel.x + panel.width &&
                    r.y + r.height <= panel.y + panel.height)
            << path << " [" << r.x << ", " << r.y << ", " << r.width << " x " << r.height
            << "] off the panel [" << panel.x << ", " << panel.y << ", " << panel.width << " x "
            << panel.height << "]";
    }
}

INSTANTIATE_TEST_SUITE_P(LevelScenes, LevelControlsLayoutTest, ::testing::Values("Theme1", "Theme2"),
                         [](const auto& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(ShippedScenes, ScreenLayoutTest,
                         ::testing::Values("Boot", "Loader", "Menu_New", "Theme1", "Theme2", "Demo"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game::test
