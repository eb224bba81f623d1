/*
 * Drives AudioSource components inside a real Runtime and checks what reaches their voices.
 * Sources come from a scene file or from code, frames of a fixed length move time on, and the
 * tests then read isPlaying or the voice itself. Fields of the source are plain data that reach
 * the voice by the end of a frame, while calls such as Play and Pause show in isPlaying at once.
 * Most tests measure time by counting frames; the last one swaps in a loopback backend and
 * measures the mixed sound.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Runtime.h"
#include "tests/platform/audio/SignalTools.h"
#include "tests/platform/core/ContentFixture.h"

namespace sc {
namespace {

constexpr float kFrame = 1.0f / 35.0f;

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The types must be registered before a scene or AddComponent can use them, and class
        // state is reset so nothing carries over from an earlier test.
        registerAudioTypes();
        Registry::resetClassState();
        runtime_ = std::make_unique<Runtime>(RuntimeOptions{files_.dir()});
        runtime_->addSubsystem<AudioSubsystem>();
    }
    void TearDown() override {
        // The runtime goes first, so its objects are gone before the class state they may use is
        // reset.
        runtime_.reset();
        Registry::resetClassState();
    }

    // Sources are quiet unless a test asks otherwise, although the component's own default for
    // playOnAwake is true. The clip is left empty for the test to set.
    AudioSource* newSource(bool playOnAwake = false) {
        auto* source = runtime_->createObject("Speaker")->AddComponent<AudioSource>();
        source->playOnAwake = playOnAwake;
        return source;
    }
    // Runs frames for `seconds`; returns the frames it took until `source` went quiet, or -1.
    int framesUntilSilent(const AudioSource& source, float seconds) {
        // Rounds to the nearest frame count, so 1 s is 35 frames even if the division lands just
        // below. The check follows the frame, so a result of 1 means the sound ended within the
        // first one.
        for (int i = 1; i <= static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            runtime_->frame(kFrame);
            if (!source.isPlaying()) return i;
        }
        return -1;
    }

    // Declared before the runtime, so the content directory outlives the runtime that reads from
    // it.
    test::ContentFixture files_;
    std::unique_ptr<Runtime> runtime_;
    std::shared_ptr<AudioClip> tone_ = test::sineClip("tone", 440.0f, 0.5f);
};

TEST_F(AudioSourceTest, SceneFileSetsEveryFieldAndPlaysOnAwake) {
    files_.scene("Garage", R"({"objects": [{"name": "Truck", "components": [
        {"type": "AudioSource", "clip": "engine_idle", "volume": 0.5, "pitch": 1.25, "loop": true,
         "mute": true, "playOnAwake": true}]}]})");
    runtime_->loadSceneNow("Garage");
    const auto* source = runtime_->Find("Truck")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip.name, "engine_idle");
    // The clip named in the scene is the same shared object that AudioClips hands out, not a copy.
    EXPECT_EQ(source->clip.value, AudioClips::get("engine_idle"));
    EXPECT_TRUE(source->isPlaying());
    const AudioVoice& voice = source->voice();
    EXPECT_EQ(voice.clip(), AudioClips::get("engine_idle"));
    EXPECT_EQ(voice.volume(), 0.5f);
    EXPECT_EQ(voice.pitch(), 1.25f);
    EXPECT_TRUE(voice.loop());
    EXPECT_TRUE(voice.mute());
    // 70 frames are 2 s, which at pitch 1.25 covers 2.5 s of the clip.
    for (int i = 0; i < 70; ++i)
        runtime_->frame(kFrame);
    EXPECT_TRUE(source->isPlaying()) << "a loop plays on";
}

TEST_F(AudioSourceTest, SceneFileDefaultsAndAnUnknownClipIsAContentError) {
    files_.scene("Quiet", R"({"objects": [{"name": "S", "components": [{"type": "AudioSource"}]}]})");
    runtime_->loadSceneNow("Quiet");
    const auto* source = runtime_->Find("S")->GetComponent<AudioSource>();
    // playOnAwake is on by default, but with no clip there is nothing to start.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->playOnAwake);
    EXPECT_EQ(source->voice().volume(), 1.0f);

    files_.scene("Broken", R"({"objects": [{"name": "S", "components": [
        {"type": "AudioSource", "clip": "no_such_sound"}]}]})");
    try {
        runtime_->loadSceneNow("Broken");
        FAIL() << "loaded a scene with an unknown clip";
    } catch (const ContentError& e) {
        // The message has to name both the field and the bad value, so the author of a scene can
        // find the mistake.
        EXPECT_NE(std::string(e.what()).find("clip"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no_such_sound"), std::string::npos) << e.what();
    }
}

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthOnTheFrameClock) {
    AudioSource* source = newSource();
    source->clip.value = tone_;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.5 s is 17.5 frames of 1/35 s: the clip is over after the 18th.
    EXPECT_EQ(framesUntilSilent(*source, 1.0f), 18);
}

TEST_F(AudioSourceTest, SettingsWrittenDirectlyApplyByTheEndOfTheFrame) {
    AudioSource* source = newSource();
    source->clip.value = tone_;
    source->Play();
    // Written after Play and without a setter, so the running voice has to pick the values up
    // during the frame.
    source->pitch = 2.0f;
    source->volume = 0.3f;
    runtime_->frame(kFrame);
    EXPECT_EQ(source->voice().pitch(), 2.0f);
    EXPECT_EQ(source->voice().volume(), 0.3f);
    // Two frames of clip time after one frame shows that the new pitch applied before the voice
    // moved on, not one frame late.
    EXPECT_NEAR(source->voice().time(), 2 * kFrame, 1e-5f);
    // At pitch 2 the 0.5 s tone lasts 0.25 s, or 8.75 frames. It ends in the 9th, and one has
    // already run.
    EXPECT_EQ(framesUntilSilent(*source, 1.0f), 8) << "0.25 s of frames after the first";
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhileTheGameClockIsStopped) {
    AudioSource* source = newSource();
    source->clip.value = tone_;
    source->Play();
    // Stops game time only. The count of 18 matches the test at normal speed, so the voice must
    // not use the scaled clock.
    runtime_->clock().timeScale = 0.0f;
    EXPECT_EQ(framesUntilSilent(*source, 1.0f), 18);
}

TEST_F(AudioSourceTest, PauseUnPauseStopAndOneShots) {
    AudioSource* source = newSource();
    source->clip.value = tone_;
    // Looping keeps the clip from running out, so only Pause and Stop can silence it.
    source->loop = true;
    source->Play();
    runtime_->frame(kFrame);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    for (int i = 0; i < 10; ++i)
        runtime_->frame(kFrame);
    // Ten paused frames leave the position where the single frame before Pause put it.
    EXPECT_NEAR(source->voice().time(), kFrame, 1e-5f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(AudioClips::get("button"), 0.5f);
    // The second overload takes an asset, as a component field holds it. Both one-shots sound
    // together, and they count as playing although the main clip was stopped.
    source->PlayOneShot(Asset<AudioClip>{AudioClips::get("shot"), "shot"});
    EXPECT_EQ(source->voice().oneShotCount(), 2u);
    EXPECT_TRUE(source->isPlaying());
    // Anything above zero means silence came within the 35 frames, since -1 stands for still
    // playing. "shot" may last at most 0.8 s, which is 28 frames.
    EXPECT_GT(framesUntilSilent(*source, 1.0f), 0);
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndSwitchingOnPlaysOnAwakeAgain) {
    AudioSource* source = newSource(true);
    source->clip.value = tone_;
    source->loop = true;
    // The clip was set after the component was added, so the object is switched off and on to wake
    // it with a clip in place.
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "woken with a clip";
    runtime_->frame(kFrame);
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Changed while the component is off, which shows that the flag is read again each time it is
    // switched on.
    source->playOnAwake = false;
    source->setEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheComponentFreesItsVoice) {
    // Compared with a starting count, so voices that exist for other reasons do not matter.
    const std::size_t before = AudioEngine::voiceCount();
    AudioSource* source = newSource();
    EXPECT_EQ(AudioEngine::voiceCount(), before + 1);
    runtime_->Destroy(&source->gameObject());
    // Runs a frame before the count, so the voice need not be freed inside Destroy itself.
    runtime_->frame(kFrame);
    EXPECT_EQ(AudioEngine::voiceCount(), before);
}

TEST_F(AudioSourceTest, OperationsCanBeCalledByName) {
    AudioSource* source = newSource();
    source->clip.value = tone_;
    const TypeInfo* type = Registry::find("AudioSource");
    ASSERT_NE(type, nullptr);
    // Calls go through the type's table of operations with an empty argument list, and each must
    // have the same effect as the direct method.
    type->findOp("Play")->call(*source, {});
    EXPECT_TRUE(source->isPlaying());
    type->findOp("Pause")->call(*source, {});
    EXPECT_FALSE(source->isPlaying());
    type->findOp("UnPause")->call(*source, {});
    EXPECT_TRUE(source->isPlaying());
    type->findOp("Stop")->call(*source, {});
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopbackHearsASourceInAScene) {
    // Destroyed before the new one is built. Assignment alone would construct the second runtime
    // while the first was still alive, and the old audio subsystem would shut down after the new
    // one had started.
    runtime_.reset();
    runtime_ = std::make_unique<Runtime>(RuntimeOptions{files_.dir()});
    runtime_->addSubsystem<AudioSubsystem>(AudioBackend::Loopback);
    ASSERT_EQ(AudioEngine::backend(), AudioBackend::Loopback);
    files_.scene("Menu", R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "music_menu", "loop": true}]}]})");
    runtime_->loadSceneNow("Menu");
    std::vector<float> heard;
    for (int i = 0; i < 35; ++i) {
        // Each pass takes one frame's worth of sound and then advances the runtime by the same
        // time, so the 35 slices join into 1 s of audio.
        const auto mix = AudioEngine::renderLoopback(kFrame);
        heard.insert(heard.end(), mix.begin(), mix.end());
        runtime_->frame(kFrame);
    }
    // The source is never played by hand, so a level above the threshold also shows that
    // playOnAwake carried through to the mix.
    EXPECT_GT(test::rms(heard), 0.02f);
}

}  // namespace
}  // namespace sc
