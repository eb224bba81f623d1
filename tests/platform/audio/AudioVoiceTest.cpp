/*
 * Drives an AudioVoice through play, pause, stop, loop, pitch and one-shots and checks the state
 * it reports, once for each backend listed at the end. Time passes when a case calls advance(), so
 * the end of a clip is reached by stepping the engine and not by waiting. The engine is static
 * state shared by the cases: the fixture resets it on both sides of each one and picks the backend
 * before the body creates its voices.
 */
#include "platform/audio/AudioVoice.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioEngine.h"
#include "tests/platform/audio/SignalTools.h"

namespace sc {
namespace {

// The voice state machine must read the same whatever is heard, so every case runs on the silent
// backend and on the loopback mixer.
class AudioVoiceTest : public ::testing::TestWithParam<AudioBackend> {
  protected:
    void SetUp() override {
        AudioEngine::reset();
        AudioEngine::init(GetParam());
        // An init that fails can leave the Null backend running. A fatal failure here skips the
        // body, so a Loopback case cannot quietly pass as a second Null run.
        ASSERT_EQ(AudioEngine::backend(), GetParam());
    }
    void TearDown() override { AudioEngine::reset(); }

    // Moves time on; the loopback mixes the same stretch first, as the device would play it.
    static void advance(float seconds) {
        if (AudioEngine::backend() == AudioBackend::Loopback) AudioEngine::renderLoopback(seconds);
        AudioEngine::update(seconds);
    }

    // Seconds until the voice stops, in steps of 10 ms.
    static float secondsUntilSilent(const AudioVoice& voice) {
        int steps = 0;
        // The cap of 1000 steps, 10 s of engine time, ends the loop for a voice that never stops.
        // The slowest caller, a 0.5 s clip at pitch 0.5, needs about 100.
        while (voice.isPlaying() && steps < 1000) {
            advance(0.01f);
            ++steps;
        }
        return static_cast<float>(steps) * 0.01f;
    }

