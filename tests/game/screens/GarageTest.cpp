// The garage: the truck on show, buying, unlocking by video, the extra-coins popup, the theme
// scene chosen on play, interstitials, browsing and the camera flights it starts.
#include <cmath>

#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/StoreManager.h"
#include "game/screens/GaragePage.h"
#include "game/screens/camMovement.h"
#include "game/services/AdManager.h"
#include "platform/ads/AdService.h"
#include "platform/storage/Prefs.h"
#include "tests/game/screens/MenuFixture.h"

namespace game::test {
namespace {

class GarageTest : public MenuFixture {
  protected:
    static constexpr const char* kGarage = "Canvas/Garage";

    // Walks the real path from the menu through level selection to the garage. The unlock counter
    // is only ever raised: level 7 on empty storage writes 7, while a higher stored value stays.
    // Stored truck, flags and coins must be set before this call, because the garage shows them as
    // it opens.
    void openGarage(int level = 1) {
        if (sc::Prefs::GetInt("LEVELSUNLOCK", 1) < level) sc::Prefs::SetInt("LEVELSUNLOCK", level);
        startMenu();
        click("Canvas/MenuPage/Play");
        click(levelButton(level) + "/Unlocked");
        frames(1);
    }
    GaragePage& garage() const { return *GaragePage::Instance(); }
    std::string at(const std::string& child) const { return std::string(kGarage) + "/" + child; }
    int trucksOn() const {
        int on = 0;
        for (int i = 0; i < 5; ++i)
            on += active("CarSetup/Truck" + std::to_string(i)) ? 1 : 0;
        return on;
    }
    // Calls the page directly, since the popup's own close button appears only after 3 s.
    void closePopup() { garage().closecoinpopup(); }
    // Voices of the one-shot channel sounding now (the menu scene has only the click on it).
    int soundingVoices() const {
        int busy = 0;
        for (const auto& voice : SoundManager::Instance()->AudioSources)
            busy += voice && voice->isPlayingClip ? 1 : 0;
        return busy;
    }
    // Local yaw in -180..180 degrees.
    float yaw(const std::string& path) const {
        // Euler angles come back as 0 to 360, so a small turn to the left reads as a large number:
        // 353 becomes -7. Without this the sway checks could not compare with a signed angle.
        const float y = object(path).transform().localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(GarageTest, FirstVisitShowsTruckZeroReadyToPlay) {
    openGarage();
    EXPECT_TRUE(active("CarSetup/Truck0"));
    EXPECT_EQ(trucksOn(), 1);
    EXPECT_TRUE(active(at("Play")));
    EXPECT_FALSE(active(at("Buy")));
    EXPECT_FALSE(active(at("Lock")));
    EXPECT_FALSE(active(at("Unlock")));
    EXPECT_FALSE(active(at("Prev")));
    EXPECT_TRUE(active(at("Next")));
    EXPECT_FALSE(active(at("Price")));
    EXPECT_TRUE(logged("garage carIndex=0::carLength=5"));

    // The extra-coins popup opens on every visit; its close button 3 s later.
    EXPECT_TRUE(active(at("Coins")));
    EXPECT_FALSE(active(at("Coins/Close")));
    runFor(1.9f);
    EXPECT_TRUE(active(at("Power0")));  // the power panel after 1.8 s
    runFor(1.2f);
    EXPECT_TRUE(active(at("Coins/Close")));
}

TEST_F(GarageTest, StoredTruckFourIsShownWithOnlyTheBackwardBrowseButton) {
    sc::Prefs::SetInt("SelectedCarIndex", 4);
    // The ownership keys count from one while the truck index counts from zero, so truck 4 is
    // stored under c5.
    sc::Prefs::SetInt("c5", 1);
    openGarage();
    EXPECT_TRUE(active("CarSetup/Truck4"));
    EXPECT_EQ(trucksOn(), 1);
    EXPECT_FALSE(active(at("Next")));
    EXPECT_TRUE(active(at("Prev")));
    EXPECT_TRUE(active(at("Play")));
}

TEST_F(GarageTest, ALockedTruckShowsItsPriceAndIsBoughtWithExactlyThePrice) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{25000, true}, Case{24999, false}}) {
        // The first case leaves the truck owned and the balance at 0, so storage is cleared before
        // the second one.
        sc::Prefs::reset();
        sc::Prefs::SetInt("SelectedCarIndex", 2);
        sc::Prefs::SetInt("STORECOINS", c.coins);
        openGarage();
        EXPECT_TRUE(active(at("Buy"))) << c.coins;
        EXPECT_TRUE(active(at("Lock")));
        EXPECT_TRUE(active(at("Unlock")));
        EXPECT_FALSE(active(at("Play")));
        EXPECT_EQ(text(at("Buy/Price")), "25000");
        // The popup from the visit itself is closed first. If it is open after the click on Buy,
        // the refused purchase opened it.
        closePopup();

        click(at("Buy"));
        // The price is taken in full: 25000 - 25000 leaves 0. One coin short changes nothing, and
        // 24999 stays.
        EXPECT_EQ(StoreManager::GetCoins(), c.bought ? 0 : c.coins) << c.coins;
        EXPECT_EQ(sc::Prefs::GetInt("c3"), c.bought ? 1 : 0);
        EXPECT_EQ(active(at("Play")), c.bought);
        EXPECT_EQ(active(at("Coins")), !c.bought);
        EXPECT_EQ(logged("playClick openStore"), !c.bought);
        EXPECT_FALSE(active(at("Loading"))) << "buying does not start the level";
        logLines.clear();
    }
}

TEST_F(GarageTest, UnlockVideoUnlocksTheTruckOnShow) {
    sc::Prefs::SetInt("SelectedCarIndex", 3);
    openGarage();
    closePopup();
    click(at("Unlock"));
    // The code tells which reward the video is for. It stays set while the video runs and goes
    // back to 0 once the truck is unlocked.
    EXPECT_EQ(AdManager::Instance()->rewardnum, 6);
    watchVideo();
    EXPECT_EQ(sc::Prefs::GetInt("c4"), 1);
    EXPECT_TRUE(active(at("Play")));
    EXPECT_FALSE(active(at("Lock")));
    EXPECT_EQ(AdManager::Instance()->rewardnum, 0);
}

TEST_F(GarageTest, CoinVideosPay2500AndRefreshTheBalance) {
    openGarage();
    click(at("Coins/Watch"));
    EXPECT_EQ(AdManager::Instance()->rewardnum, 8);
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 2500);
    EXPECT_FALSE(active(at("Coins")));
    EXPECT_EQ(text(at("Balance")), "2500");

