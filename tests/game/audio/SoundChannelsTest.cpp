/*
 * Checks how the three sound channels come into being and how the music and loop channels drive
 * their single source. Instance() returns a channel that already exists, including one placed in a
 * scene, and otherwise makes an object named after the class. The playback tests call the channel
 * and read the result from its AudioSource and the voice beneath it, running frames to move the
 * clip position on.
 */
#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/audio/SoundFixture.h"

namespace game::test {
namespace {

using SoundChannelsTest = SoundFixture;

TEST_F(SoundChannelsTest, EachChannelMakesItsObjectOnceAndKeepsItAcrossSceneLoads) {
    BGSoundManager* music = BGSoundManager::Instance();
    LoopSoundManager* loops = LoopSoundManager::Instance();
    SoundManager* effects = SoundManager::Instance();
    EXPECT_EQ(runtime_->Find("BGSoundManager"), &music->gameObject());
    EXPECT_EQ(runtime_->Find("LoopSoundManager"), &loops->gameObject());
    EXPECT_EQ(runtime_->Find("SoundManager"), &effects->gameObject());

    runtime_->LoadScene("Second");
    // The requested load is carried out during a frame, so each LoadScene needs one before the
    // next step.
    runtime_->frame(kFrame);
    runtime_->LoadScene("Boot");
    runtime_->frame(kFrame);
    EXPECT_EQ(BGSoundManager::Instance(), music);
    EXPECT_EQ(LoopSoundManager::Instance(), loops);
    EXPECT_EQ(SoundManager::Instance(), effects);
    // Both scenes are empty, which leaves the three channel objects as the only roots.
    EXPECT_EQ(runtime_->rootCount(), 3u) << "no second copy was made";
}

TEST_F(SoundChannelsTest, AChannelPlacedInTheSceneIsFoundInsteadOfMade) {
    // The object is called Music so that it can't be mistaken for one made by Instance(), which
    // would carry the class name.
    files_.scene("Menu", R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "volume": 0.1, "playOnAwake": false}, {"type": "BGSoundManager"}]}]})");
    startRuntime();
    // The scene must be loaded before the first Instance() call, or the channel would be made
    // instead of found.
    runtime_->loadSceneNow("Menu");
    BGSoundManager* music = BGSoundManager::Instance();
    EXPECT_EQ(&music->gameObject(), runtime_->Find("Music"));
    EXPECT_EQ(runtime_->Find("BGSoundManager"), nullptr);
    EXPECT_FLOAT_EQ(music->source()->volume, 0.75f) << "the channel sets 75 % over the scene's volume";
    std::vector<sc::AudioSource*> sources;
    music->gameObject().GetComponents(sources);
    EXPECT_EQ(sources.size(), 1u) << "the scene's source is used";
}

TEST_F(SoundChannelsTest, MusicVolumeIsInPercent) {
    BGSoundManager* music = BGSoundManager::Instance();
    EXPECT_FLOAT_EQ(music->source()->volume, 0.75f);
    for (const float percent : {100.0f, 30.0f, 0.0f}) {
        music->SetVolume(percent);
        EXPECT_FLOAT_EQ(music->source()->volume, percent * 0.01f) << percent;
    }
}

TEST_F(SoundChannelsTest, RestartingTheMusicClipPlaysItFromItsStart) {
    BGSoundManager* music = BGSoundManager::Instance();
    const auto song = clip("song", 5.0f);
    music->PlayAudioClip(song);
    runFor(1.0f);
    const sc::AudioVoice& voice = music->source()->voice();
    // Makes sure the position has moved well away from 0, as the restart below would otherwise
    // prove nothing.
    ASSERT_GT(voice.time(), 0.9f);

    music->PlayAudioClip(song);
    EXPECT_TRUE(music->source()->isPlaying());
    EXPECT_FLOAT_EQ(voice.time(), 0.0f);

    runFor(1.0f);
    music->PauseSound();
    EXPECT_FALSE(music->source()->isPlaying());
    // A pause holds the position, so playing again must rewind explicitly and not just carry on as
    // ResumeSound does.
    music->PlayAudioClip(song);
    EXPECT_TRUE(music->source()->isPlaying());
    EXPECT_FLOAT_EQ(voice.time(), 0.0f) << "a paused clip starts over too";
}

TEST_F(SoundChannelsTest, MusicPausesResumesAndStops) {
    BGSoundManager* music = BGSoundManager::Instance();
    music->PlayAudioClip(clip("song", 5.0f));
    runFor(1.0f);
    music->PauseSound();
    const float heldAt = music->source()->voice().time();
    runFor(1.0f);
    EXPECT_FLOAT_EQ(music->source()->voice().time(), heldAt);
    music->ResumeSound();
    EXPECT_TRUE(music->source()->isPlaying());
    EXPECT_FLOAT_EQ(music->source()->voice().time(), heldAt) << "resume carries on";
    music->StopPlaying();
    EXPECT_FALSE(music->source()->isPlaying());
    // Runs for longer than the 5 s clip to show that a stopped clip does not start again by
    // itself.
    runFor(6.0f);
    EXPECT_FALSE(music->source()->isPlaying());
}

TEST_F(SoundChannelsTest, TheLoopChannelLoopsAndOnlyItsMuteIsDriven) {
    LoopSoundManager* loops = LoopSoundManager::Instance();
    EXPECT_TRUE(loops->source()->loop);
    EXPECT_FALSE(loops->IsMute());
    // IsMute with an argument sets the mute, and without one it reads it. Setting it must not
    // start playback.
    loops->IsMute(true);
    EXPECT_TRUE(loops->source()->mute);
    EXPECT_TRUE(loops->IsMute());
    EXPECT_FALSE(loops->source()->isPlaying());
}

}  // namespace
}  // namespace game::test
