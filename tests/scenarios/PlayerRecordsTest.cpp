// The records and awards a player sees, through the real window: the stored records on the level
// tiles and on the SCORES page, the awards on the AWARDS page; SCORES and AWARDS reached by mouse
// presses where the buttons are drawn, by keys and by the pad, and left by Back, Escape and B.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "WindowSessionFixture.h"
#include "game/progress/LevelRecords.h"
#include "platform/render/Png.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kSecond = sc::test::WindowSessionFixture::kFramesPerSecond;
constexpr const char* kLevels = "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels";

class PlayerRecordsTest : public sc::test::WindowSessionFixture {
  protected:
    // Level 2 with truck 0 in 41.25 s and 2 stars, with truck 3 in 38.2 s and 1 star; one award.
    void storeProgress() {
        auto store = sc::PrefsStore::open(dir.string());
        store->setInt("LEVELSUNLOCK", 4);
        store->setInt("LBScore", 123456);
        store->setInt("RatePromptShown", 1);  // asked already: no rate popup over the menu
        store->setInt(game::LevelRecords::key(2, 0, "stars"), 2);
        store->setInt(game::LevelRecords::key(2, 0, "timeUsedMs"), 41'250);
        store->setInt(game::LevelRecords::key(2, 3, "stars"), 1);
        store->setInt(game::LevelRecords::key(2, 3, "timeUsedMs"), 38'200);
        store->setInt("award.untouched", 20261224);
    }

    std::string text(const std::string& path) {
        const sc::SceneObject* object = runtime().Find(path);
        const sc::Text* t = object ? object->GetComponent<sc::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }

    // A picture for a person to look at, when SC_SHOTS names a folder.
    void shot(const std::string& name) {
        if (const char* folder = std::getenv("SC_SHOTS"))
            sc::writePng(window->window().readPixels(), std::string(folder) + "/" + name + ".png");
    }

    // The first launch's welcome popup claimed with Return (its focused button).
    void toMenu() {
        ASSERT_TRUE(waitFor([&] { return shown("AdManager/Popups/Welcome"); }, kSecond * 6));
        frames(kSecond);
        key("down");
        key("return");
        ASSERT_TRUE(waitForPastAds([&] { return shown("Canvas/MenuPage/LB"); }, kSecond * 10));
        frames(kSecond * 2);  // the buttons pop in
    }

    // Presses `path` with the keyboard's arrows and Return, or the pad's d-pad and A.
    void pressByFocus(const std::string& path, bool pad) {
        const char* down = pad ? "dpdown" : "down";
        const char* right = pad ? "dpright" : "right";
        const char* left = pad ? "dpleft" : "left";
        pad ? padButton(down) : key(down);
        for (int step = 0; step < 12; ++step) {
            const sc::Button* focused = sc::Focus::current();
            ASSERT_TRUE(focused) << "no focus on the way to " << path;
            if (focused->gameObject().path() == path) break;
            const float dx = pressPoint(path).canvas.x - pressPoint(focused->gameObject().path()).canvas.x;
            const char* toward = dx > 0 ? right : dx < 0 ? left : down;
            pad ? padButton(toward) : key(toward);
        }
        ASSERT_TRUE(sc::Focus::current() && sc::Focus::current()->gameObject().path() == path)
            << "the focus did not reach " << path;
        pad ? padButton("a") : key("return");
    }
};

TEST_F(PlayerRecordsTest, ScoresShowTheStoredRecordsAndAreLeftByTheBackButton) {
    storeProgress();
    if (!launch()) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(toMenu());
    ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/MenuPage/LB"));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/Records"); }, kSecond));
    frames(5);
    shot("records");
    // The best time is truck 3's; the stars the best of both.
    const std::string stars = text("Canvas/Records/PopUp/Stars");
    const std::string times = text("Canvas/Records/PopUp/Times");
    const std::string trucks = text("Canvas/Records/PopUp/Trucks");
    EXPECT_EQ(times.substr(0, times.find('\n', times.find('\n', times.find('\n') + 1) + 1)),
              "BEST TIME\n--\n38.2 s");
    EXPECT_EQ(trucks.substr(0, trucks.find('\n', trucks.find('\n', trucks.find('\n') + 1) + 1)),
              "TRUCK\n--\nBRUISER");  // the garage panel's name of truck 3
    EXPECT_NE(stars.find("\u2605\u2605\u2606"), std::string::npos) << stars;
    // The welcome bonus of this first launch counts too.
    EXPECT_EQ(text("Canvas/Records/PopUp/Summary"), "LIFETIME SCORE 124456     STARS 2 / 30");

    ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/Records/Back"));
    EXPECT_TRUE(waitFor([&] { return shown("Canvas/MenuPage") && !shown("Canvas/Records"); }, kSecond));

    // The level tiles say the same.
    ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/MenuPage/Play"));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/LevelSelection"); }, kSecond * 2));
    frames(kSecond);
    shot("levels");
    EXPECT_EQ(text(std::string(kLevels) + "/Level2/Unlocked/Record"), "\u2605\u2605\u2606 38.2 s");
    EXPECT_EQ(text(std::string(kLevels) + "/Level1/Unlocked/Record"), "");

    // The garage names the best of the level chosen with the truck shown, truck 0's and not the
    // faster truck 3's.
    ASSERT_NO_FATAL_FAILURE(clickDrawn(std::string(kLevels) + "/Level2/Unlocked"));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/Garage"); }, kSecond * 4));
    EXPECT_EQ(text("Canvas/Garage/BestTime"), "LEVEL 2 BEST WITH THIS TRUCK: 41.3 s");
    ASSERT_NO_FATAL_FAILURE(clickDrawnPastAds("Canvas/Garage/ExtraCoins/Close", kSecond * 5));
    frames(kSecond);
    shot("garage");
    ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/Garage/Next"));
    EXPECT_TRUE(
        waitFor([&] { return text("Canvas/Garage/BestTime") == "LEVEL 2 BEST WITH THIS TRUCK: none yet"; },
                kSecond * 2))
        << text("Canvas/Garage/BestTime");
}

