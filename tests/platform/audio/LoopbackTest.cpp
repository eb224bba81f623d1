/*
 * Plays voices into the loopback device and measures the rendered mix, so these cases check what
 * is heard and not only what a voice reports. play() renders and updates frame by frame and
 * collects the left channel, from which a case takes level, frequency or audible length. Loudness
 * is mostly judged as a ratio to a stretch rendered earlier in the same case, which keeps the
 * checks free of the mixer's absolute level. The engine is shared static state that the fixture
 * resets before and after each case.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioVoice.h"
#include "tests/platform/audio/SignalTools.h"

namespace sc {
namespace {

constexpr int kRate = AudioEngine::kLoopbackRate;
constexpr float kFrame = 1.0f / 35.0f;  // 1260 frames: the headless frame time

class LoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::reset();
        AudioEngine::init(AudioBackend::Loopback);
        ASSERT_EQ(AudioEngine::backend(), AudioBackend::Loopback);
    }
    void TearDown() override { AudioEngine::reset(); }

    // Plays on for `seconds` frame by frame, as the game loop would, and returns the left channel.
    static std::vector<float> play(float seconds) {
        std::vector<float> left;
        // Rounds to whole frames, so a stretch can be off by up to half a frame, about 14 ms: 0.5
        // s is 17.5 frames.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            // Rendering comes before update() so that the voice is still running while its last
            // samples are mixed. The other way round, a clip ending in this frame could be stopped
            // before they are heard.
            const auto mix = AudioEngine::renderLoopback(kFrame);
            // 44100 / 35 is exactly 1260, so frames leave no fraction over and the pieces join up
            // without a gap.
            EXPECT_EQ(mix.size(), 1260u * AudioEngine::kLoopbackChannels);
            const auto l = test::channel(mix, AudioEngine::kLoopbackChannels, 0);
            left.insert(left.end(), l.begin(), l.end());
            AudioEngine::update(kFrame);
        }
        return left;
    }

    std::shared_ptr<AudioClip> tone_ = test::sineClip("tone", 440.0f, 0.5f);
};

TEST_F(LoopbackTest, PlayedClipIsHeardForItsLengthAtItsFrequency) {
    AudioVoice v;
    v.setClip(tone_);
    v.play();
    const auto out = play(1.0f);
    const test::Span span = test::audibleSpan(out, kRate);
    EXPECT_NEAR(span.start, 0.0, 0.005);
    EXPECT_NEAR(span.length(), 0.5, 0.01);
    EXPECT_GT(test::rms(test::slice(out, 0.05, 0.45, kRate)), 0.1f);
    EXPECT_NEAR(test::crossingHz(test::slice(out, 0.05, 0.45, kRate), kRate), 440.0, 5.0);
}

TEST_F(LoopbackTest, PitchShiftsTheFrequencyAndShortensTheSound) {
    for (const float pitch : {2.0f, 0.75f}) {
        AudioVoice v;
        v.setClip(tone_);
        v.setPitch(pitch);
        v.play();
        const auto out = play(1.0f);
        // 0.25 s at pitch 2 and 0.667 s at 0.75, both well inside the second that is rendered. The
        // frequency check trims 20 ms from each end of that.
        const double heard = 0.5 / pitch;
        EXPECT_NEAR(test::audibleSpan(out, kRate).length(), heard, 0.01) << pitch;
        EXPECT_NEAR(test::crossingHz(test::slice(out, 0.02, heard - 0.02, kRate), kRate), 440.0 * pitch, 8.0)
            << pitch;
        EXPECT_FALSE(v.isPlaying());
    }
}

TEST_F(LoopbackTest, PitchChangeWhilePlayingIsHeard) {
    AudioVoice v;
    v.setClip(tone_);
    // The two stretches together are longer than the 0.5 s clip, so without the loop it would end
    // during the second one.
    v.setLoop(true);
    v.play();
    const auto before = play(0.3f);
    v.setPitch(1.5f);
    const auto after = play(0.3f);
    EXPECT_NEAR(test::crossingHz(test::slice(before, 0.02, 0.3, kRate), kRate), 440.0, 5.0);
    // 440 * 1.5 = 660 Hz. The first 20 ms are skipped so that the change of pitch has settled.
    EXPECT_NEAR(test::crossingHz(test::slice(after, 0.02, 0.3, kRate), kRate), 660.0, 8.0);
}

TEST_F(LoopbackTest, MuteAndZeroVolumeAreSilentAndHalfVolumeIsHalfAsLoud) {
    AudioVoice reference;
    reference.setClip(tone_);
    reference.play();
    const float full = test::rms(play(0.4f));
    // Left running, the reference would sound under the cases below, and the silent ones demand a
    // peak of exactly 0.
    reference.stop();

    struct Case {
        bool mute;
        float volume;
        float ratio;
    };
    for (const Case& c : {Case{true, 1.0f, 0.0f}, Case{false, 0.0f, 0.0f}, Case{false, 0.5f, 0.5f}}) {
        AudioVoice v;
        v.setClip(tone_);
        v.setMute(c.mute);
        v.setVolume(c.volume);
        v.play();
        const auto out = play(0.4f);
        if (c.ratio == 0.0f) {
            EXPECT_EQ(test::peak(out), 0.0f) << "mute " << c.mute << " volume " << c.volume;
        } else {
            EXPECT_NEAR(test::rms(out) / full, c.ratio, 0.02f);
        }
    }
}

TEST_F(LoopbackTest, MasterGainScalesEverythingHeardAndLeavesTheVoicesAlone) {
    AudioVoice v;
    v.setClip(tone_);
    v.setLoop(true);
    v.play();
    const float full = test::rms(play(0.3f));
    AudioEngine::setMasterGain(0.2f);
    play(0.1f);  // OpenAL ramps a gain change over a few milliseconds
    const float ducked = test::rms(play(0.3f));
    EXPECT_NEAR(ducked / full, 0.2f, 0.02f);
    // The master gain acts on the output and is not written into the voices, so a voice still
    // reports the volume it was given.
    EXPECT_EQ(v.volume(), 1.0f);
    EXPECT_TRUE(v.isPlaying());

    // Opens a new device while the voice is looping. The voice has to be picked up by it, and the
    // gain has to hold from the first frame, as nothing is played here to let it settle.
    AudioEngine::init(AudioBackend::Loopback);
    EXPECT_NEAR(test::rms(play(0.3f)) / full, 0.2f, 0.02f) << "the gain carries over a new device";
    AudioEngine::setMasterGain(1.0f);
    play(0.1f);
    EXPECT_NEAR(test::rms(play(0.3f)) / full, 1.0f, 0.02f);
}

TEST_F(LoopbackTest, BusGainScalesItsOwnVoicesOnlyAndMayLiftThem) {
    AudioVoice music, click;
    music.setBus(AudioBus::Music);
    click.setBus(AudioBus::Interface);
    for (AudioVoice* v : {&music, &click}) {
        v->setClip(tone_);
        v->setLoop(true);
        // Leaves room for the lifts below: 0.25 * 3 = 0.75 stays under full volume, so clipping
        // does not bend the ratio.
        v->setVolume(0.25f);
    }
    music.play();
    // Each voice is measured alone, because two copies of one tone playing together could not be
    // told apart in the mix.
    const float musicAlone = test::rms(play(0.3f));
    music.stop();
    click.play();
    const float clickAlone = test::rms(play(0.3f));
    click.stop();

    struct Case {
        float gain;
        AudioBus bus;
    };
    for (const Case c : {Case{2.0f, AudioBus::Music}, Case{0.5f, AudioBus::Music},
                         Case{0.0f, AudioBus::Music}, Case{3.0f, AudioBus::Interface}}) {
        AudioEngine::setBusGain(c.bus, c.gain);
        music.play();
        // Thrown away, like the same call for the other voice, so that a gain still ramping does
        // not enter the measurement.
        play(0.1f);
        // The voice on the bus that was changed must follow the gain; the one on the other bus
        // must stay at a ratio of 1.
        EXPECT_NEAR(test::rms(play(0.3f)) / musicAlone, c.bus == AudioBus::Music ? c.gain : 1.0f, 0.03f)
            << c.gain;
        music.stop();
        click.play();
        play(0.1f);
        EXPECT_NEAR(test::rms(play(0.3f)) / clickAlone, c.bus == AudioBus::Interface ? c.gain : 1.0f, 0.03f)
            << c.gain;
        click.stop();
        // Back to 1, so that the next case finds just one bus changed.
        AudioEngine::setBusGain(c.bus, 1.0f);
    }
    AudioEngine::setBusGain(AudioBus::Music, 0.5f);
    AudioEngine::init(AudioBackend::Loopback);
    music.play();
    EXPECT_NEAR(test::rms(play(0.3f)) / musicAlone, 0.5f, 0.03f) << "the gain carries over a new device";
    EXPECT_EQ(music.volume(), 0.25f);
    // Gains outside the range are clamped and not refused: below zero gives 0, too high gives
    // kMaxBusGain.
    AudioEngine::setBusGain(AudioBus::Weapons, -1.0f);
    EXPECT_EQ(AudioEngine::busGain(AudioBus::Weapons), 0.0f);
    AudioEngine::setBusGain(AudioBus::Weapons, 100.0f);
    EXPECT_EQ(AudioEngine::busGain(AudioBus::Weapons), AudioEngine::kMaxBusGain);
}

TEST_F(LoopbackTest, PanPutsTheVoiceAndItsOneShotsOnTheirSide) {
    for (const bool oneShot : {false, true}) {
        for (const float pan : {-1.0f, 0.0f, 0.6f}) {
            AudioVoice v;
            v.setPan(pan);
            if (oneShot) {
                v.playOneShot(tone_);
            } else {
                v.setClip(tone_);
                v.play();
            }
            // Rendered directly because play() keeps the left channel only. 0.3 s stays inside the
            // 0.5 s tone, so both sides are measured while it sounds.
            const auto mix = AudioEngine::renderLoopback(0.3f);
            AudioEngine::update(0.3f);
            const float left = test::rms(test::channel(mix, 2, 0));
            const float right = test::rms(test::channel(mix, 2, 1));
            // Rules out silence first: with two silent channels the division below would be 0 / 0
            // and the side checks would say nothing about the pan.
            ASSERT_GT(left + right, 0.1f) << pan;
            if (pan == 0.0f)
                EXPECT_NEAR(left / right, 1.0f, 0.02f) << oneShot;
            else if (pan < 0.0f)
                EXPECT_GT(left, 4.0f * right) << oneShot;
            else
                EXPECT_GT(right, 1.5f * left) << oneShot;
            v.stop();
            // Gives the stopped source time to fade, so that its tail does not reach the channels
            // of the next round.
            AudioEngine::renderLoopback(0.05f);
        }
    }
}

TEST_F(LoopbackTest, UnmutingBringsTheSoundBackInPlace) {
    AudioVoice v;
    v.setClip(tone_);
    v.setLoop(true);
    v.setMute(true);
    v.play();
    EXPECT_EQ(test::peak(play(0.2f)), 0.0f);
    // No new play() is needed: the voice went on running while muted, and unmuting only makes it
    // audible.
    v.setMute(false);
    EXPECT_GT(test::rms(play(0.2f)), 0.1f);
}

TEST_F(LoopbackTest, PauseIsSilentAndResumeFinishesTheClip) {
    AudioVoice v;
    v.setClip(tone_);
    v.play();
    const auto first = play(0.2f);
    v.pause();
    const auto paused = play(0.5f);
    v.resume();
    const auto rest = play(0.5f);
    EXPECT_NEAR(test::audibleSpan(first, kRate).length(), 0.2, 0.01);
    EXPECT_EQ(test::peak(paused), 0.0f);
    // 0.2 s of the 0.5 s clip were heard before the pause, so 0.3 s remain, and the stretch is
    // long enough to show where they end.
    EXPECT_NEAR(test::audibleSpan(rest, kRate).length(), 0.3, 0.01);
}

TEST_F(LoopbackTest, StopSilencesAtOnce) {
    AudioVoice v;
    v.setClip(tone_);
    v.setLoop(true);
    v.play();
    play(0.2f);
    v.stop();
    // OpenAL fades a stopped source out over a few samples.
    EXPECT_LT(test::peak(test::slice(play(0.2f), 0.005, 0.2, kRate)), 1e-4f);
}

TEST_F(LoopbackTest, LoopKeepsSounding) {
    AudioVoice v;
    v.setClip(tone_);
    v.setLoop(true);
    v.play();
    // More than three passes of the 0.5 s clip; the stretch measured next includes the wrap at 1.5
    // s.
    const auto out = play(1.6f);
    EXPECT_GT(test::rms(test::slice(out, 1.4, 1.6, kRate)), 0.1f);
    EXPECT_TRUE(v.isPlaying());
}

TEST_F(LoopbackTest, OneShotsSoundTogetherWithTheClip) {
    AudioVoice v;
    v.setClip(tone_);
    v.setLoop(true);
    v.play();
    const float alone = test::rms(play(0.3f));
    v.playOneShot(test::sineClip("high", 1000.0f, 0.3f));
    v.playOneShot(test::sineClip("higher", 1500.0f, 0.3f));
    const float together = test::rms(play(0.3f));
    // Both one-shots are over by now, and the loop must be back at its former level.
    const float afterwards = test::rms(play(0.3f));
    // Unrelated sines add in power: three equal tones have sqrt(3) times the level of one.
    EXPECT_NEAR(together / alone, std::sqrt(3.0f), 0.1f);
    EXPECT_NEAR(afterwards / alone, 1.0f, 0.02f);
}

TEST_F(LoopbackTest, ManyOverlappingOneShotsStayTracked) {
    // More one-shots than the device has sources for: the state still counts every one.
    AudioVoice v;
    // The copies start together and are in phase, so they add up to at most 40 * 0.02 = 0.8 of one
    // at full volume.
    for (int i = 0; i < 40; ++i)
        v.playOneShot(tone_, 0.02f);
    EXPECT_EQ(v.oneShotCount(), 40u);
    EXPECT_GT(test::rms(play(0.2f)), 0.0f);
    // With the 0.2 s above this makes 0.6 s, past the end of the 0.5 s one-shots, whether or not
    // each of them had a source.
    play(0.4f);
    EXPECT_EQ(v.oneShotCount(), 0u);
    v.playOneShot(tone_);
    EXPECT_GT(test::rms(play(0.2f)), 0.1f) << "sources come back to the pool";
}

TEST_F(LoopbackTest, VoiceStartedBeforeTheDeviceIsHeardFromWhereItIs) {
    // SetUp has already opened the loopback; this closes it so that the voice starts without a
    // device.
    AudioEngine::reset();
    AudioVoice v;
    v.setClip(tone_);
    v.play();
    // Time counts even with no device open: 0.3 s of the clip pass unheard, which leaves 0.2 s for
    // the loopback to play.
    AudioEngine::update(0.3f);
    AudioEngine::init(AudioBackend::Loopback);
    EXPECT_NEAR(test::audibleSpan(play(0.5f), kRate).length(), 0.2, 0.01);
}

TEST_F(LoopbackTest, BuiltInSoundPlaysOnTheLoopback) {
    AudioVoice v;
    v.setClip(AudioClips::get("button"));
    v.play();
    const auto out = play(0.3f);
    EXPECT_GT(test::peak(out), 0.1f);
    // Half of what was rendered, so a sound that went on and on would fail.
    EXPECT_LT(test::audibleSpan(out, kRate).length(), 0.15);
}

TEST_F(LoopbackTest, SameScriptRendersTheSameSamples) {
    // Each run resets the engine and uses a voice of its own, so nothing carries over from the
    // first to the second. Pitch change and one-shot come at the same frame both times.
    const auto script = [this] {
        AudioEngine::reset();
        AudioEngine::init(AudioBackend::Loopback);
        AudioVoice v;
        v.setClip(tone_);
        v.setLoop(true);
        v.play();
        auto out = play(0.2f);
        v.setPitch(1.3f);
        v.playOneShot(AudioClips::get("shot"));
        const auto more = play(0.3f);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    // Exact equality, with no tolerance: rendering must not depend on the clock or on a thread's
    // timing.
    EXPECT_EQ(script(), script());
}

TEST_F(LoopbackTest, OtherBackendsRenderNothing) {
    AudioEngine::init(AudioBackend::Null);
    // The result is an empty buffer and not a silent one, so a caller cannot count on its size
    // under another backend.
    EXPECT_TRUE(AudioEngine::renderLoopback(0.1f).empty());
}

}  // namespace
}  // namespace sc