    // The garage's own coin video, called directly, has a different code from the popup's but pays
    // the same, so the balance goes from 2500 to 5000.
    garage().WatchAndEarn();
    EXPECT_EQ(AdManager::Instance()->rewardnum, 7);
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 5000);
    EXPECT_EQ(text(at("Balance")), "5000");
}

TEST_F(GarageTest, PlayLoadsTheThemeOfTheLevelAfterTheLoadingPause) {
    struct Case {
        int level;
        const char* theme;
        int fromAry;
    };
    // In these cases odd levels load Theme1 and even ones Theme2, and the index within the theme
    // is (level - 1) / 2 in whole numbers: level 7 gives 3, level 10 gives 4, and levels 1 and 2
    // both give 0.
    for (const Case c :
         {Case{1, "Theme1", 0}, Case{7, "Theme1", 3}, Case{10, "Theme2", 4}, Case{2, "Theme2", 0}}) {
        sc::Prefs::reset();
        sc::Prefs::SetInt("SelectedCarIndex", 1);
        // Truck 1 has to be owned, or the garage would offer Buy instead of Play.
        sc::Prefs::SetInt("c2", 1);
        openGarage(c.level);
        click(at("Play"));
        EXPECT_TRUE(active(at("Loading")));
        EXPECT_EQ(gamePlayHandler::selectedCarIndex, 1);
        EXPECT_EQ(sc::Prefs::GetInt("SelectedCarIndex"), 1);
        // 3 s of game time, which stands still while the play button's 0.2 s interstitial shows
        // (asked for once two levels are open).
        const float ad = sc::AdService::isShowing() ? 0.2f : 0.0f;
        EXPECT_EQ(ad > 0, c.level > 1) << c.level;
        // The two checks bracket the 3 s pause: at 2.9 s the menu is still up, and at 3.1 s the
        // theme is loaded. The ad time is added because the pause does not run down while the ad
        // shows.
        runFor(2.9f + ad);
        EXPECT_EQ(scene(), "Menu_New") << c.level;
        runFor(0.2f);
        EXPECT_EQ(scene(), c.theme) << c.level;
        EXPECT_EQ(gamePlayHandler::selectedLevelFromAry, c.fromAry) << c.level;
        EXPECT_EQ(gamePlayHandler::selectedLevelIndex, c.level);
    }
}

