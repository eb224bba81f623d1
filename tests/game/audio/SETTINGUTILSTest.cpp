/*
 * Checks how the two stored on/off switches and the two stored volumes reach the sound channels
 * and the mix's buses. A read carries a switch from its key to a static flag and on to the
 * channels' mute; a save carries the flag to the key and the channels. The volumes are percentages
 * that scale bus gains and leave the switches alone. The flags are class-level state and start out
 * false, so a test has to load or set them before it can expect sound.
 */
#include "game/audio/SETTINGUTILS.h"

#include <cmath>
#include <optional>

#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundMix.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Dump.h"
#include "tests/game/audio/SoundFixture.h"

namespace game::test {
namespace {

using SETTINGUTILSTest = SoundFixture;

// One table row: the value in the store before the read, the flag the read must give, and the
// value in the store afterwards.
struct StoredSwitch {
    std::optional<int> stored;  // none: the key is absent
    bool on;
    int storedAfter;
};
// Only 1 counts as on among the stored values. An absent key reads as on and is written back as 1,
// while 7 reads as off and stays 7: a read fills in a missing key but does not tidy an odd one.
constexpr StoredSwitch kStoredSwitches[] = {
    {std::nullopt, true, 1}, {1, true, 1}, {0, false, 0}, {7, false, 7}};

TEST_F(SETTINGUTILSTest, MusicSwitchIsReadFromMkeyAndMutesOnlyTheMusic) {
    for (const StoredSwitch& c : kStoredSwitches) {
        // The read itself writes keys, so each row starts from an empty store and sees nothing of
        // the row before.
        sc::Prefs::reset();
        if (c.stored) sc::Prefs::SetInt("mkey", *c.stored);
        // The other flag would still be false here. Setting it to on keeps the effect channels'
        // expected state clear of mute even if the read applies both flags.
        SETTINGUTILS::sound = true;
        SETTINGUTILS::GetSaved_MusicStatus();
        const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
        EXPECT_EQ(SETTINGUTILS::music, c.on) << label;
        // The default of -1 tells a missing key apart from a stored 0.
        EXPECT_EQ(sc::Prefs::GetInt("mkey", -1), c.storedAfter) << label;
        EXPECT_EQ(BGSoundManager::Instance()->IsMute(), !c.on) << label;
        EXPECT_FALSE(SoundManager::Instance()->IsMute()) << label;
        EXPECT_FALSE(LoopSoundManager::Instance()->IsMute()) << label;
        EXPECT_FALSE(sc::Prefs::HasKey("skey")) << label;
    }
}

// The mirror of the music test: skey governs the one-shot and the loop channel together, and the
// music must stay audible.
TEST_F(SETTINGUTILSTest, SoundSwitchIsReadFromSkeyAndMutesBothEffectChannels) {
    for (const StoredSwitch& c : kStoredSwitches) {
        sc::Prefs::reset();
        if (c.stored) sc::Prefs::SetInt("skey", *c.stored);
        SETTINGUTILS::music = true;
        SETTINGUTILS::GetSaved_SoundStatus();
        const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
        EXPECT_EQ(SETTINGUTILS::sound, c.on) << label;
        EXPECT_EQ(sc::Prefs::GetInt("skey", -1), c.storedAfter) << label;
        EXPECT_EQ(SoundManager::Instance()->IsMute(), !c.on) << label;
        EXPECT_EQ(LoopSoundManager::Instance()->IsMute(), !c.on) << label;
        EXPECT_FALSE(BGSoundManager::Instance()->IsMute()) << label;
    }
}

TEST_F(SETTINGUTILSTest, MusicOffWithSoundOnStillPlaysEffects) {
    sc::Prefs::SetInt("mkey", 0);
    sc::Prefs::SetInt("skey", 1);
    SETTINGUTILS::GetSaved_MusicStatus();
    SETTINGUTILS::GetSaved_SoundStatus();
    EXPECT_TRUE(BGSoundManager::Instance()->source()->mute);

    SoundManager::Instance()->PlayAudioClip(clip("shot", 0.2f), 1.0f);
    sc::AudioSource* effect = SoundManager::Instance()->AudioSources.at(0)->source();
    EXPECT_TRUE(effect->isPlaying());
    // Looks at the voice below the source as well, since the mute has to be right where the clip
    // is played.
    EXPECT_FALSE(effect->voice().mute());
}

TEST_F(SETTINGUTILSTest, SavingASwitchStoresItAndAppliesItToLiveVoices) {
    SETTINGUTILS::GetSaved_MusicStatus();
    SETTINGUTILS::GetSaved_SoundStatus();
    // The effect starts before the switches change, so the saves have to reach a voice that
    // already exists.
    SoundManager::Instance()->PlayAudioClip(clip("shot", 0.2f), 1.0f);
    sc::AudioSource* effect = SoundManager::Instance()->AudioSources.at(0)->source();

    // The screens' single switch flips both flags and saves both.
    SETTINGUTILS::music = SETTINGUTILS::sound = false;
    // The saves take no argument and store the current flags, so the flags must be set first.
    SETTINGUTILS::saveMusicKey();
    SETTINGUTILS::saveSoundKey();
    EXPECT_EQ(sc::Prefs::GetInt("mkey", -1), 0);
    EXPECT_EQ(sc::Prefs::GetInt("skey", -1), 0);
    EXPECT_TRUE(BGSoundManager::Instance()->IsMute());
    EXPECT_TRUE(LoopSoundManager::Instance()->IsMute());
    EXPECT_TRUE(effect->mute);

    SETTINGUTILS::music = SETTINGUTILS::sound = true;
    // Only the sound switch is saved here, yet the music flag set just above is applied to its
    // channel too.
    SETTINGUTILS::saveSoundKey();
    EXPECT_EQ(sc::Prefs::GetInt("skey", -1), 1);
    EXPECT_FALSE(effect->mute);
    EXPECT_FALSE(BGSoundManager::Instance()->IsMute()) << "each save applies both switches";
}

// The stored volumes scale the mix's buses: music the music bus, effects every other one; out of
// range reads as the nearer end, absent as full; a save is heard at once and leaves the switches.
TEST_F(SETTINGUTILSTest, VolumesAreReadStoredAndSetTheBusGains) {
    // Turns the mix's decibels into a linear gain: 0 dB gives 1, -20 dB gives 0.1. This is the
    // gain of a bus at full volume, which each expected scale then multiplies.
    const auto level = [](sc::AudioBus bus) { return std::pow(10.0f, SoundMix::levelDb(bus) / 20.0f); };
    struct Case {
        std::optional<int> music, effects;
        float musicScale, effectsScale;
    };
    // A stored 40 scales the music bus by 0.4 and a stored 70 the effect buses by 0.7; 250 is
    // taken as 100 and -3 as 0.
    for (const Case& c : {Case{std::nullopt, std::nullopt, 1.0f, 1.0f}, Case{40, 70, 0.4f, 0.7f},
                          Case{250, -3, 1.0f, 0.0f}}) {
        sc::Prefs::reset();
        if (c.music) sc::Prefs::SetInt("musicVolume", *c.music);
        if (c.effects) sc::Prefs::SetInt("effectsVolume", *c.effects);
        SETTINGUTILS::GetSaved_MusicStatus();
        SETTINGUTILS::GetSaved_SoundStatus();
        EXPECT_NEAR(sc::AudioEngine::busGain(sc::AudioBus::Music), level(sc::AudioBus::Music) * c.musicScale,
                    1e-5f);
        for (const sc::AudioBus bus :
             {sc::AudioBus::Engine, sc::AudioBus::Weapons, sc::AudioBus::Impacts, sc::AudioBus::Interface})
            EXPECT_NEAR(sc::AudioEngine::busGain(bus), level(bus) * c.effectsScale, 1e-5f);
        // Unlike the switches, an absent volume is not written back when it is read.
        if (!c.music) {
            EXPECT_FALSE(sc::Prefs::HasKey("musicVolume")) << "reading writes nothing";
        }
    }
    // A save limits the value before storing it, so 120 ends up as 100 in the store, not just in
    // the gain.
    SETTINGUTILS::saveMusicVolume(120);
    SETTINGUTILS::saveEffectsVolume(25);
    EXPECT_EQ(sc::Prefs::GetInt("musicVolume", -1), 100);
    EXPECT_EQ(sc::Prefs::GetInt("effectsVolume", -1), 25);
    EXPECT_NEAR(sc::AudioEngine::busGain(sc::AudioBus::Weapons), level(sc::AudioBus::Weapons) * 0.25f, 1e-5f);
    EXPECT_TRUE(SETTINGUTILS::music);
    EXPECT_TRUE(SETTINGUTILS::sound);
    // This 1 was written by the last switch read in the loop, and the volume saves must not
    // disturb it.
    EXPECT_EQ(sc::Prefs::GetInt("mkey", -1), 1);
    EXPECT_GT(level(sc::AudioBus::Impacts), level(sc::AudioBus::Engine)) << "hits over the motor";
}

TEST_F(SETTINGUTILSTest, SwitchesAreOffUntilLoadedShownInTheDumpAndReset) {
    EXPECT_FALSE(SETTINGUTILS::music);
    EXPECT_FALSE(SETTINGUTILS::sound);
    // Only the music switch is loaded, so the dump has to show one flag changed and the other
    // still at its initial false.
    SETTINGUTILS::GetSaved_MusicStatus();
    const std::string dump = sc::dumpWorld(*runtime_);
    EXPECT_NE(dump.find("\"SETTINGUTILS.music\": true"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"SETTINGUTILS.sound\": false"), std::string::npos) << dump;
    sc::Registry::resetClassState();
    EXPECT_FALSE(SETTINGUTILS::music);
}

}  // namespace
}  // namespace game::test
