/*
 * Drives the pause screen of a running level through its buttons and the Escape key, and checks
 * the game clock, the music, the truck's engine sounds and the panel itself. A test starts with
 * startLevel(), which boots and loads the level, then clicks by path and runs frames, which go on
 * in real time while the game clock stands still. Pausing also asks for an interstitial that holds
 * the keys, so a test that goes on with Escape must first let it close. The sound switch shows in
 * the SETTINGUTILS flags, the saved prefs and the mute state of the sound managers, and these have
 * to agree.
 */
#include <gtest/gtest.h>

#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/audio/SoundManager.h"
#include "game/screens/pausePanel.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

// The screen's buttons are children of this object, so click() on them succeeds only while the
// panel is open. The pause button below lies outside it, in the Hud.
const std::string kScreen = "Canvas/Pause";
const std::string kPauseButton = "Canvas/Hud/PauseButton";

class PausePanelTest : public ScreenFixture {
  protected:
    // Looked up on each call, because startLevel() builds a new runtime.
    sc::AudioSource& music() const { return *BGSoundManager::Instance()->source(); }
};

TEST_F(PausePanelTest, PausingFreezesTheClockAndSilencesMusicAndMotor) {
    startLevel(1);
    // Level music plays at 0.3, and Resume must bring back that value and not full volume. The
    // engine sources do go back to 1.0.
    ASSERT_FLOAT_EQ(musicVolume(), 0.3f);
    EXPECT_FALSE(active(kScreen));

    ASSERT_TRUE(click(kPauseButton));
    EXPECT_EQ(sc::Time::timeScale(), 0.0f);
    EXPECT_TRUE(active(kScreen));
    // While this is off, click() on the pause button returns false, so a second press cannot pause
    // again.
    EXPECT_FALSE(button(kPauseButton)->interactable);
    EXPECT_FLOAT_EQ(musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(truck().accelAudio->volume, 0.0f);
    EXPECT_FLOAT_EQ(truck().idleAudio->volume, 0.0f);
    EXPECT_TRUE(logged("Ad Show"));

    // With a time scale of 0 a whole second of frames adds nothing, so the times can be compared
    // exactly. The 0.2 s interstitial must still run out in that second, or it would block the
    // game for as long as it is paused.
    const double gameTime = sc::Time::time();
    runFor(1.0f);
    EXPECT_EQ(sc::Time::time(), gameTime);
    EXPECT_FALSE(sc::AdService::isShowing()) << "the interstitial plays in real time";

    ASSERT_TRUE(click(kScreen + "/Resume"));
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
    EXPECT_FALSE(active(kScreen));
    EXPECT_TRUE(button(kPauseButton)->interactable);
    EXPECT_FLOAT_EQ(musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(truck().accelAudio->volume, 1.0f);
    EXPECT_FLOAT_EQ(truck().idleAudio->volume, 1.0f);
    frames(2);
    EXPECT_GT(sc::Time::time(), gameTime);
}

TEST_F(PausePanelTest, AHeldBeamsHumHoldsWhilePausedAndGoesOnAfter) {
    startLevel(1);
    LoopSoundManager& loops = *LoopSoundManager::Instance();
    loops.PlayLoop({sc::AudioClips::get("beam"), "beam"}, sc::AudioBus::Weapons, 0.3f, 0.0f);
    ASSERT_TRUE(loops.source()->isPlaying());
    ASSERT_TRUE(click(kPauseButton));
    // The voice is paused and not stopped. Nothing in this test starts the loop a second time, yet
    // it has to be playing after Resume.
    EXPECT_TRUE(loops.source()->voice().isPaused());
    ASSERT_TRUE(click(kScreen + "/Resume"));
    EXPECT_TRUE(loops.source()->isPlaying());
}

TEST_F(PausePanelTest, EscapeOpensThePauseScreenAndClosesItAgain) {
    startLevel(1);
    // The fixture adds no input system. It must be added after startLevel(), which replaces the
    // runtime and everything added to it.
    auto& input = runtime->addSubsystem<sc::InputSystem>(runtime->project());
    // Key down and key up go into separate frames, so each tap is a complete press and the next
    // one counts as new.
    const auto tap = [&] {
        input.push({sc::InputEvent::Type::KeyDown, "escape"});
        frames(1);
        input.push({sc::InputEvent::Type::KeyUp, "escape"});
        frames(1);
    };
    tap();
    EXPECT_TRUE(active(kScreen)) << "one press opens it and does not close it in the same frame";
    EXPECT_EQ(sc::Time::timeScale(), 0.0f);
    // The interstitial lasts 0.2 s, so the next tap still falls within it. The ten frames after
    // that tap see it out.
    ASSERT_TRUE(sc::AdService::isShowing()) << "the pause screen's interstitial";
    tap();
    EXPECT_TRUE(active(kScreen)) << "while the ad shows, Escape is the ad's";
    frames(10);
    ASSERT_FALSE(sc::AdService::isShowing());
    tap();
    EXPECT_FALSE(active(kScreen));
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(musicVolume(), 0.3f);
}

TEST_F(PausePanelTest, OnlyTheFirstPauseStartsTheLevelMusicOver) {
    startLevel(1);
    runFor(1.0f);
    // A second of play puts the music clearly past the start, so a restart shows as a jump from
    // over 0.9 s to under 0.1 s.
    ASSERT_GT(music().voice().time(), 0.9f);
    click(kPauseButton);
    frames(1);  // the pause screen's first frame
    EXPECT_LT(music().voice().time(), 0.1f);
    EXPECT_EQ(music().clip.name, "music_level");
    click(kScreen + "/Resume");
    runFor(1.0f);
    const float before = music().voice().time();
    ASSERT_GT(before, 0.9f);
    click(kPauseButton);
    frames(1);
    // At or past `before` means the music was only silenced this time. It may stand still or run
    // on, but must not begin again.
    EXPECT_GE(music().voice().time(), before);
}

TEST_F(PausePanelTest, SoundSwitchMutesEveryChannelAndTheTruckAtOnce) {
    startLevel(1);
    click(kPauseButton);
    ASSERT_TRUE(SETTINGUTILS::sound);
    EXPECT_EQ(scale(kScreen + "/SoundOn"), sc::Vec3(1, 1, 1));
    EXPECT_EQ(scale(kScreen + "/SoundOff"), sc::Vec3(0, 0, 0));

    // The checks follow the click without a frame, so the icons must jump to their scale at once.
    // A tween on game time would never move here, as the clock is stopped.
    ASSERT_TRUE(click(kScreen + "/Sound"));
    EXPECT_TRUE(logged("sounds=False"));
    EXPECT_EQ(sc::Prefs::GetInt("skey"), 0);
    EXPECT_EQ(sc::Prefs::GetInt("mkey"), 0);
    EXPECT_TRUE(BGSoundManager::Instance()->IsMute());
    EXPECT_TRUE(SoundManager::Instance()->IsMute());
    EXPECT_TRUE(LoopSoundManager::Instance()->IsMute());
    // The engine sources sit on the truck, so the switch has to mute them in addition to the three
    // managers.
    EXPECT_TRUE(truck().accelAudio->mute);
    EXPECT_TRUE(truck().idleAudio->mute);
    EXPECT_EQ(scale(kScreen + "/SoundOn"), sc::Vec3(0, 0, 0));
    EXPECT_EQ(scale(kScreen + "/SoundOff"), sc::Vec3(1, 1, 1));

    ASSERT_TRUE(click(kScreen + "/Sound"));
    EXPECT_TRUE(logged("sounds=True"));
    EXPECT_FALSE(BGSoundManager::Instance()->IsMute());
    EXPECT_FALSE(SoundManager::Instance()->IsMute());
    EXPECT_FALSE(LoopSoundManager::Instance()->IsMute());
    EXPECT_FALSE(truck().accelAudio->mute);
    EXPECT_EQ(scale(kScreen + "/SoundOn"), sc::Vec3(1, 1, 1));
}

TEST_F(PausePanelTest, SwitchesOutOfStepAreEachInverted) {
    // Stored before startLevel(), whose boot keeps the prefs, so the level starts with sound on
    // and music off.
    sc::Prefs::SetInt("skey", 1);
    sc::Prefs::SetInt("mkey", 0);
    startLevel(1);
    click(kPauseButton);
    click(kScreen + "/Sound");
    EXPECT_FALSE(SETTINGUTILS::sound);
    EXPECT_TRUE(SETTINGUTILS::music);
    EXPECT_EQ(sc::Prefs::GetInt("skey"), 0);
    EXPECT_EQ(sc::Prefs::GetInt("mkey"), 1);
    // The music flag drives only the music manager and the sound flag the effects manager, so
    // after the click one is heard and the other is not.
    EXPECT_FALSE(BGSoundManager::Instance()->IsMute());
    EXPECT_TRUE(SoundManager::Instance()->IsMute());
    EXPECT_EQ(scale(kScreen + "/SoundOff"), sc::Vec3(1, 1, 1)) << "the icon follows the sound flag";
}

TEST_F(PausePanelTest, RetryRestartsTheClockAndReloadsTheLevel) {
    startLevel(3);
    click(kPauseButton);
    ASSERT_TRUE(click(kScreen + "/Retry"));
    // Checked before the reload frame, so it is the click that restarts the clock and not the new
    // scene.
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "Theme1");
    EXPECT_FALSE(active(kScreen));
}

TEST_F(PausePanelTest, HomeRestartsTheClockAndTheFailScreenTakesThePausesPlace) {
    startLevel(3);
    click(kPauseButton);
    // Lets the pause's 0.2 s interstitial close before the fail screen asks for its own, which
    // gives the two log lines counted below.
    runFor(0.5f);
    ASSERT_TRUE(click(kScreen + "/Home"));
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
    EXPECT_TRUE(active("Canvas/LevelFail"));
    EXPECT_FALSE(active(kScreen)) << "no pause panel left showing under the fail screen";
    EXPECT_EQ(loggedCount("Ad Show"), 2) << "pause and fail screen each ask";
}

}  // namespace
}  // namespace game::test
