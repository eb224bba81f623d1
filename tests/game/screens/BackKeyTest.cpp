// The desktop back key on the menu pages, the popup stack it reads and its half-second lock.
#include "game/progress/StoreManager.h"
#include "game/screens/BackButton.h"
#include "game/screens/EscapeKey.h"
#include "platform/input/InputSystem.h"
#include "tests/game/screens/MenuFixture.h"

namespace game::test {
namespace {

// Presses back without any input event: back() calls goBack() on the EscapeKey found in the
// running scene. A scene holding one must therefore be up first, through startMenu() or boot().
class BackKeyTest : public MenuFixture {
  protected:
    void back() { runtime->FindObjectOfType<EscapeKey>()->goBack(); }
};

TEST_F(BackKeyTest, BackWalksThePagesClosingTheTopPopupFirstAndAsksBeforeQuitting) {
    startMenu();
    click("Canvas/MenuPage/Play");
    click(levelButton(1) + "/Unlocked");
    ASSERT_TRUE(active("Canvas/Garage/Coins"));
    EXPECT_EQ(BackButton::CurrentPopup.get(), &object("Canvas/Garage/Coins"));

    back();  // within the half second after the popup opened: nothing happens
    EXPECT_TRUE(active("Canvas/Garage/Coins"));
    EXPECT_TRUE(active("Canvas/Garage"));
    // The half second counts from the popup's opening, not from the refused press, so this wait is
    // enough to free the key.
    runFor(0.5f);
    back();
    EXPECT_FALSE(active("Canvas/Garage/Coins"));
    EXPECT_TRUE(active("Canvas/Garage"));
    EXPECT_EQ(BackButton::CurrentPopup.get(), nullptr);
    EXPECT_TRUE(BackButton::CurrentlyOpenedPopups.empty());

    // No wait is needed here. Closing a popup does not start the lock again, so the next press
    // already acts on the page.
    back();
    EXPECT_FALSE(active("Canvas/Garage"));
    EXPECT_TRUE(active("Canvas/LevelSelection"));
    back();
    EXPECT_FALSE(active("Canvas/LevelSelection"));
    EXPECT_TRUE(active("Canvas/MenuPage"));

    back();
    ASSERT_TRUE(active("Canvas/Quit"));
    runFor(0.5f);
    back();
    EXPECT_FALSE(active("Canvas/Quit"));
    EXPECT_FALSE(runtime->quitRequested());
    // The press before only closed the question. This one asks again, and the wait after it
    // outlasts the new lock before Yes is clicked.
    back();
    runFor(0.5f);
    click("Canvas/Quit/Yes");
    runtime->frame(kFrame);
    EXPECT_TRUE(runtime->quitRequested());
}

// A gamepad player has no Escape: the pad's B walks back the same way.
TEST_F(BackKeyTest, ThePadsBGoesBackAsEscapeDoes) {
    startMenu();
    auto& input = runtime->addSubsystem<sc::InputSystem>(runtime->project());
    const auto padB = [&] {
        // Press and release each get a frame of their own, so the second call arrives as a fresh
        // press and not as a button still held.
        input.push({sc::InputEvent::Type::PadButtonDown, "b"});
        runtime->frame(kFrame);
        input.push({sc::InputEvent::Type::PadButtonUp, "b"});
        runtime->frame(kFrame);
    };
    click("Canvas/MenuPage/Play");
    ASSERT_TRUE(active("Canvas/LevelSelection"));
    padB();
    EXPECT_FALSE(active("Canvas/LevelSelection"));
    EXPECT_TRUE(active("Canvas/MenuPage"));
    padB();
    EXPECT_TRUE(active("Canvas/Quit"));
}

TEST_F(BackKeyTest, EachNewPopupRestartsTheLock) {
    startMenu();
    BackButton& stack = *BackButton::Instance();
    object("Canvas/Garage").SetActive(true);
    object("Canvas/Quit").SetActive(true);
    runFor(0.3f);
    object("Canvas/Garage/Coins").SetActive(true);
    runFor(0.3f);
    // 0.6 s have passed since the first popup but only 0.3 s since the second, so back is refused.
    // Another 0.25 s makes 0.55 s and lets it through.
    EXPECT_FALSE(stack.SetBackClick()) << "0.3 s after the second popup";
    runFor(0.25f);
    EXPECT_TRUE(stack.SetBackClick());

    // Closing the lower popup first leaves the top one on top.
    object("Canvas/Quit").SetActive(false);
    // SetBackClick() itself closed nothing: both popups were still recorded, so taking out the
    // lower one leaves exactly one.
    EXPECT_EQ(BackButton::CurrentPopup.get(), &object("Canvas/Garage/Coins"));
    ASSERT_EQ(BackButton::CurrentlyOpenedPopups.size(), 1u);
    object("Canvas/Garage/Coins").SetActive(false);
    EXPECT_EQ(BackButton::CurrentPopup.get(), nullptr);
}

TEST_F(BackKeyTest, TheWelcomePopupClaimsItsBonusOnBack) {
    boot();
    runFor(3.1f);
    ASSERT_TRUE(active("AdManager/Welcome"));
    EXPECT_EQ(BackButton::CurrentPopup.get(), &object("AdManager/Welcome"));
    runFor(0.5f);
    back();
    EXPECT_FALSE(active("AdManager/Welcome"));
    EXPECT_EQ(StoreManager::GetCoins(), 1000);
    EXPECT_TRUE(active("AdManager/Loading"));
    // Opened again on purpose, so that a popup is still up when the scene changes and the empty
    // record at the end means something.
    object("AdManager/Welcome").SetActive(true);
    runFor(1.1f);
    EXPECT_EQ(scene(), "Menu_New");
    // The record forgets the popups of the scene before.
    EXPECT_EQ(BackButton::CurrentPopup.get(), nullptr);
}

TEST_F(BackKeyTest, NothingGoesBackWhileTheLevelIsLoading) {
    startMenu();
    click("Canvas/MenuPage/Play");
    click(levelButton(1) + "/Unlocked");
    // With the popup gone, a back press would close the garage page itself, so the page staying
    // open shows that loading blocks the key.
    object("Canvas/Garage/Coins").SetActive(false);
    click("Canvas/Garage/Play");
    back();
    EXPECT_TRUE(active("Canvas/Garage"));
    runFor(3.1f);
    EXPECT_EQ(scene(), "Theme1");
}

}  // namespace
}  // namespace game::test
