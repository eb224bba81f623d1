// The app key is a secret of the deployment: no log line ever carries it, on any path.
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "tests/platform/storage/LogCapture.h"

using namespace sc;
using sc::test::AdFixture;

namespace {

class AdLogTest : public AdFixture {
  protected:
    // Loads, shows, skips and closes both kinds of ad in `mode`.
    void playEverything(AdSettings s) {
        AdService::init(s);
        AdService::validateIntegration();
        AdService::loadInterstitial();
        AdService::loadRewarded();
        frames(35 * 10);
        // The results are not checked: in Never mode both shows are refused, and while the
        // interstitial is up the video is refused too. Those paths have to keep the key out of the
        // log as well.
        AdService::showInterstitial();
        AdService::showRewarded();
        frames(35 * 5);
        AdService::showRewarded();
        AdService::loadRewarded();
        frames(35 * 10);
        AdService::showRewarded();
        frames(10);
        AdService::pressSkip();
        AdService::setAppPaused(true);
        AdService::setAppPaused(false);
        frames(35);
    }
};

TEST_F(AdLogTest, TheAppKeyNeverReachesTheLog) {
    // The second key does not have the expected form, so the integration check also takes the
    // branch that complains about the key.
    for (const char* key : {"8f3a0c2d1", "SECRET-KEY-42"}) {
        for (AdMode mode : {AdMode::Always, AdMode::Never, AdMode::Slow, AdMode::Flaky, AdMode::EarlyClose}) {
            // A new capture for each run, so the count of exactly one below belongs to this mode
            // and key alone.
            sc::test::LogCapture log;
            AdSettings s = settings(mode);
            s.appKey = key;
            s.autoLoadRewarded = true;
            playEverything(s);
            EXPECT_EQ(log.count(LogLevel::Info, "app key set"), 1);
            // Guards against passing on a nearly empty log, where the search for the key would
            // prove nothing.
            EXPECT_GT(log.lines.size(), 5u);
            EXPECT_EQ(log.all().find(key), std::string::npos) << log.all();
        }
    }
}

TEST_F(AdLogTest, IntegrationCheckNamesWhatIsMissing) {
    sc::test::LogCapture log;
    AdSettings s = settings(AdMode::Always);
    AdService::init(s);
    EXPECT_TRUE(AdService::validateIntegration());
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    // Exactly nine characters, so it is the character set and not the length that fails.
    s.appKey = "NOT-HEX!!";
    s.developerId.clear();
    AdService::init(s);
    EXPECT_FALSE(AdService::validateIntegration());
    EXPECT_EQ(log.count(LogLevel::Error, "ads.appKey is not 9 lowercase hexadecimal characters"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "ads.developerId is not set"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "ads.packageName"), 0);

    s.appKey.clear();
    AdService::init(s);
    // Drops the lines of the earlier checks and of init, so the count below comes from the last
    // call.
    log.lines.clear();
    EXPECT_FALSE(AdService::validateIntegration());
    EXPECT_EQ(log.count(LogLevel::Error, "ads.appKey is not set"), 1);
}

}  // namespace
