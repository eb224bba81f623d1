/*
 * Boots the game, calls methods on the ad manager's object by name and checks popups, coins, ads,
 * links and saved launch data. A claim leads to the loading picture and, a second of game time
 * later, to the Loader scene, with the manager carried across. Game time stands still while an ad
 * shows, so waits that span an interstitial need its 0.2 s on top. Preferences survive a second
 * boot() within a test, which is how a later launch is staged.
 */
#include <gtest/gtest.h>

#include "game/progress/StoreManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetworkScript.h"
#include "platform/ads/AdService.h"
#include "platform/storage/Prefs.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

class AdManagerTest : public ScreenFixture {
  protected:
    // Managers already being destroyed can still turn up in the search, so they are left out and
    // only those that will stay are counted.
    int managers() const {
        std::vector<AdManager*> all;
        runtime->FindObjectsOfType(all, true);
        int n = 0;
        for (AdManager* a : all)
            n += a->isDestroying() ? 0 : 1;
        return n;
    }
};

TEST_F(AdManagerTest, FirstLaunchShowsTheWelcomePopupWhoseClaimPaysAndLoadsTheMenu) {
    boot();
    EXPECT_EQ(sc::Prefs::GetInt("sessioncount"), 1);
    EXPECT_TRUE(sc::Prefs::HasKey("Rateclick"));
    call("AdManager", "callbonus");
    EXPECT_TRUE(active("AdManager/Welcome"));
    EXPECT_FALSE(active("AdManager/Loading"));
    // Longer than the one-second load delay, so still being in Boot shows that no load was
    // started.
    runFor(2.0f);
    EXPECT_EQ(runtime->activeSceneName(), "Boot") << "the popup waits for its claim";

    call("AdManager", "welcomeclaim");
    EXPECT_FALSE(active("AdManager/Welcome"));
    EXPECT_EQ(StoreManager::GetCoins(), 1000);
    EXPECT_TRUE(active("AdManager/Loading"));
    // 0.9 s and then 1.1 s in total bracket the one-second delay from both sides.
    runFor(0.9f);
    EXPECT_EQ(runtime->activeSceneName(), "Boot");
    runFor(0.2f);
    EXPECT_EQ(runtime->activeSceneName(), "Loader");
    EXPECT_EQ(managers(), 1) << "the manager survives the load";
}

TEST_F(AdManagerTest, LaterLaunchesGoStraightTowardsTheMenu) {
    boot();
    // The second boot finds the saved count of 1 and raises it to 2, so the welcome popup and its
    // 1000 coins are skipped.
    boot();
    EXPECT_EQ(sc::Prefs::GetInt("sessioncount"), 2);
    call("AdManager", "callbonus");
    EXPECT_FALSE(active("AdManager/Welcome"));
    EXPECT_TRUE(active("AdManager/Loading"));
    runFor(1.1f);
    EXPECT_EQ(runtime->activeSceneName(), "Loader");
    EXPECT_EQ(StoreManager::GetCoins(), 0);
}

// The picture covers the way to the menu; left on, it would lie over the menu and take every press.
TEST_F(AdManagerTest, TheLoadingPictureHidesOnceTheMenuSceneHasLoaded) {
    boot();
    boot();
    call("AdManager", "callbonus");
    ASSERT_TRUE(active("AdManager/Loading"));
    runFor(1.1f);
    ASSERT_EQ(runtime->activeSceneName(), "Loader");
    EXPECT_TRUE(active("AdManager/Loading")) << "the loader scene is still on the way";
    // The test loads the menu itself instead of waiting for the loader scene. The picture has to
    // stay through Loader and go only when the menu scene arrives.
    runtime->LoadScene("Menu_New");
    frames(1);
    ASSERT_EQ(runtime->activeSceneName(), "Menu_New");
    EXPECT_FALSE(active("AdManager/Loading"));
}

