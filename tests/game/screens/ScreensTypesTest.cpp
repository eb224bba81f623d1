// Registering the screens alone, before any platform module, still gives their fields the enum
// and structure types the scene files write (each test runs in its own process under ctest).
#include <gtest/gtest.h>

#include "game/screens/ScaleObj.h"
#include "game/screens/ScreensTypes.h"
#include "game/screens/StackedPopup.h"
#include "platform/core/Runtime.h"
#include "tests/platform/core/ContentFixture.h"

namespace game::test {
namespace {

TEST(ScreensTypesTest, EffectsAndPopupGlueLoadWhenTheScreensRegisterFirst) {
    registerScreensTypes();
    sc::test::ContentFixture files;
    files.scene("Boot", R"({"objects": [
        {"name": "Pulse", "components": [{"type": "ScaleObj", "_easetype": "spring", "_looptype": "loop"}]},
        {"name": "Popup", "active": false, "components": [{"type": "StackedPopup", "onBack": [
            {"target": {"ref": "Popup"}, "component": "SceneObject", "op": "SetActive", "bool": false}]}]}]})");
    sc::Runtime runtime{sc::RuntimeOptions{files.dir()}};
    ASSERT_NO_THROW(runtime.loadSceneNow("Boot"));
    const ScaleObj* pulse = runtime.Find("Pulse")->GetComponent<ScaleObj>();
    EXPECT_EQ(pulse->_easetype, sc::EaseType::spring);
    EXPECT_EQ(pulse->_looptype, sc::LoopType::loop);
    EXPECT_EQ(runtime.Find("Popup")->GetComponent<StackedPopup>()->onBack.size(), 1u);
}

}  // namespace
}  // namespace game::test
