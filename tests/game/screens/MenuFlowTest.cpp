// From the boot splash to the main menu, the main menu page and its sound button, and the rate
// prompt after the third finished level.
#include "game/audio/BGSoundManager.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/StoreManager.h"
#include "game/screens/BackButton.h"
#include "game/screens/MenuPageHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/display/Display.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "tests/game/screens/MenuFixture.h"

namespace game::test {
namespace {

using MenuFlowTest = MenuFixture;

// Nothing moves on by itself while the welcome popup is open. The Claim click pays the 1000 coins,
// closes the popup and starts the loading step.
TEST_F(MenuFlowTest, FirstLaunchShowsTheWelcomePopupAndPaysItsBonusOnce) {
    boot();
    EXPECT_EQ(sc::Prefs::GetInt("sessioncount"), 1);
    // The splash ends about 3 s after the boot, so it is sampled at 2.9 s and again at 3.1 s. The
    // 0.1 s on either side leaves room for the frame that boot() has already run.
    runFor(2.9f);
    EXPECT_TRUE(active("Splash/Picture"));
    runFor(0.2f);
    EXPECT_FALSE(active("Splash/Picture"));
    ASSERT_TRUE(active("AdManager/Welcome"));
    EXPECT_FALSE(active("AdManager/Loading"));

    click("AdManager/Welcome/Claim");
    EXPECT_EQ(StoreManager::GetCoins(), 1000);
    EXPECT_FALSE(active("AdManager/Welcome"));
    EXPECT_TRUE(active("AdManager/Loading"));
    // The loading step takes 1 s. The extra 0.1 s gives the loader and the menu scene a few frames
    // to follow each other.
    runFor(1.1f);
    EXPECT_EQ(scene(), "Menu_New");  // the loader went straight on
    EXPECT_TRUE(sc::Display::neverSleep());

    // Second launch: no popup, no second bonus, straight on to the menu.
    boot();
    // The prefs outlive the boot, so the count goes from 1 to 2. The wall clock was not moved
    // between the launches, which is why the welcome-back popup stays away as well.
    EXPECT_EQ(sc::Prefs::GetInt("sessioncount"), 2);
    runFor(3.1f);
    EXPECT_FALSE(active("AdManager/Welcome"));
    EXPECT_FALSE(active("AdManager/WelcomeBack"));
    EXPECT_TRUE(active("AdManager/Loading"));
    runFor(1.1f);
    EXPECT_EQ(scene(), "Menu_New");
    EXPECT_EQ(StoreManager::GetCoins(), 1000);
}

TEST_F(MenuFlowTest, WelcomeBackPopupOnALaunchADayAfterThePreviousOne) {
    struct Case {
        std::int64_t later;  // s after the previous launch
        bool popup;
    };
    // The cases sit on both sides of the limit: 86,399 s after the last launch shows nothing,
    // 86,400 s shows the popup. The popup case has to stay last, because the claim after the loop
    // works on the state it leaves.
    for (const Case c : {Case{24 * 3600 - 1, false}, Case{24 * 3600, true}}) {
        // Clears the launch time stored by the previous case, so the first boot counts as a first
        // launch and the second one measures exactly `later` seconds.
        sc::Prefs::reset();
        wallClock = 1'800'000'000;
        boot();
        wallClock += c.later;
        boot();
        runFor(3.1f);
        EXPECT_EQ(active("AdManager/WelcomeBack"), c.popup) << c.later;
        EXPECT_EQ(active("AdManager/Loading"), !c.popup) << c.later;
        // The launch time is stored on every launch, with or without a popup, so the day is
        // counted from the previous launch and not from the previous popup.
        EXPECT_EQ(sc::Prefs::GetString("LastLaunchTime"), std::to_string(wallClock));
    }
    click("AdManager/WelcomeBack/Claim");
    // These 1500 coins are the welcome-back bonus alone. The first boot was dropped after one
    // frame, so its welcome bonus was never claimed.
    EXPECT_EQ(StoreManager::GetCoins(), 1500);
    runFor(1.3f);  // the claim's 0.2 s interstitial holds game time, then the 1 s loading pause
    EXPECT_EQ(scene(), "Menu_New");
}

TEST_F(MenuFlowTest, MenuOpensWithItsEntranceAndThePlayButtonPulses) {
    startMenu();
    EXPECT_TRUE(active("Canvas/MenuPage"));
    EXPECT_FALSE(active("Canvas/LevelSelection"));
    EXPECT_FALSE(active("Canvas/Garage"));
    EXPECT_FALSE(active("Canvas/Weapons"));
    EXPECT_GT(sc::Tween::Count(object("Canvas/MenuPage/Title")), 0);
    EXPECT_LT(scale("Canvas/MenuPage/Play").x, 0.01f);  // waiting for its pop at 1 s
    // The samples are half a pulse apart: scale 1.0 at 1.6 s, 1.1 at 2.1 s and 1.0 again at 2.6 s.
    // Half a second is not a whole number of frames, hence the tolerances.
    runFor(1.6f);
    EXPECT_NEAR(scale("Canvas/MenuPage/Play").x, 1.0f, 0.02f);
    runFor(0.5f);
    EXPECT_NEAR(scale("Canvas/MenuPage/Play").x, 1.1f, 0.03f);
    runFor(0.5f);
    EXPECT_NEAR(scale("Canvas/MenuPage/Play").x, 1.0f, 0.03f);
    EXPECT_FALSE(gamePlayHandler::directPlayInGame);
}

TEST_F(MenuFlowTest, RatingButtonIsSwitchedOffOnceRated) {
    // Has to be stored before the menu opens. The flag is the string "true", not a number.
    sc::Prefs::SetString("IsRated", "true");
    startMenu();
    EXPECT_FALSE(active("Canvas/MenuPage/Rate"));
    EXPECT_TRUE(active("Canvas/MenuPage/Settings"));
}

TEST_F(MenuFlowTest, ComingBackFromALevelSkipsTheMainMenu) {
    // Both flags are static, so they survive the new runtime that boot() makes and reach the menu
    // as if a level had just been left.
    gamePlayHandler::cameFromLvlComplete = true;
    gamePlayHandler::directPlayInGame = true;
    boot();
    // Turned down between boot and menu, which is why startMenu() is not used here. The full
    // volume checked at the end can then only come from the menu's opening.
    BGSoundManager::Instance()->SetVolume(20);
    runtime->loadSceneNow("Menu_New");
    frames(1);
    EXPECT_FALSE(active("Canvas/MenuPage"));
    EXPECT_TRUE(active("Canvas/LevelSelection"));
    // No tween on the title means the entrance was not even started on the hidden page.
    EXPECT_EQ(sc::Tween::Count(object("Canvas/MenuPage/Title")), 0);
    // The menu uses up directPlayInGame, so a later visit opens normally, but it leaves
    // cameFromLvlComplete as it was.
    EXPECT_FALSE(gamePlayHandler::directPlayInGame);
    EXPECT_TRUE(gamePlayHandler::cameFromLvlComplete);
    const sc::AudioSource& music = *BGSoundManager::Instance()->source();
    EXPECT_TRUE(music.isPlaying()) << "the menu music still starts";
    EXPECT_FLOAT_EQ(music.volume, 1.0f);
}

TEST_F(MenuFlowTest, SoundButtonFlipsBothSwitchesAndTheIconsFollowTheSoundFlag) {
    // The switches start out of step, sound off and music on. One click must give 1 and 0, which
    // shows that each is inverted on its own and not copied from the other.
    sc::Prefs::SetInt("skey", 0);
    sc::Prefs::SetInt("mkey", 1);
    startMenu();
    EXPECT_EQ(scale("Canvas/MenuPage/SoundOn").x, 0.0f);
    EXPECT_EQ(scale("Canvas/MenuPage/SoundOff").x, 1.0f);

    click("Canvas/MenuPage/Sound");
    EXPECT_TRUE(SETTINGUTILS::sound);
    EXPECT_FALSE(SETTINGUTILS::music);
    EXPECT_EQ(sc::Prefs::GetInt("skey"), 1);
    EXPECT_EQ(sc::Prefs::GetInt("mkey"), 0);
    EXPECT_TRUE(logged("sounds=True"));

    // Two frames are too few for the icons to arrive. The second click must win over the tweens
    // still running, so that after 0.5 s the icons match the last state and not the first click.
    frames(2);
    click("Canvas/MenuPage/Sound");  // again while the icons are still moving
    EXPECT_FALSE(SETTINGUTILS::sound);
    EXPECT_TRUE(SETTINGUTILS::music);
    runFor(0.5f);
    EXPECT_NEAR(scale("Canvas/MenuPage/SoundOn").x, 0.0f, 1e-4f);
    EXPECT_NEAR(scale("Canvas/MenuPage/SoundOff").x, 1.0f, 1e-4f);
}

TEST_F(MenuFlowTest, PlayAndSettingsLeaveTheMenuPage) {
    startMenu();
    click("Canvas/MenuPage/Play");
    EXPECT_FALSE(active("Canvas/MenuPage"));
    EXPECT_TRUE(active("Canvas/LevelSelection"));

    click("Canvas/LevelSelection/Back");
    EXPECT_TRUE(active("Canvas/MenuPage"));
    EXPECT_FALSE(active("Canvas/LevelSelection"));

    click("Canvas/MenuPage/Settings");
    EXPECT_TRUE(logged("settings click"));
    EXPECT_FALSE(active("Canvas/MenuPage"));
    EXPECT_TRUE(active("Canvas/Settings"));
}

TEST_F(MenuFlowTest, RatePromptShowsOnceAfterTheThirdLevelUnlessRated) {
    struct Case {
        int unlocked;
        const char* isRated;
        bool shown;
    };
    // Four unlocked levels mean three finished ones, so 3 is just below the limit and 4 is on it.
    // The last case shows that a rated game is not asked again.
    for (const Case c : {Case{3, "false", false}, Case{4, "false", true}, Case{4, "true", false}}) {
        sc::Prefs::reset();
        sc::Prefs::SetInt("LEVELSUNLOCK", c.unlocked);
        sc::Prefs::SetString("IsRated", c.isRated);
        boot();
        // LoadScene only takes effect in the next frame, hence frames(1). The popup belongs to the
        // boot scene's AdManager, which is still there after the menu has loaded.
        runtime->LoadScene("Menu_New");
        frames(1);
        EXPECT_EQ(active("AdManager/RatePopup"), c.shown) << c.unlocked << " " << c.isRated;
        if (c.shown) {
            EXPECT_EQ(BackButton::CurrentPopup.get(), &object("AdManager/RatePopup"))
                << "the back key closes it";
        }
    }
    object("AdManager/RatePopup").SetActive(false);
    runtime->LoadScene("Menu_New");
    frames(1);
    EXPECT_FALSE(active("AdManager/RatePopup"));  // once only
}

TEST_F(MenuFlowTest, OpeningTheRateLinkMarksTheGameRated) {
    startMenu();
    // No frame runs between the click and the checks, so both keys are written by the click itself
    // and do not wait for the player to return from the link.
    click("Canvas/MenuPage/Rate");
    EXPECT_EQ(sc::Prefs::GetString("IsRated"), "true");
    EXPECT_EQ(sc::Prefs::GetInt("Rateclick"), 1);
}

}  // namespace
}  // namespace game::test
