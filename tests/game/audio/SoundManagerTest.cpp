/*
 * Checks the effect channel, which plays overlapping clips on a growing list of voices, each a
 * PlaySound on its own child object. A play takes the first free voice or makes a new one and
 * marks it with isPlayingClip; a routine on the channel frees it once the clip's length has passed
 * on the game clock. That flag is separate from whether the source is really sounding, and several
 * tests depend on the difference. Entries stay in AudioSources even after their voice is
 * destroyed, so the indexes used here remain stable.
 */
#include "game/audio/SoundManager.h"

#include "game/audio/PlaySound.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/audio/SoundFixture.h"

namespace game::test {
namespace {

class SoundManagerTest : public SoundFixture {
  protected:
    // Gives null for a voice that has been destroyed, while an index past the end of the list
    // throws.
    PlaySound* voice(std::size_t i) const { return channel()->AudioSources.at(i).get(); }
    static SoundManager* channel() { return SoundManager::Instance(); }

    // Built before SetUp runs, which works because clip() needs no runtime.
    sc::Asset<sc::AudioClip> blip_ = clip("blip", 0.25f);
};

TEST_F(SoundManagerTest, TwoEffectsInOneFrameMakeTwoVoicesAndAThirdReusesTheFirst) {
    channel()->PlayAudioClip(blip_, 1.0f);
    // No frame runs between the two plays, so the first voice is still busy and a second has to be
    // made.
    channel()->PlayAudioClip(blip_, 1.0f);
    ASSERT_EQ(channel()->AudioSources.size(), 2u);
    // Object names count from 1 and the list from 0, so AudioSource1 is voice 0.
    EXPECT_EQ(runtime_->Find("SoundManager/AudioSource1"), &voice(0)->gameObject());
    EXPECT_EQ(runtime_->Find("SoundManager/AudioSource2"), &voice(1)->gameObject());
    EXPECT_TRUE(voice(0)->isPlayingClip);
    EXPECT_TRUE(voice(1)->isPlayingClip);
    EXPECT_TRUE(voice(0)->source()->isPlaying());
    EXPECT_EQ(logLines_.size(), 2u) << "one line per new voice";

    runFrames(8);  // 0.229 s: still within the 0.25 s clip
    EXPECT_TRUE(voice(0)->isPlayingClip);
    runFrames(1);  // 0.257 s
    EXPECT_FALSE(voice(0)->isPlayingClip);
    EXPECT_FALSE(voice(1)->isPlayingClip);

    // Both voices are free by now, and the first one in the list is taken.
    channel()->PlayAudioClip(blip_, 1.0f);
    EXPECT_EQ(channel()->AudioSources.size(), 2u);
    EXPECT_TRUE(voice(0)->isPlayingClip);
    EXPECT_FALSE(voice(1)->isPlayingClip);
    EXPECT_EQ(logLines_.size(), 2u) << "a reused voice is not reported";
}

TEST_F(SoundManagerTest, VoicesStayBusyAcrossASceneLoadUntilTheirClipLengthPassedOnTheGameClock) {
    const auto longer = clip("long", 0.5f);
    channel()->PlayAudioClip(longer, 1.0f);
    PlaySound* first = voice(0);
    runtime_->frame(kFrame);
    ASSERT_TRUE(first->source()->isPlaying());

    // With the time scale at 0 frames still run but the voice's wait makes no progress, so the
    // flag can be watched long after the source has stopped.
    runtime_->clock().timeScale = 0;
    runtime_->LoadScene("Second");
    runtime_->frame(kFrame);
    ASSERT_EQ(runtime_->activeSceneName(), "Second");
    ASSERT_EQ(voice(0), first) << "the voice survives the load";
    EXPECT_FALSE(first->source()->isPlaying()) << "the load stops every voice";
    EXPECT_TRUE(first->isPlayingClip);

    runFor(2.0f);  // no game time passes
    EXPECT_TRUE(first->isPlayingClip);
    // Voice 0 is silent but still marked busy, so this play must make a second voice.
    channel()->PlayAudioClip(longer, 1.0f);
    EXPECT_EQ(channel()->AudioSources.size(), 2u) << "a held voice is not free";

    runtime_->clock().timeScale = 1;
    // 0.6 s is enough for both waits, including that of the second voice, which had not yet used
    // any of its 0.5 s.
    runFor(0.6f);
    EXPECT_FALSE(voice(0)->isPlayingClip);
    EXPECT_FALSE(voice(1)->isPlayingClip);
    channel()->PlayAudioClip(longer, 1.0f);
    EXPECT_TRUE(voice(0)->isPlayingClip);
    EXPECT_EQ(channel()->AudioSources.size(), 2u);
}

TEST_F(SoundManagerTest, AVoiceCreatedWhileMutedStartsMutedAndFollowsLaterChanges) {
    channel()->IsMute(true);
    channel()->PlayAudioClip(blip_, 1.0f);
    EXPECT_TRUE(voice(0)->source()->mute);
    EXPECT_TRUE(voice(0)->source()->voice().mute());
    EXPECT_TRUE(voice(0)->source()->isPlaying()) << "muted voices still play";

    channel()->IsMute(false);
    EXPECT_FALSE(channel()->IsMute());
    EXPECT_FALSE(voice(0)->source()->mute);
    // Voice 0 is still within its clip, so this makes a new voice, which must pick up the
    // channel's present state and not the earlier mute.
    channel()->PlayAudioClip(blip_, 1.0f);
    EXPECT_FALSE(voice(1)->source()->mute);
}

TEST_F(SoundManagerTest, VolumeAndMuteReachOnlyVoicesThatAreSwitchedOn) {
    channel()->PlayAudioClip(blip_, 1.0f);
    channel()->PlayAudioClip(blip_, 1.0f);
    // Switches off the voice's object only; the voice stays in the list but the channel passes it
    // over.
    voice(1)->gameObject().SetActive(false);

    channel()->SetVolume(40);
    channel()->IsMute(true);
    EXPECT_FLOAT_EQ(voice(0)->source()->volume, 0.4f);
    EXPECT_TRUE(voice(0)->source()->mute);
    // Still the volume its own play gave it, as the 40 % did not reach it.
    EXPECT_FLOAT_EQ(voice(1)->source()->volume, 1.0f);
    EXPECT_FALSE(voice(1)->source()->mute);

    voice(1)->gameObject().SetActive(true);
    channel()->SetVolume(20);
    EXPECT_FLOAT_EQ(voice(0)->source()->volume, 0.2f);
    EXPECT_FLOAT_EQ(voice(1)->source()->volume, 0.2f);
}

TEST_F(SoundManagerTest, EachPlaySetsTheVoiceVolumeAndANewVoiceStartsAtFullVolume) {
    channel()->SetVolume(10);  // no voice yet: nobody hears it
    // The play's volume is a fraction from 0 to 1, whereas SetVolume takes percent. The 0.6 given
    // here wins over the 10 % set before.
    channel()->PlayAudioClip(blip_, 0.6f);
    EXPECT_FLOAT_EQ(voice(0)->source()->volume, 0.6f);
    EXPECT_FLOAT_EQ(voice(0)->source()->voice().volume(), 0.6f);
    EXPECT_EQ(voice(0)->source()->voice().oneShotCount(), 1u);
}

TEST_F(SoundManagerTest, AnEmptyClipIsIgnored) {
    // Both kinds of empty clip are tried, an empty asset handle and a null pointer. Neither may
    // make a voice or log a line.
    channel()->PlayAudioClip(sc::Asset<sc::AudioClip>{}, 1.0f);
    channel()->PlayAudioClip(std::shared_ptr<sc::AudioClip>{}, 1.0f);
    EXPECT_TRUE(channel()->AudioSources.empty());
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(SoundManagerTest, AVoiceDestroyedMidClipIsSkippedAndItsWaitEndsHarmlessly) {
    channel()->PlayAudioClip(blip_, 1.0f);
    runtime_->Destroy(&voice(0)->gameObject());
    // The object is gone only after a frame, and its list entry then reads as null.
    runtime_->frame(kFrame);
    EXPECT_EQ(voice(0), nullptr);

    runFor(0.5f);  // the routine on the channel outlives the voice it played on
    channel()->PlayAudioClip(blip_, 1.0f);
    // The null entry is neither reused nor removed, so the new voice goes in at index 1 and is
    // numbered 2.
    ASSERT_EQ(channel()->AudioSources.size(), 2u);
    EXPECT_EQ(voice(1)->gameObject().name(), "AudioSource2");
    EXPECT_TRUE(voice(1)->isPlayingClip);
}

TEST_F(SoundManagerTest, SwitchingTheChannelOffFreesItsVoices) {
    channel()->PlayAudioClip(blip_, 1.0f);
    channel()->gameObject().SetActive(false);  // stops the channel's routines
    channel()->gameObject().SetActive(true);
    EXPECT_FALSE(voice(0)->isPlayingClip) << "no routine is left to free it";
    channel()->PlayAudioClip(blip_, 1.0f);
    EXPECT_EQ(channel()->AudioSources.size(), 1u);
}

// On one time line, the first clip starts at 0 s and its wait ends at 0.5 s; the second takes over
// the same voice at 0.3 s and runs to 0.8 s. At 0.6 s the old wait is over and must not have freed
// the voice, and at 0.9 s the newer wait has.
TEST_F(SoundManagerTest, AReleasedVoiceTakenOverIsNotFreedByTheOlderWait) {
    channel()->PlayAudioClip(clip("long", 0.5f), 1.0f);
    // Disabling the component (not its object) releases the voice while its 0.5 s wait runs on.
    channel()->setEnabled(false);
    channel()->setEnabled(true);
    runFor(0.3f);
    channel()->PlayAudioClip(clip("long", 0.5f), 1.0f);
    ASSERT_EQ(channel()->AudioSources.size(), 1u);
    runFor(0.3f);  // the first wait ends here
    EXPECT_TRUE(voice(0)->isPlayingClip) << "the second clip is still within its length";
    runFor(0.3f);
    EXPECT_FALSE(voice(0)->isPlayingClip);
}

TEST_F(SoundManagerTest, VoiceTemplateGivesEachVoiceItsObjectUnderTheChannel) {
    files_.templ("audio/voice", R"({"name": "Voice", "components": [
        {"type": "AudioSource", "volume": 0.3, "pitch": 1.5, "playOnAwake": false}]})");
    files_.scene("WithChannel", R"({"objects": [{"name": "Sfx", "components": [
        {"type": "SoundManager", "voiceTemplate": "audio/voice"}]}]})");
    startRuntime();
    runtime_->loadSceneNow("WithChannel");
    ASSERT_EQ(channel(), runtime_->Find("Sfx")->GetComponent<SoundManager>());

    channel()->IsMute(true);
    // Called directly, without a play, so the values checked below come from the creation of the
    // voice alone.
    PlaySound* made = channel()->CreateAudioSource();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(runtime_->Find("Sfx/AudioSource1"), &made->gameObject());
    EXPECT_FLOAT_EQ(made->source()->pitch, 1.5f) << "the template's source is used";
    // The template's 0.3 is replaced by full volume, while its pitch is kept.
    EXPECT_FLOAT_EQ(made->source()->volume, 1.0f);
    EXPECT_TRUE(made->source()->mute);
    std::vector<sc::AudioSource*> sources;
    made->gameObject().GetComponents(sources);
    // A second source would mean that the channel had added its own beside the template's.
    EXPECT_EQ(sources.size(), 1u);
}

}  // namespace
}  // namespace game::test
