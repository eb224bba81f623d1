/*
 * Drives the settings page of the started menu through its named scene objects, then checks icon
 * scales, the sound switches, saved preferences and opened links. Each test runs startMenu()
 * before open(), which reaches the page through its static Instance, and writes beforehand any
 * preference the page should start from. Time moves only through runFor() and frames(), so a check
 * right after a click sees a tween's first state and a later one its end.
 */
#include <gtest/gtest.h>

#include "game/audio/BGSoundManager.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/screens/MenuPageHandler.h"
#include "game/screens/settingsPage.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

const std::string kPage = "Canvas/Settings";

class SettingsPageTest : public ScreenFixture {
  protected:
    void open() { settingsPage::Instance->Open(); }
};

TEST_F(SettingsPageTest, OpensWithItsEntranceAndTheSavedSwitch) {
    // Saved before the menu starts, so the page opens with sound off: SoundOff at full scale,
    // SoundOn at 0.
    sc::Prefs::SetInt("skey", 0);
    startMenu();
    ASSERT_TRUE(settingsPage::Instance);
    EXPECT_FALSE(active(kPage));
    open();
    EXPECT_TRUE(logged("---- settings open"));
    EXPECT_TRUE(active(kPage));
    EXPECT_FLOAT_EQ(object(kPage + "/PopUp").transform().position().x, -1300);
    EXPECT_EQ(scale(kPage + "/Back"), sc::Vec3(0, 0, 1));
    EXPECT_EQ(scale(kPage + "/SoundOn"), sc::Vec3(0, 0, 0));
    EXPECT_EQ(scale(kPage + "/SoundOff"), sc::Vec3(1, 1, 1));
    runFor(1.0f);
    EXPECT_NEAR(object(kPage + "/PopUp").transform().position().x, 0, 1e-3);
    EXPECT_EQ(scale(kPage + "/Back"), sc::Vec3(1, 1, 1));
}

TEST_F(SettingsPageTest, SoundButtonFlipsBothSwitchesAndAnimatesTheIcons) {
    startMenu();
    open();
    ASSERT_TRUE(click(kPage + "/Sound"));
    EXPECT_TRUE(logged("sounds=False"));
    EXPECT_FALSE(SETTINGUTILS::sound);
    EXPECT_FALSE(SETTINGUTILS::music);
    EXPECT_EQ(sc::Prefs::GetInt("skey"), 0);
    EXPECT_EQ(sc::Prefs::GetInt("mkey"), 0);
    EXPECT_TRUE(BGSoundManager::Instance()->IsMute());
    // The new icon waits out the old one's shrink at scale 0.
    EXPECT_EQ(scale(kPage + "/SoundOff"), sc::Vec3(0, 0, 1));
    runFor(0.5f);
    EXPECT_EQ(scale(kPage + "/SoundOn"), sc::Vec3(0, 0, 1));
    EXPECT_EQ(scale(kPage + "/SoundOff"), sc::Vec3(1, 1, 1));
}

TEST_F(SettingsPageTest, TwoQuickPressesEndOnTheFinalSwitch) {
    startMenu();
    open();
    click(kPage + "/Sound");
    // Two frames leave the first press's tweens unfinished, so the second press has to replace
    // them. A leftover tween would show in the final count or scale.
    frames(2);
    click(kPage + "/Sound");
    runFor(0.6f);
    EXPECT_TRUE(SETTINGUTILS::sound);
    EXPECT_EQ(scale(kPage + "/SoundOn"), sc::Vec3(1, 1, 1));
    EXPECT_EQ(scale(kPage + "/SoundOff").x, 0);
    EXPECT_EQ(sc::Tween::Count(object(kPage + "/SoundOn")), 0);
}

TEST_F(SettingsPageTest, SwitchesOutOfStepAreEachInverted) {
    // The switches start opposite, at 0 and 1, and end at 1 and 0: a press inverts each one and
    // does not bring them into step.
    sc::Prefs::SetInt("skey", 0);
    sc::Prefs::SetInt("mkey", 1);
    startMenu();
    open();
    click(kPage + "/Sound");
    EXPECT_TRUE(SETTINGUTILS::sound);
    EXPECT_FALSE(SETTINGUTILS::music);
    EXPECT_EQ(sc::Prefs::GetInt("skey"), 1);
    EXPECT_EQ(sc::Prefs::GetInt("mkey"), 0);
}

TEST_F(SettingsPageTest, BackReturnsToTheMainMenu) {
    startMenu();
    open();
    MenuPageHandler* menu = MenuPageHandler::Instance();
    ASSERT_NE(menu, nullptr);
    // Hiding the menu and cancelling its pending calls first means the checks below can pass only
    // if Back restores both.
    menu->gameObject().SetActive(false);
    menu->CancelInvoke();
    ASSERT_TRUE(click(kPage + "/Back"));
    EXPECT_FALSE(active(kPage));
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "the main menu page is open again";
    EXPECT_TRUE(menu->IsInvoking("AnimPlayBtn")) << "and starts its play button's pulse";
}

TEST_F(SettingsPageTest, MoreGamesOpensTheDeveloperPageEncoded) {
    startMenu();
    open();
    ASSERT_TRUE(click(kPage + "/MoreGames"));
    ASSERT_EQ(openedLinks().size(), 1u);
    // The space becomes %20 and the ampersand %26; a bare ampersand would end the id parameter
    // early.
    EXPECT_EQ(openedLinks()[0],
              "https://store.steelconvoy.example/apps/developer?id=Example%20Dev%20%26%20Co");
    EXPECT_EQ(sc::Prefs::GetInt("Rateclick"), 0);
}

TEST_F(SettingsPageTest, PromoCodeDoesNothing) {
    startMenu();
    open();
    const std::size_t lines = logLines.size();
    call("settingsPage", "showPromoCode");
    EXPECT_EQ(logLines.size(), lines);
    EXPECT_TRUE(active(kPage));
}

}  // namespace
}  // namespace game::test