    // The steps in the cases are worked out against these lengths, 0.5 s and 0.3 s, so a change to
    // either one upsets their sums.
    std::shared_ptr<AudioClip> half_ = test::sineClip("half", 440.0f, 0.5f);
    std::shared_ptr<AudioClip> short_ = test::sineClip("short", 660.0f, 0.3f);
};

TEST_P(AudioVoiceTest, PlayRunsForTheClipLengthThenStops) {
    AudioVoice v;
    v.setClip(half_);
    EXPECT_FALSE(v.isPlaying());
    v.play();
    EXPECT_TRUE(v.isPlaying());
    advance(0.4f);
    EXPECT_TRUE(v.isPlaying());
    EXPECT_NEAR(v.time(), 0.4f, 1e-5f);
    // 0.4 + 0.11 = 0.51 s passes the end at 0.5 s. A clip that runs out goes back to 0; it does
    // not stay at its length.
    advance(0.11f);
    EXPECT_FALSE(v.isPlaying());
    EXPECT_EQ(v.time(), 0.0f);
}

TEST_P(AudioVoiceTest, PlayWithoutAClipDoesNothing) {
    AudioVoice v;
    v.play();
    EXPECT_FALSE(v.isPlaying());
}

TEST_P(AudioVoiceTest, PlayAgainRestartsFromTheBeginning) {
    AudioVoice v;
    v.setClip(half_);
    v.play();
    advance(0.3f);
    v.play();
    EXPECT_EQ(v.time(), 0.0f);
    // Had the second play() kept the position, 0.3 + 0.4 s would be past the end; counted from
    // zero, 0.4 s is still inside the clip.
    advance(0.4f);
    EXPECT_TRUE(v.isPlaying());
}

TEST_P(AudioVoiceTest, StopEndsAtOnceAndRewinds) {
    AudioVoice v;
    v.setClip(half_);
    v.play();
    advance(0.2f);
    v.stop();
    EXPECT_FALSE(v.isPlaying());
    EXPECT_EQ(v.time(), 0.0f);
    advance(0.1f);
    EXPECT_FALSE(v.isPlaying());
}

TEST_P(AudioVoiceTest, PauseHoldsThePositionAndResumeCarriesOn) {
    AudioVoice v;
    v.setClip(half_);
    v.play();
    advance(0.2f);
    v.pause();
    EXPECT_FALSE(v.isPlaying());
    EXPECT_TRUE(v.isPaused());
    // Twice the clip's length, so time counted during the pause would have ended it.
    advance(1.0f);
    EXPECT_NEAR(v.time(), 0.2f, 1e-5f);
    v.resume();
    EXPECT_TRUE(v.isPlaying());
    // From 0.2 s this reaches 0.45 s, and the 0.1 s after it passes the end: the pause used up
    // none of the clip.
    advance(0.25f);
    EXPECT_TRUE(v.isPlaying());
    advance(0.1f);
    EXPECT_FALSE(v.isPlaying());
}

TEST_P(AudioVoiceTest, PauseWithNothingPlayingIsIgnored) {
    AudioVoice v;
    v.setClip(half_);
    v.pause();
    EXPECT_FALSE(v.isPaused());
    // If the ignored pause had left a flag behind, this one-shot would start out held.
    v.playOneShot(short_);
    EXPECT_TRUE(v.isPlaying());
}

TEST_P(AudioVoiceTest, PlayOnAPausedClipCarriesOnWhereItWas) {
    AudioVoice v;
    v.setClip(half_);
    v.play();
    advance(0.2f);
    v.pause();
    v.play();
    EXPECT_TRUE(v.isPlaying());
    EXPECT_FALSE(v.isPaused());
    EXPECT_NEAR(v.time(), 0.2f, 1e-5f);
    v.play();
    EXPECT_EQ(v.time(), 0.0f) << "playing again restarts";
}

TEST_P(AudioVoiceTest, LoopWrapsUntilLoopIsSwitchedOff) {
    AudioVoice v;
    v.setClip(half_);
    v.setLoop(true);
    v.play();
    // 0.7 s is one pass of 0.5 s and 0.2 s of the next.
    advance(0.7f);
    EXPECT_TRUE(v.isPlaying());
    EXPECT_NEAR(v.time(), 0.2f, 1e-5f);
    // Two seconds are four whole passes, so the position comes round to 0.2 s again.
    advance(2.0f);
    EXPECT_TRUE(v.isPlaying());
    // Without loop it plays out the current pass.
    v.setLoop(false);
    EXPECT_NEAR(v.time(), 0.2f, 1e-4f);
    advance(0.25f);
    EXPECT_TRUE(v.isPlaying());
    advance(0.1f);
    EXPECT_FALSE(v.isPlaying());
}

TEST_P(AudioVoiceTest, PitchScalesHowLongAClipAndAOneShotLast) {
    for (const float pitch : {1.0f, 2.0f, 0.5f}) {
        AudioVoice clip;
        clip.setClip(half_);
        clip.setPitch(pitch);
        clip.play();
        // The count goes up in whole 10 ms steps and may overshoot by one, hence a tolerance of
        // one step and a little rounding. At pitch 2 the clip takes 0.25 s, at 0.5 a full second.
        EXPECT_NEAR(secondsUntilSilent(clip), 0.5f / pitch, 0.0101f) << "clip at pitch " << pitch;

        AudioVoice shot;
        shot.setPitch(pitch);
        shot.playOneShot(half_);
        EXPECT_NEAR(secondsUntilSilent(shot), 0.5f / pitch, 0.0101f) << "one-shot at pitch " << pitch;
    }
}

TEST_P(AudioVoiceTest, PitchChangeMidwayUsesEachPitchForItsStretch) {
    AudioVoice v;
    v.setClip(half_);
    v.play();
    advance(0.2f);
    v.setPitch(2.0f);
    advance(0.1f);
    // 0.2 s at pitch 1 and 0.1 s at pitch 2 come to 0.2 + 0.2 = 0.4 s of clip. The last 0.1 s then
    // takes 0.05 s, which the next step covers.
    EXPECT_NEAR(v.time(), 0.4f, 1e-5f);
    advance(0.06f);
    EXPECT_FALSE(v.isPlaying());
}

TEST_P(AudioVoiceTest, PitchZeroHoldsTheClipWhereItIs) {
    AudioVoice v;
    v.setClip(half_);
    v.play();
    advance(0.1f);
    v.setPitch(0.0f);
    advance(5.0f);
    EXPECT_TRUE(v.isPlaying());
    EXPECT_NEAR(v.time(), 0.1f, 1e-5f);
}

TEST_P(AudioVoiceTest, MutedVoicesKeepTime) {
    AudioVoice v;
    v.setClip(half_);
    v.setMute(true);
    v.play();
    EXPECT_TRUE(v.isPlaying());
    EXPECT_NEAR(secondsUntilSilent(v), 0.5f, 0.0101f);
}

TEST_P(AudioVoiceTest, OneShotsOverlapAndEachEndsAfterItsLength) {
    AudioVoice v;
    v.playOneShot(half_);
    advance(0.2f);
    v.playOneShot(half_, 0.5f);
    EXPECT_EQ(v.oneShotCount(), 2u);
    // Now at 0.55 s: the first one-shot ended at 0.5 s, the second began at 0.2 s and runs until
    // 0.7 s.
    advance(0.35f);
    EXPECT_EQ(v.oneShotCount(), 1u);
    EXPECT_TRUE(v.isPlaying());
    advance(0.2f);
    EXPECT_EQ(v.oneShotCount(), 0u);
    EXPECT_FALSE(v.isPlaying());
}

TEST_P(AudioVoiceTest, OneShotsLeaveTheClipAlone) {
    AudioVoice v;
    v.setClip(half_);
    v.setLoop(true);
    v.play();
    advance(0.1f);
    v.playOneShot(short_);
    // The loop has come to 0.1 + 0.45 = 0.55 s, which wraps to 0.05 s, while the 0.3 s one-shot is
    // over.
    advance(0.45f);
    EXPECT_EQ(v.oneShotCount(), 0u);
    EXPECT_TRUE(v.isPlaying());
    EXPECT_NEAR(v.time(), 0.05f, 1e-5f);
}

TEST_P(AudioVoiceTest, PauseAndStopApplyToOneShots) {
    AudioVoice v;
    v.playOneShot(short_);
    advance(0.1f);
    v.pause();
    advance(1.0f);
    // A held one-shot is still counted although isPlaying() is false, so the two answers differ
    // during a pause.
    EXPECT_EQ(v.oneShotCount(), 1u);
    EXPECT_FALSE(v.isPlaying());
    v.resume();
    advance(0.15f);
    EXPECT_TRUE(v.isPlaying());
    v.stop();
    EXPECT_EQ(v.oneShotCount(), 0u);
    EXPECT_FALSE(v.isPlaying());
}

TEST_P(AudioVoiceTest, OneShotWithoutAClipIsIgnored) {
    AudioVoice v;
    v.playOneShot(nullptr);
    EXPECT_FALSE(v.isPlaying());
    EXPECT_EQ(v.oneShotCount(), 0u);
}

TEST_P(AudioVoiceTest, AnotherClipStopsTheVoiceButTheSameClipDoesNot) {
    AudioVoice v;
    v.setClip(half_);
    v.play();
    v.setClip(half_);
    EXPECT_TRUE(v.isPlaying());
    v.setClip(short_);
    EXPECT_FALSE(v.isPlaying());
    EXPECT_EQ(v.clip(), short_);
}

TEST_P(AudioVoiceTest, SettingsAreClampedToTheirRanges) {
    struct Case {
        float in, volume, pitch;
    };
    // 1.5 tells the two ranges apart: volume stops at 1, pitch keeps it. NaN compares false with
    // every number, so a plain pair of comparisons could let it through; both setters turn it into
    // 0.
    for (const Case& c : {Case{-1.0f, 0.0f, 0.0f}, Case{0.5f, 0.5f, 0.5f}, Case{1.5f, 1.0f, 1.5f},
                          Case{9.0f, 1.0f, AudioVoice::kMaxPitch}, Case{std::nanf(""), 0.0f, 0.0f}}) {
        AudioVoice v;
        v.setVolume(c.in);
        v.setPitch(c.in);
        EXPECT_EQ(v.volume(), c.volume) << c.in;
        EXPECT_EQ(v.pitch(), c.pitch) << c.in;
    }
}

TEST_P(AudioVoiceTest, NonPositiveTimeStepsAreIgnored) {
    AudioVoice v;
    v.setClip(half_);
    v.play();
    // Calls update() directly, since advance() would also ask the loopback to render a zero,
    // negative or NaN stretch.
    for (const float dt : {0.0f, -1.0f, std::nanf("")})
        AudioEngine::update(dt);
    EXPECT_EQ(v.time(), 0.0f);
}

TEST_P(AudioVoiceTest, MovedVoiceKeepsItsStateAndItsPlaceInTheEngine) {
    const std::size_t before = AudioEngine::voiceCount();
    {
        AudioVoice a;
        a.setClip(half_);
        a.setVolume(0.25f);
        a.play();
        AudioVoice b = std::move(a);
        // The moved-from voice is still alive here, yet the count is up by one only: a move hands
        // over the place in the engine and does not add another.
        EXPECT_EQ(AudioEngine::voiceCount(), before + 1);
        advance(0.2f);
        EXPECT_TRUE(b.isPlaying());
        EXPECT_NEAR(b.time(), 0.2f, 1e-5f);
        EXPECT_EQ(b.volume(), 0.25f);
        AudioVoice c;
        c = std::move(b);
        // Three objects exist and one place is taken, so move assignment leaves no entry behind
        // for the target's old state or for the source.
        EXPECT_EQ(AudioEngine::voiceCount(), before + 1);
        EXPECT_TRUE(c.isPlaying());
    }
    EXPECT_EQ(AudioEngine::voiceCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioVoiceTest,
                         ::testing::Values(AudioBackend::Null, AudioBackend::Loopback),
                         [](const ::testing::TestParamInfo<AudioBackend>& info) {
                             // GoogleTest needs a different suffix for each value. Another backend
                             // added to the list needs its own branch, or it would be named
                             // Loopback too.
                             return info.param == AudioBackend::Null ? "Null" : "Loopback";
                         });

}  // namespace
}  // namespace sc
