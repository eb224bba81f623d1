// The sound channels fall silent while the window has lost the focus and come back as the
// player's sound switches say.
#include "game/audio/FocusMute.h"

#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/audio/SoundManager.h"
#include "platform/input/InputSystem.h"
#include "tests/game/audio/SoundFixture.h"

namespace game::test {
namespace {

// Drives a FocusMute component the way the game does: focus changes go in as input events, and the
// result is read from the three channels rather than from the component.
class FocusMuteTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        input = &runtime_->addSubsystem<sc::InputSystem>();
        runtime_->createObject("SoundChannels")->AddComponent<FocusMute>();
        runFrames(1);
    }
    // Pushes one event and runs one frame, so each check that follows expects the change within
    // that single frame.
    void focus(bool gained) {
        sc::InputEvent e;
        e.type = gained ? sc::InputEvent::Type::FocusGained : sc::InputEvent::Type::FocusLost;
        input->push(e);
        runFrames(1);
    }
    // The order is music, loops, effects, so {true, false, false} means that only the music is
    // silent.
    static std::vector<bool> muted() {
        return {BGSoundManager::Instance()->IsMute(), LoopSoundManager::Instance()->IsMute(),
                SoundManager::Instance()->IsMute()};
    }
    sc::InputSystem* input = nullptr;
};

using Flags = std::vector<bool>;

TEST_F(FocusMuteTest, LosingTheFocusMutesEveryChannelUntilItComesBack) {
    ASSERT_EQ(muted(), Flags(3, false));
    focus(false);
    EXPECT_EQ(muted(), Flags(3, true));
    runFrames(10);
    EXPECT_EQ(muted(), Flags(3, true)) << "silent for as long as the focus is away";
    focus(true);
    EXPECT_EQ(muted(), Flags(3, false)) << "switches never stored: both on";
}

TEST_F(FocusMuteTest, TheFocusGivesBackOnlyWhatTheSwitchesAllow) {
    sc::Prefs::SetInt("skey", 1);
    sc::Prefs::SetInt("mkey", 0);
    focus(false);
    focus(true);
    // With mkey at 0 and skey at 1 the music stays muted on return, while both effect channels
    // come back.
    EXPECT_EQ(muted(), Flags({true, false, false}));
    sc::Prefs::SetInt("skey", 0);
    sc::Prefs::SetInt("mkey", 0);
    focus(false);
    focus(true);
    EXPECT_EQ(muted(), Flags(3, true));
}

TEST_F(FocusMuteTest, SwitchesReadWhileAwayStaySilent) {
    focus(false);
    // Neither key is stored, so these reads turn both switches on. Applied directly, that would
    // unmute the channels although the focus is still away.
    SETTINGUTILS::GetSaved_SoundStatus();  // a screen of a scene loaded meanwhile
    SETTINGUTILS::GetSaved_MusicStatus();
    runFrames(1);
    EXPECT_EQ(muted(), Flags(3, true));
}

TEST_F(FocusMuteTest, ItOutlivesSceneLoads) {
    runtime_->LoadScene("Second");
    runFrames(1);
    // The focus is lost only after the load, so the component must still be alive and listening in
    // the second scene.
    focus(false);
    EXPECT_EQ(muted(), Flags(3, true));
}

}  // namespace
}  // namespace game::test