// A stored flag other than 1 shows the truck as owned; its play button then starts the level
// instead of opening the coin store.
TEST_F(GarageTest, ATruckFlagOtherThanOnePlaysTheTruckItShowsAsOwned) {
    sc::Prefs::SetInt("SelectedCarIndex", 2);
    sc::Prefs::SetInt("c3", 7);
    openGarage();
    ASSERT_TRUE(active(at("Play")));
    click(at("Play"));
    EXPECT_FALSE(logged("playClick openStore"));
    EXPECT_TRUE(active(at("Loading")));
    EXPECT_EQ(gamePlayHandler::selectedCarIndex, 2);
}

TEST_F(GarageTest, InterstitialOnEveryPlayPressOnceALevelIsFinished) {
    openGarage();
    click(at("Play"));
    EXPECT_FALSE(logged("Ad Show"));
    EXPECT_TRUE(logged("SelectedLevelFromAry=0"));

    // The second half starts over with two levels open and an unowned truck, so its button is Buy.
    // The log is cleared too, so the counts below start from zero.
    sc::Prefs::reset();
    sc::Prefs::SetInt("LEVELSUNLOCK", 2);
    sc::Prefs::SetInt("SelectedCarIndex", 4);
    logLines.clear();
    openGarage();
    EXPECT_FALSE(logged("Ad Show")) << "neither the menu, level selection nor the garage ask on open";
    closePopup();
    click(at("Buy"));  // too few coins: the popup opens, and still an interstitial
    EXPECT_EQ(loggedCount("Ad Show"), 1);
    // Lets the 0.2 s interstitial finish, so the next press can ask for a new one.
    runFor(0.5f);
    sc::Prefs::SetInt("STORECOINS", 100000);
    click(at("Buy"));
    EXPECT_EQ(loggedCount("Ad Show"), 2);
    runFor(0.5f);
    click(at("Play"));
    EXPECT_EQ(loggedCount("Ad Show"), 3);
}

TEST_F(GarageTest, BrowsingDropsTheTableAndSwapsTheTruckAtTheBottom) {
    openGarage();
    closePopup();
    // The resting height is read only after the garage has settled, because the end of the move is
    // compared with it.
    runFor(2.0f);
    const float restY = object("CarSetup").transform().localPosition().y;
    click(at("Next"));
    EXPECT_FALSE(active(at("Power0")));
    EXPECT_TRUE(active(at("Prev")));
    // Three frames in, the table is still on its way down and truck 0 must still stand on it. The
    // swap is checked after another 0.4 s, and the return to rest half a second later.
    frames(3);
    EXPECT_TRUE(active("CarSetup/Truck0")) << "the truck changes only at the bottom";
    runFor(0.4f);
    EXPECT_TRUE(active("CarSetup/Truck1"));
    EXPECT_TRUE(active(at("Buy")));
    runFor(0.5f);
    EXPECT_NEAR(object("CarSetup").transform().localPosition().y, restY, 1e-3f);
    EXPECT_TRUE(active(at("Power1")));
    EXPECT_EQ(garage().shownCar(), 1);

    // Five steps from truck 1 would reach 6, but the index stops at 4, the last truck. Calling the
    // method directly matters here, since the Next button is hidden at the end of the row and the
    // page must hold the limit by itself.
    for (int i = 0; i < 5; ++i)
        garage().nextClick();
    runFor(1.0f);
    EXPECT_EQ(garage().shownCar(), 4);
    EXPECT_FALSE(active(at("Next")));
    garage().prevClick();
    EXPECT_EQ(garage().shownCar(), 3);
    EXPECT_TRUE(active(at("Next")));
}

