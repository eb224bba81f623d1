/*
 * Checks how a call on the sound facade becomes a playing voice: which clip, volume, bus and pitch
 * it gets, and when it plays nothing at all. Effects are read back from the newest entry in
 * SoundManager's AudioSources, music from the single source of BGSoundManager. The clips are long
 * enough to keep earlier voices busy, so each effect adds a voice and the newest one belongs to
 * the latest call. Where silence is expected, the tests look for the channel's scene object and
 * take its absence as proof that nothing was sent there.
 */
#include "game/audio/AudioClipManager.h"

#include <functional>

#include "game/audio/BGSoundManager.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/audio/SoundFixture.h"

namespace game::test {
namespace {

class AudioClipManagerTest : public SoundFixture {
  protected:
    // A facade whose table has `entries` long clips ("e0", "e1", ...) so every effect holds its voice.
    AudioClipManager* facade(int entries) {
        // The component lives on a scene object of the runtime, so the returned pointer is good
        // only as long as that object.
        auto* manager = runtime_->createObject("Audio")->AddComponent<AudioClipManager>();
        for (int i = 0; i < entries; ++i)
            manager->Sounds.push_back(clip("e" + std::to_string(i), 10.0f));
        return manager;
    }
    // Counts the whole list, whether a voice is still sounding or not.
    static std::size_t voiceCount() {
        SoundManager* channel = SoundManager::Instance();
        return channel->AudioSources.size();
    }
    // Needs at least one voice in the list, so call it only after an effect has played.
    static sc::AudioSource* newestVoice() { return SoundManager::Instance()->AudioSources.back()->source(); }
    bool hasObject(const char* name) const { return runtime_->Find(name) != nullptr; }
};

// Play is overloaded for both enums and for a plain index, so a case stores the call itself rather
// than an identifier. The name in call is there for the failure messages.
struct VolumeCase {
    const char* call;
    std::function<void(AudioClipManager&)> play;
    float volume;
};

TEST_F(AudioClipManagerTest, EffectVolumesFollowTheIdentifierSetOfTheCall) {
    const VolumeCase cases[] = {
        {"MenuSounds::Button", [](AudioClipManager& m) { m.Play(MenuSounds::Button); }, 1.0f},
        {"MenuSounds::Loading", [](AudioClipManager& m) { m.Play(MenuSounds::Loading); }, 1.0f},
        {"MenuSounds::LoadingIn", [](AudioClipManager& m) { m.Play(MenuSounds::LoadingIn); }, 0.6f},
        {"MenuSounds::LoadingOut", [](AudioClipManager& m) { m.Play(MenuSounds::LoadingOut); }, 0.6f},
        {"MenuSounds::MenuIntro", [](AudioClipManager& m) { m.Play(MenuSounds::MenuIntro); }, 1.0f},
        {"MenuSounds::VSSound", [](AudioClipManager& m) { m.Play(MenuSounds::VSSound); }, 1.0f},
        {"InGameSounds::Shoot", [](AudioClipManager& m) { m.Play(InGameSounds::Shoot); }, 1.0f},
        {"InGameSounds::LevelComplete", [](AudioClipManager& m) { m.Play(InGameSounds::LevelComplete); },
         0.8f},
        {"InGameSounds::LevelFail", [](AudioClipManager& m) { m.Play(InGameSounds::LevelFail); }, 1.0f},
        {"Play(3)", [](AudioClipManager& m) { m.Play(3); }, 1.0f},
        {"Play(5)", [](AudioClipManager& m) { m.Play(5); }, 1.0f},
    };
    AudioClipManager* manager = facade(8);
    std::size_t voices = 0;
    for (const VolumeCase& c : cases) {
        c.play(*manager);
        // The expected count goes up by one per case. It has to stop the test on a mismatch,
        // because newestVoice would otherwise still be the voice of the case before.
        ASSERT_EQ(voiceCount(), ++voices) << c.call << " plays on a new voice (the others are busy)";
        EXPECT_FLOAT_EQ(newestVoice()->volume, c.volume) << c.call;
    }
    EXPECT_FALSE(hasObject("BGSoundManager")) << "effects never touch the music channel";
}

// Each sound goes to its bus; a blast grows louder and lower with the size of what broke; a
// weapon kind plays its own clip, or the table's shot when the scene names none for it.
TEST_F(AudioClipManagerTest, BusesBlastSizesAndWeaponClips) {
    AudioClipManager* manager = facade(8);
    struct BusCase {
        InGameSounds sound;
        sc::AudioBus bus;
    };
    for (const BusCase c : {BusCase{InGameSounds::Button, sc::AudioBus::Interface},
                            BusCase{InGameSounds::Shoot, sc::AudioBus::Weapons},
                            BusCase{InGameSounds::CarIdle, sc::AudioBus::Engine},
                            BusCase{InGameSounds::LevelFail, sc::AudioBus::Interface},
                            BusCase{InGameSounds::Blast, sc::AudioBus::Impacts}}) {
        // No frame runs between these calls, so the earlier 10 s clips cannot end and free a voice
        // for reuse.
        manager->Play(c.sound);
        EXPECT_EQ(newestVoice()->bus, c.bus) << static_cast<int>(c.sound);
    }

    struct BlastCase {
        float size, volume, pitch;
    };
    // The last two cases lie outside the range: 0.1 sounds just like 0.55, and 5.0 just like 1.0.
    // Size is therefore held between 0.55 and 1, while pitch falls from 1.2 to 0.85.
    for (const BlastCase c : {BlastCase{0.55f, 0.55f, 1.2f}, BlastCase{1.0f, 1.0f, 0.85f},
                              BlastCase{0.1f, 0.55f, 1.2f}, BlastCase{5.0f, 1.0f, 0.85f}}) {
        manager->PlayBlast(c.size, sc::Vec3(0, 0, 0));
        EXPECT_FLOAT_EQ(newestVoice()->volume, c.volume) << c.size;
        EXPECT_NEAR(newestVoice()->pitch, c.pitch, 1e-5f) << c.size;
        EXPECT_EQ(newestVoice()->bus, sc::AudioBus::Impacts);
    }

    // Told apart by length: the kinds' own clips last 1 and 2 s, the table's shot 10 s.
    manager->WeaponSounds = {clip("vulcan", 1.0f), {}, clip("sniper", 2.0f)};
    // These point at the voices themselves and not at slots of the AudioSources list, so they can
    // be kept while the list grows.
    std::vector<PlaySound*> voices;
    // Kind 1 has an empty entry and kind 9 lies past the three entries; both must fall back to the
    // table's shot.
    for (const int kind : {0, 1, 2, 9}) {
        const std::size_t before = voiceCount();
        manager->PlayWeapon(kind, sc::Vec3(0, 0, 0));
        ASSERT_EQ(voiceCount(), before + 1) << kind;
        EXPECT_EQ(newestVoice()->bus, sc::AudioBus::Weapons);
        voices.push_back(SoundManager::Instance()->AudioSources.back().get());
    }
    // 75 frames of 0.02 s stop between the ends of the 1 s and the 2 s clip, which tells the two
    // apart.
    for (int i = 0; i < 75; ++i)
        runtime_->frame(0.02f);  // 1.5 s
    EXPECT_FALSE(voices[0]->isPlayingClip) << "kind 0 played its own 1 s clip";
    EXPECT_TRUE(voices[1]->isPlayingClip) << "kind 1 has none: the shot";
    EXPECT_TRUE(voices[2]->isPlayingClip) << "kind 2 played its own 2 s clip";
    EXPECT_TRUE(voices[3]->isPlayingClip) << "kind 9 is past the list: the shot";
    // 50 more frames bring the total to 2.5 s: past the 2 s clip, well short of the 10 s shot.
    for (int i = 0; i < 50; ++i)
        runtime_->frame(0.02f);  // 2.5 s
    EXPECT_FALSE(voices[2]->isPlayingClip);
    EXPECT_TRUE(voices[3]->isPlayingClip);
}

TEST_F(AudioClipManagerTest, MissingAndEmptyEntriesAreSkipped) {
    AudioClipManager* manager = facade(4);
    // The slot stays in place but holds no clip, so indexes 0, 1 and 3 can still be played. The
    // calls below must find either this gap or an index outside the table, such as 7 or -1.
    manager->Sounds[2] = {};
    manager->Play(InGameSounds::LevelFail);
    manager->Play(InGameSounds::LevelComplete);
    manager->Play(InGameSounds::Shoot);
    manager->Play(MenuSounds::VSSound);
    manager->Play(7);
    manager->Play(-1);
    EXPECT_FALSE(hasObject("SoundManager")) << "nothing was played, so no channel was needed";

    // canPlay answers for the index alone: true for a filled entry, false for the empty one, for 4
    // just past the end and for a negative one.
    EXPECT_TRUE(manager->canPlay(0));
    EXPECT_TRUE(manager->canPlay(3));
    EXPECT_FALSE(manager->canPlay(2));
    EXPECT_FALSE(manager->canPlay(4));
    EXPECT_FALSE(manager->canPlay(-1));
}

TEST_F(AudioClipManagerTest, EntryZeroLoopsOnTheMusicChannelAndLogsTheMenuLines) {
    AudioClipManager* manager = facade(2);
    manager->Play(MenuSounds::BG);
    // The second line ends with the name of the clip in entry 0, here e0.
    EXPECT_EQ(logLines_, (std::vector<std::string>{"play menu bg 11111", "play menu bg 22222=e0"}));
    sc::AudioSource* music = BGSoundManager::Instance()->source();
    // Compares the clip handles, so the channel must hold the very clip of entry 0.
    EXPECT_EQ(music->clip.value, manager->Sounds[0].value);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(hasObject("SoundManager"));

    logLines_.clear();
    // Stopped before each further call, so that isPlaying can be true only if that call started
    // the music again.
    music->Stop();
    manager->Play(InGameSounds::BG);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    manager->Play(0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(logLines_.empty()) << "only the menu call logs";
}

TEST_F(AudioClipManagerTest, MenuMusicWithAnEmptyTableLogsOnlyTheFirstLine) {
    AudioClipManager* manager = facade(0);
    manager->Play(MenuSounds::BG);
    // The second line needs the clip of entry 0, so with no entries the call ends after the first
    // and leaves the music channel uncreated.
    EXPECT_EQ(logLines_, (std::vector<std::string>{"play menu bg 11111"}));
    EXPECT_FALSE(hasObject("BGSoundManager"));
}

TEST_F(AudioClipManagerTest, TableFromTheSceneFileWithEmptyEntries) {
    // The null keeps its place in the list as an empty entry, so engine_idle stays at index 3 and
    // the size is 4.
    files_.scene("Level", R"({"objects": [{"name": "Sounds", "components": [
        {"type": "AudioClipManager", "Sounds": ["music_level", "button", null, "engine_idle"]}]}]})");
    startRuntime();
    runtime_->loadSceneNow("Level");
    AudioClipManager* manager = AudioClipManager::Instance();
    ASSERT_EQ(manager, runtime_->Find("Sounds")->GetComponent<AudioClipManager>());
    ASSERT_EQ(manager->Sounds.size(), 4u);
    EXPECT_EQ(manager->Sounds[3].value, sc::AudioClips::get("engine_idle"));
    EXPECT_FALSE(manager->canPlay(2));
    manager->Play(InGameSounds::Shoot);
    manager->Play(InGameSounds::CarIdle);
    // Two calls but one voice: the shot finds no clip in this table and is passed over.
    EXPECT_EQ(voiceCount(), 1u);

    runtime_->LoadScene("Second");
    // LoadScene only asks for the change; the old scene and its facade are gone once this frame
    // has run.
    runtime_->frame(kFrame);
    EXPECT_EQ(AudioClipManager::Instance(), nullptr) << "the facade dies with its scene";
}

}  // namespace
}  // namespace game::test
