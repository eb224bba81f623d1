// The shipped boot, loader and menu scenes load, and a first launch plays through them to the
// garage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/GameTypes.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/StoreManager.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayService.h"
#include "platform/notify/NotificationService.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace game::test {
namespace {

// Runs on the real content directory, unlike MenuFixture, which writes small scenes of its own. A
// renamed object or a lost reference in the content therefore fails here.
class MenuContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Types are registered before any scene is loaded, because scenes name their components by
        // type.
        sc::registerRenderTypes();
        sc::registerUiTypes();
        registerGameTypes();
        // Class state, Prefs, ads and notifications are static and outlive a Runtime, so whatever
        // an earlier test in the same process left is cleared first.
        sc::Registry::resetClassState();
        sc::Prefs::reset();
        sc::AdService::reset();
        sc::NotificationService::reset();
        runtime = std::make_unique<sc::Runtime>(sc::RuntimeOptions{SC_CONTENT_DIR});
        runtime->addSubsystem<sc::AudioSubsystem>();
        runtime->addSubsystem<sc::DisplayService>();
    }
    void TearDown() override {
        // The runtime goes first, so anything its objects write to the static services while being
        // destroyed is cleared by the resets that follow.
        runtime.reset();
        sc::AdService::reset();
        sc::NotificationService::reset();
        sc::Registry::resetClassState();
        sc::Prefs::reset();
    }
    void runFor(float seconds) {
        // Steps at 35 frames per second and drops the fraction: 3.2 seconds are 112 frames, 1.5
        // seconds are 52 and not 52.5.
        for (int i = 0; i < static_cast<int>(seconds * 35.0f); ++i)
            runtime->frame(1.0f / 35.0f);
    }
    sc::SceneObject& at(const std::string& path) const {
        sc::SceneObject* o = runtime->Find(path);
        // A missing path throws, so the test stops with the path in its message rather than on a
        // null pointer.
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    void click(const std::string& path) const {
        // On failure this returns from click alone and the test carries on. Unlike the click of
        // MenuFixture, it does not look at interactable.
        ASSERT_TRUE(at(path).activeInHierarchy()) << path;
        for (const sc::ButtonCall& c : at(path).GetComponent<sc::Button>()->onClick)
            c.invoke(path);
    }

    std::unique_ptr<sc::Runtime> runtime;
};

TEST_F(MenuContentTest, EveryMenuSceneLoads) {
    for (const char* scene : {"Boot", "Loader", "Menu_New"})
        EXPECT_NO_THROW(runtime->content().checkScene(scene)) << scene;
    const auto& order = runtime->project().buildScenes();
    // Fatal, because the lines below index into the list.
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], "Boot");
    EXPECT_EQ(order[1], "Loader");
    EXPECT_EQ(order[2], "Menu_New");
}

TEST_F(MenuContentTest, FirstLaunchFromTheSplashToTheGarage) {
    runtime->loadSceneNow("Boot");
    // Long enough for the splash to give way to the welcome popup.
    runFor(3.2f);
    // Fatal, since the Claim button pressed next lies inside this popup.
    ASSERT_TRUE(at("AdManager/Popups/Welcome").activeSelf());
    EXPECT_EQ(sc::NotificationService::pending().size(), 3u);
    click("AdManager/Popups/Welcome/Claim");
    runFor(1.2f);
    ASSERT_EQ(runtime->activeSceneName(), "Menu_New");
    // Prefs were empty at the start, so the whole 1000 was earned on the way here, in a run whose
    // one click was Claim.
    EXPECT_EQ(StoreManager::GetCoins(), 1000);
    EXPECT_NE(runtime->Find("FrameRate"), nullptr);

    runFor(2.0f);
    click("Canvas/MenuPage/Play");
    EXPECT_TRUE(at("Canvas/LevelSelection").activeSelf());
    // With no stored counter only the first level is open, so level 1 shows its unlocked face and
    // level 2 its locked one.
    EXPECT_TRUE(at("Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level1/Unlocked").activeSelf());
    EXPECT_TRUE(at("Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level2/Locked").activeSelf());
    runFor(1.0f);
    click("Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level1/Unlocked");
    EXPECT_EQ(gamePlayHandler::selectedLevelIndex, 1);
    runFor(2.0f);
    EXPECT_TRUE(at("Canvas/Garage").activeSelf());
    // The garage opens on truck 0 and shows the power panel with the same number.
    EXPECT_TRUE(at("CarSetup/Truck0").activeSelf());
    EXPECT_TRUE(at("Canvas/Garage/Power0").activeSelf());
    EXPECT_TRUE(at("Canvas/Garage/ExtraCoins").activeSelf());
    EXPECT_TRUE(at("GarageParticles").activeSelf());
}