TEST_F(GarageTest, NextPreviousAndBackClick) {
    openGarage();
    // Back comes last because it leaves the garage, while the other two need it open. The methods
    // are called directly, so the sound counted is the one the page plays itself.
    const std::vector<std::pair<const char*, void (GaragePage::*)()>> buttons = {
        {"next", &GaragePage::nextClick}, {"previous", &GaragePage::prevClick}, {"back", &GaragePage::Close}};
    for (const auto& [name, press] : buttons) {
        runFor(1.0f);  // every earlier sound has ended
        ASSERT_EQ(soundingVoices(), 0) << name;
        (garage().*press)();
        EXPECT_EQ(soundingVoices(), 1) << name << " clicks";
    }
}

TEST_F(GarageTest, TheTableTurnsTenDegreesASecondWhileTheGarageIsOpen) {
    openGarage();
    // The start is read rather than assumed, because the table has already begun to turn by the
    // time the garage is open.
    const float before = yaw("CarSetup");
    runFor(1.0f);
    EXPECT_NEAR(yaw("CarSetup") - before, 10.0f, 0.5f);
}

TEST_F(GarageTest, MenuCameraDriftsAndSwaysWhileTheMenuIsUp) {
    startMenu();
    camMovement& cam = *camMovement::Instance();
    const float startX = object("Main Camera").transform().position().x;
    runFor(5.0f);
    EXPECT_NEAR(cam.timeValue, 5.0f, 2 * kFrame);
    // The expected yaw comes from the camera's own clock, which may be up to two frames away from
    // 5 s. At 5 s it is -7 * sin(1.5), about -6.98 degrees.
    EXPECT_NEAR(yaw("Main Camera"), -7.0f * std::sin(0.3f * cam.timeValue), 0.05f);
    // The drift is half a unit a second: 2.5 after 5 s and 5 after 10 s. There it turns round, so
    // 15 s reads 2.5 again.
    EXPECT_NEAR(object("Main Camera").transform().position().x - startX, 2.5f, 0.05f);
    runFor(5.0f);
    EXPECT_NEAR(object("Main Camera").transform().position().x - startX, 5.0f, 0.05f);
    runFor(5.0f);
    EXPECT_NEAR(object("Main Camera").transform().position().x - startX, 2.5f, 0.05f) << "and back";
}

TEST_F(GarageTest, CameraFliesToTheGarageAndBackRestoringItsYaw) {
    startMenu();
    runFor(2.0f);
    camMovement& cam = *camMovement::Instance();
    // The yaw at the moment of leaving, which the flight back must restore. After 2 s it is about
    // -7 * sin(0.6), or -3.95 degrees, far enough from zero that a camera merely reset to 0 would
    // fail the last check.
    const float leftAt = yaw("Main Camera");
    ASSERT_LT(leftAt, -1.0f) << "the sway starts towards negative yaw";
    click("Canvas/MenuPage/Play");
    click(levelButton(1) + "/Unlocked");
    EXPECT_TRUE(cam.isGaragePageOpen);
    EXPECT_FALSE(active("MenuParticles"));
    runFor(0.5f);
    EXPECT_FALSE(active("GarageParticles"));

    // Back before the 1 s particle timer: the garage particles never come on.
    click(at("Back"));
    EXPECT_TRUE(active("Canvas/LevelSelection"));
    EXPECT_TRUE(active("MenuParticles"));
    // This makes 1.5 s since the garage was opened, past the 1 s timer, so leaving must have
    // cancelled it.
    runFor(1.0f);
    EXPECT_FALSE(active("GarageParticles"));
    EXPECT_TRUE(cam.isGaragePageOpen) << "still flying back";
    // The page changes at once but the flag follows the camera: it is still set 1 s after Back and
    // cleared by 2.1 s.
    runFor(1.1f);
    EXPECT_FALSE(cam.isGaragePageOpen);
    EXPECT_NEAR(yaw("Main Camera"), leftAt, 0.5f);

    click(levelButton(1) + "/Unlocked");
    // Staying this time lets both the particle timer and the flight run out. The camera must then
    // stand at its garage position, of which x and z are checked.
    runFor(1.6f);
    EXPECT_TRUE(active("GarageParticles"));
    const sc::Vec3 p = object("Main Camera").transform().position();
    EXPECT_NEAR(p.x, 20.0f, 1e-3f);
    EXPECT_NEAR(p.z, -6.0f, 1e-3f);
}

}  // namespace
}  // namespace game::test