TEST_F(AdManagerTest, ASecondManagerFromAReloadedBootSceneDestroysItself) {
    boot();
    AdManager* first = &ads();
    // The reloaded scene brings its own manager while the first one is still alive. The newcomer
    // has to drop out before it counts a session, validates the integration or takes over the
    // static instance.
    runtime->LoadScene("Boot");
    frames(2);
    EXPECT_EQ(managers(), 1);
    EXPECT_EQ(&ads(), first);
    EXPECT_EQ(AdNetworkScript::_instance.get(), first->GetComponent<AdNetworkScript>());
    EXPECT_EQ(sc::Prefs::GetInt("sessioncount"), 1);
    EXPECT_EQ(loggedCount("AdNetworkScript: validating the integration"), 1);
}

TEST_F(AdManagerTest, WelcomeBackClaimPaysAndShowsAnInterstitial) {
    boot();
    // Switched on by hand, so the claim can be tested without staging the days between launches
    // that make the popup due.
    object("AdManager/WelcomeBack").SetActive(true);
    call("AdManager", "welcomebackclaim");
    EXPECT_FALSE(active("AdManager/WelcomeBack"));
    EXPECT_EQ(StoreManager::GetCoins(), 1500);
    EXPECT_TRUE(logged("Ad Show"));
    EXPECT_EQ(sc::AdService::panel().kind, sc::AdKind::Interstitial);
    // After 1.1 s only 0.9 s of game time has passed, since the ad took 0.2 s; at 1.3 s it is 1.1
    // s and the load has happened.
    runFor(1.1f);
    EXPECT_EQ(runtime->activeSceneName(), "Boot") << "game time stood still for the 0.2 s interstitial";
    runFor(0.2f);
    EXPECT_EQ(runtime->activeSceneName(), "Loader");
}

TEST_F(AdManagerTest, InterstitialWithNoneLoadedShowsNothingAndReloadsASecondLater) {
    boot();
    call("AdManager", "ShowInterstitial");  // uses the one loaded at start
    runFor(0.5f);
    // At 0.5 s the interstitial loaded at start is used up and its reload is not yet due. A reload
    // counted from this attempt would come no earlier than 1.5 s, so being ready at 1.2 s means
    // the first one was not put off.
    call("AdManager", "ShowInterstitial");
    EXPECT_TRUE(logged("AdNetworkScript: no interstitial ready"));
    EXPECT_FALSE(sc::AdService::isShowing());
    EXPECT_FALSE(sc::AdService::isInterstitialReady());
    runFor(0.7f);  // the reload waits a second of game time, which stood still for the 0.2 s ad
    EXPECT_TRUE(sc::AdService::isInterstitialReady()) << "the first attempt's reload";
    call("AdManager", "ShowInterstitial");
    EXPECT_TRUE(sc::AdService::isShowing());
}

TEST_F(AdManagerTest, TestPanelRequestsBothKinds) {
    boot();
    call("testmenu", "Showmainad");
    EXPECT_EQ(loggedCount("Ad Show"), 1);
    // Lets the interstitial finish before the rewarded ad is requested.
    runFor(0.5f);
    call("testmenu", "showrewardad");
    EXPECT_EQ(sc::AdService::panel().kind, sc::AdKind::Rewarded);
}

TEST_F(AdManagerTest, TheAdScreenNamesTheRewardTheRequesterSetsAfterAsking) {
    boot();
    runFor(0.5f);
    struct Case {
        int code;
        const char* text;
    };
    for (const Case c : {Case{1, "resume the run"}, Case{5, "unlock the next level"}, Case{8, "+2500 coins"},
                         Case{10, "+2500 coins"}, Case{0, ""}}) {
        ASSERT_TRUE(sc::AdService::isRewardedReady()) << c.code;
        ads().ShowRewarded();
        // Set while the ad is already on screen, so the panel has to look the code up when asked,
        // not copy it when the ad opens.
        ads().rewardnum = c.code;
        EXPECT_EQ(sc::AdService::panel().reward, c.text) << c.code;
        // Cleared before the skip so that no code is left for this video or the next case.
        ads().rewardnum = 0;
        sc::AdService::pressSkip();
        // Gives the next rewarded video time to load, which the assertion at the top of the loop
        // requires.
        runFor(0.5f);
    }
}

