// Reading the ad settings from the project file and the --ads override.
#include <gtest/gtest.h>

#include "platform/ads/AdSettings.h"
#include "platform/core/ProjectSettings.h"
#include "tests/platform/storage/LogCapture.h"

using namespace sc;

namespace {

// Wraps one ads object in the nesting the parser reads, so `ads` must be a whole JSON object with
// its own braces. The two closing braces end "settings" and the root: {"mode": "slow"} becomes
// {"settings": {"ads": {"mode": "slow"}}}.
ProjectSettings project(const std::string& ads) {
    return ProjectSettings::parse(R"({"settings": {"ads": )" + ads + "}}", "project.json");
}

TEST(AdSettingsTest, ReadsEveryAdsSetting) {
    // The values differ from the defaults checked in the next test, so a setting that was not read
    // shows up as a failure. The three reward settings are flat in the file but land together in
    // `s.reward`.
    const AdSettings s = AdSettings::fromProject(project(R"({
        "mode": "slow", "loadDelay": 1.5, "slowLoadDelay": 12, "interstitialDuration": 4,
        "interstitialSkipAfter": 1.5, "rewardedDuration": 6.5, "autoClose": true, "autoLoadRewarded": false, "retryDelay": 9,
        "rewardPlacement": "garage", "rewardName": "coins", "rewardAmount": 2500,
        "appKey": "0123456789", "packageName": "org.example.game", "developerId": "Example+Dev"})"));
    EXPECT_EQ(s.mode, AdMode::Slow);
    EXPECT_FLOAT_EQ(s.loadDelay, 1.5f);
    EXPECT_FLOAT_EQ(s.slowLoadDelay, 12);
    EXPECT_FLOAT_EQ(s.interstitialDuration, 4);
    EXPECT_FLOAT_EQ(s.interstitialSkipAfter, 1.5f);
    EXPECT_FLOAT_EQ(s.rewardedDuration, 6.5f);
    EXPECT_TRUE(s.autoClose);
    EXPECT_FALSE(s.autoLoadRewarded);
    EXPECT_FLOAT_EQ(s.retryDelay, 9);
    EXPECT_EQ(s.reward.placement, "garage");
    EXPECT_EQ(s.reward.name, "coins");
    EXPECT_EQ(s.reward.amount, 2500);
    EXPECT_EQ(s.appKey, "0123456789");
    EXPECT_EQ(s.packageName, "org.example.game");
    EXPECT_EQ(s.developerId, "Example+Dev");
}

TEST(AdSettingsTest, MissingSettingsKeepTheDefaults) {
    const AdSettings s = AdSettings::fromProject(ProjectSettings{});
    EXPECT_EQ(s.mode, AdMode::Always);
    EXPECT_FLOAT_EQ(s.loadDelay, 0.5f);
    EXPECT_FLOAT_EQ(s.interstitialDuration, 3);
    EXPECT_FLOAT_EQ(s.rewardedDuration, 5);
    EXPECT_FALSE(s.autoClose);
    EXPECT_TRUE(s.autoLoadRewarded);
    EXPECT_TRUE(s.appKey.empty());
}

TEST(AdSettingsTest, AnUnknownModeIsLoggedAndReadsAsAlways) {
    // Must exist before fromProject runs, since the error is logged during the read.
    sc::test::LogCapture log;
    const AdSettings s = AdSettings::fromProject(project(R"({"mode": "sometimes"})"));
    EXPECT_EQ(s.mode, AdMode::Always);
    EXPECT_EQ(log.count(LogLevel::Error, "\"sometimes\""), 1);
}

TEST(AdSettingsTest, NegativeTimesReadAsZero) {
    // Both values are below zero, and the result must be exactly 0, not the default of 0.5 or 5.
    const AdSettings s = AdSettings::fromProject(project(R"({"loadDelay": -2, "rewardedDuration": -1})"));
    EXPECT_EQ(s.loadDelay, 0);
    EXPECT_EQ(s.rewardedDuration, 0);
}

TEST(AdSettingsTest, TheCommandLineModeOverridesTheFile) {
    ProjectSettings p = project(R"({"mode": "never"})");
    // The dotted key reaches the same setting as the nested "ads" object. It has to be set before
    // fromProject, which copies the mode into its result.
    p.set("ads.mode", "early-close");
    EXPECT_EQ(AdSettings::fromProject(p).mode, AdMode::EarlyClose);
}

TEST(AdSettingsTest, ModeNamesRoundTrip) {
    for (AdMode mode : {AdMode::Always, AdMode::Never, AdMode::Slow, AdMode::Flaky, AdMode::EarlyClose}) {
        const auto name = adModeName(mode);
        EXPECT_NE(adModeNames().find(name), std::string_view::npos) << name;
        EXPECT_EQ(parseAdMode(name), mode) << name;
    }
    // Matching is exact: an empty name, a capital, an underscore for the hyphen and a trailing
    // space are each refused.
    for (std::string_view bad : {"", "Always", "early_close", "always "})
        EXPECT_FALSE(parseAdMode(bad).has_value()) << '"' << bad << '"';
}

TEST(AdSettingsTest, AppKeysAreNineLowercaseHexCharacters) {
    EXPECT_TRUE(isValidAppKey("0a1b2c3d4"));
    EXPECT_TRUE(isValidAppKey("fffffffff"));
    // Each entry breaks one rule: empty, eight characters, ten, capitals, a letter past f, and a
    // space within nine characters.
    for (std::string_view bad : {"", "0a1b2c3d", "0a1b2c3d4e", "0A1B2C3D4", "0a1b2c3g4", "0a1b 2c3d"})
        EXPECT_FALSE(isValidAppKey(bad)) << '"' << bad << '"';
}

}  // namespace