TEST_F(PlayerRecordsTest, AwardsShowTheirConditionsAndDatesAndAreLeftByEscape) {
    storeProgress();
    if (!launch()) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(toMenu());
    ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/MenuPage/Ach"));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/Awards"); }, kSecond));
    frames(5);
    shot("awards");
    const std::string titles = text("Canvas/Awards/PopUp/Titles");
    const std::string dates = text("Canvas/Awards/PopUp/Dates");
    EXPECT_NE(titles.find("UNTOUCHED"), std::string::npos) << titles;
    EXPECT_NE(text("Canvas/Awards/PopUp/Conditions").find("Finish a level without taking damage."),
              std::string::npos);
    // Level 2 finished: the first finish is won at this opening; untouched kept its stored day.
    EXPECT_NE(dates.find("2026-12-24"), std::string::npos) << dates;
    EXPECT_EQ(text("Canvas/Awards/PopUp/Summary"), "3 / 12 WON");  // untouched, first finish, the score

    ASSERT_NO_FATAL_FAILURE(key("escape"));
    EXPECT_TRUE(waitFor([&] { return shown("Canvas/MenuPage") && !shown("Canvas/Awards"); }, kSecond));
}

TEST_F(PlayerRecordsTest, KeyboardAndPadReachBothPagesAndGoBack) {
    if (!launch()) GTEST_SKIP() << noWindow;
    attachPad();
    ASSERT_NO_FATAL_FAILURE(toMenu());
    ASSERT_NO_FATAL_FAILURE(pressByFocus("Canvas/MenuPage/LB", false));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/Records"); }, kSecond));
    ASSERT_NO_FATAL_FAILURE(key("escape"));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/MenuPage/LB") && !shown("Canvas/Records"); }, kSecond));
    frames(kSecond * 2);

    ASSERT_NO_FATAL_FAILURE(pressByFocus("Canvas/MenuPage/Ach", true));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/Awards"); }, kSecond));
    ASSERT_NO_FATAL_FAILURE(padButton("b"));
    EXPECT_TRUE(waitFor([&] { return shown("Canvas/MenuPage") && !shown("Canvas/Awards"); }, kSecond));
}

}  // namespace