TEST_F(AdManagerTest, RateLinkOpensThePackagePageAndRecordsTheClick) {
    boot();
    call("AdManager", "RateUS");
    ASSERT_EQ(openedLinks().size(), 1u);
    EXPECT_EQ(openedLinks()[0], "https://store.steelconvoy.example/apps/details?id=org.example.steelconvoy");
    EXPECT_EQ(sc::Prefs::GetInt("Rateclick"), 1);
    EXPECT_EQ(sc::Prefs::GetString("IsRated"), "true");
    EXPECT_TRUE(AdManager::rated());
}

TEST_F(AdManagerTest, MalformedPackageNameOpensNothingAndRecordsNothing) {
    boot();
    // The spaces and the semicolon make this no valid package name. It is rejected before the
    // click is recorded, so the player does not count as having rated.
    ads().PackageName = "not a package; rm -rf ~";
    call("AdManager", "RateUS");
    EXPECT_TRUE(openedLinks().empty());
    EXPECT_EQ(sc::Prefs::GetInt("Rateclick"), 0);
    EXPECT_FALSE(AdManager::rated());
}

TEST_F(AdManagerTest, ScenePackageNameWinsOverTheSetting) {
    boot();
    ads().PackageName = "org.example.other_app";
    call("AdManager", "RateUS");
    ASSERT_EQ(openedLinks().size(), 1u);
    EXPECT_EQ(openedLinks()[0], "https://store.steelconvoy.example/apps/details?id=org.example.other_app");
}

TEST_F(AdManagerTest, RatePopupShowsItsCloseButtonAfterFiveSeconds) {
    boot();
    object("AdManager/RatePopup").SetActive(true);
    // One frame lets the popup start its countdown before the waits of 4.9 s and 5.1 s bracket the
    // five seconds.
    frames(1);
    runFor(4.9f);
    EXPECT_FALSE(active("AdManager/RatePopup/Close"));
    runFor(0.2f);
    EXPECT_TRUE(active("AdManager/RatePopup/Close"));

    call("rate", "callrateclose");
    EXPECT_FALSE(active("AdManager/RatePopup"));
    EXPECT_TRUE(openedLinks().empty());
    // Closing hid the popup, so it is shown again for the other button. Both buttons hide it, but
    // only this one opens a link.
    object("AdManager/RatePopup").SetActive(true);
    call("rate", "callRate");
    EXPECT_FALSE(active("AdManager/RatePopup"));
    EXPECT_EQ(openedLinks().size(), 1u);
}

TEST_F(AdManagerTest, TheAppKeyNeverReachesTheLog) {
    boot();
    call("AdManager", "ShowRewarded");
    // The video runs to its end before the log is searched, so lines written while showing and
    // finishing the ad are covered too.
    watchVideo();
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("8f3a0c2d1"), std::string::npos) << line;
    // Shows that a key really was set in this run; without one the search above would pass for
    // nothing.
    EXPECT_TRUE(logged("ad service: app key set"));
}

TEST_F(AdManagerTest, BackgroundStateReachesTheAdService) {
    boot();
    call("AdManager", "ShowRewarded");
    AdNetworkScript::_instance->OnApplicationPause(true);
    watchVideo();
    EXPECT_TRUE(sc::AdService::isShowing()) << "the video waits while the app is away";
    AdNetworkScript::_instance->OnApplicationPause(false);
    watchVideo();
    EXPECT_FALSE(sc::AdService::isShowing());
}

}  // namespace
}  // namespace game::test
