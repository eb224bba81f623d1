// Headless runs skip the draw lists: the game must come out the same as when every frame is
// collected for drawing, and tests that ask for the lists still get them.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "app/PlatformModules.h"
#include "platform/core/Dump.h"
#include "platform/render/RenderSystem.h"

namespace sc::app {
namespace {

struct Played {
    std::string world;
    std::size_t meshesDrawn = 0;
    std::size_t uiDrawn = 0;
};

Played playLevelTen(bool collect) {
    registerPlatformTypes();
    LaunchOptions o;
    o.headless = true;
    o.contentDir = SC_CONTENT_DIR;
    o.scene = "Theme2";
    o.level = 10;
    o.truck = 0;
    o.autoplay = true;
    o.logLevel = LogLevel::Off;
    RenderSystem* render = nullptr;
    GameSession session(o, [&](Runtime& runtime) {
        addHeadlessModules(runtime);
        render = runtime.subsystem<RenderSystem>();
        if (collect) render->setCollectsEveryFrame(true);
    });
    Runtime& runtime = session.runtime();
    // 30 s: past the first turrets, the wrecks and the score panel.
    for (int i = 0; i < 1050 && !runtime.quitRequested(); ++i) {
        session.beforeFrame();
        runtime.frame(1.0f / 35.0f);
    }
    return {dumpWorld(runtime), render->lastFrame().meshes.size(), render->lastFrame().ui.size()};
}

TEST(HeadlessDrawingTest, SkippingTheDrawListsLeavesTheSameGame) {
    const Played drawn = playLevelTen(true);
    const Played headless = playLevelTen(false);
    EXPECT_GT(drawn.meshesDrawn, 10u);
    EXPECT_GT(drawn.uiDrawn, 0u);
    EXPECT_EQ(headless.meshesDrawn, 0u) << "a headless frame was collected";
    ASSERT_GT(drawn.world.size(), 1000u);
    EXPECT_TRUE(drawn.world == headless.world) << "the worlds differ";
}

}  // namespace
}  // namespace sc::app