// The strip opens on the newest unlocked level, the whole tile inside the strip's window.
TEST_F(MenuContentTest, TheLevelStripOpensWithTheNewestUnlockedLevelInView) {
    // Both ends of the strip, their neighbours and the middle, as the ends are where a scroll
    // position is most likely to go wrong.
    for (const int unlocked : {1, 2, 5, 9, 10}) {
        SCOPED_TRACE(unlocked);
        // The framework calls these two once per test, so the loop calls them itself to give each
        // case a new runtime and empty Prefs. TearDown comes first because SetUp has already run,
        // and the last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // Must stand after SetUp, which clears Prefs, and before the boot scene loads.
        sc::Prefs::SetInt(StoreManager::LevelsUnlock, unlocked);
        runtime->loadSceneNow("Boot");
        runFor(3.2f);
        // The popup is claimed only if it shows, so the walk to the menu works with and without
        // it.
        if (at("AdManager/Popups/Welcome").activeSelf()) click("AdManager/Popups/Welcome/Claim");
        runFor(3.2f);
        ASSERT_EQ(runtime->activeSceneName(), "Menu_New");
        click("Canvas/MenuPage/Play");
        runFor(1.5f);  // the strip's slide in
        const std::string strip = "Canvas/LevelSelection/ViewAnchor/LevelsView";
        const sc::UiRect view = at(strip).GetComponent<sc::Graphic>()->placement().rect();
        const sc::UiRect tile = at(strip + "/Levels/Level" + std::to_string(unlocked) + "/Frame")
                                    .GetComponent<sc::Graphic>()
                                    ->placement()
                                    .rect();
        // Both side edges are checked, so a tile cut off at either side fails; the vertical
        // position is not tested.
        EXPECT_GE(tile.x, view.x);
        EXPECT_LE(tile.x + tile.width, view.x + view.width);
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The lowest point of the tyres below `model` (world y) and how many meshes it shows.
struct ModelLook {
    // Starts far above any real height so that the first tyre replaces it. A model without tyres
    // keeps this value and fails the height check.
    float tyreBottom = 1e9f;
    float tyreRadius = 0.0f;
    std::size_t meshes = 0;
};
// Measures a model as it stands in the world. A tyre with radius 0.5, scale 2 and its centre at y
// = 1 has a world radius of 1 and a bottom at 0.
ModelLook lookOf(const sc::SceneObject& model) {
    ModelLook look;
    std::vector<sc::MeshRenderer*> meshes;
    model.GetComponentsInChildren(meshes);
    look.meshes = meshes.size();
    for (const sc::MeshRenderer* m : meshes) {
        if (m->gameObject().name() != "Tyre") continue;
        const float radius = m->shape.radius * m->gameObject().transform().lossyScale().y;
        look.tyreRadius = radius;
        // The bottom is the lowest over all tyres, while the radius kept is that of the last tyre
        // met.
        look.tyreBottom = std::min(look.tyreBottom, m->gameObject().transform().position().y - radius);
    }
    return look;
}

// What a level truck shows: its meshes less the fire and aim point markers it hides at once.
ModelLook levelTruck(sc::Runtime& runtime, const std::string& name) {
    sc::SceneObject* holder = runtime.createObject("Holder");
    // The holder is switched off before the truck is created under it, so the truck is not active
    // in the scene at any time and is there only to be measured.
    holder->SetActive(false);
    sc::SceneObject* truck =
        runtime.Instantiate(sc::TemplateRef{runtime.content().loadTemplate(name)}, holder);
    std::vector<sc::MeshRenderer*> meshes;
    // The truck sits under an inactive holder, so the search has to include inactive objects.
    truck->GetComponentsInChildren(meshes, true);
    ModelLook look;
    for (const sc::MeshRenderer* m : meshes) {
        bool marker = false;
        // Climbs from the mesh to just below the truck's root, so a mesh nested at any depth under
        // a marker is left out too. The prefix test covers numbered names such as FirePoint1.
        for (const sc::SceneObject* o = &m->gameObject(); o && o != truck; o = o->parent())
            marker = marker || o->name() == "AimPoints" || o->name().starts_with("FirePoint");
        if (marker) continue;
        ++look.meshes;
        // Taken without scale, unlike in lookOf: the display's world radius must equal the tyre's
        // own radius. tyreBottom stays at its start value, and the callers do not read it for
        // level trucks.
        if (m->gameObject().name() == "Tyre") look.tyreRadius = m->shape.radius;
    }
    // Removes the truck along with its holder, so measured trucks do not pile up in the scene.
    runtime.Destroy(holder);
    return look;
}

TEST_F(MenuContentTest, TheMenuConvoyAndTheGarageShowTheLevelTrucksOnTheirWheels) {
    runtime->loadSceneNow("Menu_New");
    runFor(0.2f);
    // Has to come before the first levelTruck call, which puts real trucks into this runtime.
    EXPECT_EQ(runtime->FindObjectOfType<TruckController>(), nullptr) << "models only, no working truck";
    for (const auto& [path, truck] :
         {std::pair{"Convoy/Lead", "trucks/truck4"}, std::pair{"Convoy/Second", "trucks/truck1"}}) {
        SCOPED_TRACE(path);
        const ModelLook look = lookOf(at(path));
        const ModelLook level = levelTruck(*runtime, truck);
        // Equal counts show that the display model has neither lost a part nor kept the markers.
        EXPECT_EQ(look.meshes, level.meshes);
        EXPECT_NEAR(look.tyreRadius, level.tyreRadius, 1e-4f) << "the level's scale";
        EXPECT_NEAR(look.tyreBottom, 0.0f, 0.02f) << "stands on the road";
    }
    // The garage's display trucks, each as it is shown.
    const float table = at("CarSetup").transform().position().y + 0.25f;  // the turntable's top
    for (int i = 0; i < 5; ++i) {
        const std::string path = "CarSetup/Truck" + std::to_string(i);
        SCOPED_TRACE(path);
        // lookOf does not ask for inactive objects, so each truck is switched on to be measured
        // and off again afterwards.
        at(path).SetActive(true);
        const ModelLook look = lookOf(at(path));
        const ModelLook level = levelTruck(*runtime, "trucks/truck" + std::to_string(i));
        EXPECT_EQ(look.meshes, level.meshes);
        EXPECT_NEAR(look.tyreRadius, level.tyreRadius, 1e-4f) << "the level's scale";
        EXPECT_NEAR(look.tyreBottom, table, 0.02f) << "on the turntable";
        at(path).SetActive(false);
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// A locked tile shows a lock in its upper part, no words, leaving its lower part free.
TEST_F(MenuContentTest, LockedLevelTilesShowALock) {
    runtime->loadSceneNow("Menu_New");
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        const sc::SceneObject& tile = at("Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level" +
                                         std::to_string(level) + "/Locked");
        std::vector<sc::Image*> images;
        // The selection page has not been opened, and an open level hides its locked face, so
        // inactive objects must be searched too.
        tile.GetComponentsInChildren(images, true);
        const auto lock = std::find_if(images.begin(), images.end(),
                                       [](const sc::Image* i) { return i->texture == "lock"; });
        // Fatal, because the iterator is dereferenced on the next line.
        ASSERT_NE(lock, images.end());
        // A local y above zero puts the lock above the origin of its parent.
        EXPECT_GT((*lock)->gameObject().transform().localPosition().y, 0.0f);
        std::vector<sc::Text*> texts;
        tile.GetComponentsInChildren(texts, true);
        EXPECT_TRUE(texts.empty()) << "no THEME or LOCKED words";
    }
}

}  // namespace
}  // namespace game::test
