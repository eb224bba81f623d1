/*
 * Makes the game's audio known to the type registry: enumeration names with their numbers,
 * components, the settings' static values and the class resets. registerGameTypes calls it after
 * the platform modules. Everything but the resets is registered anew on each call.
 */
#include "game/audio/AudioTypes.h"

#include "game/audio/AudioClipManager.h"
#include "game/audio/BGSoundManager.h"
#include "game/audio/FocusMute.h"
#include "game/audio/InGameSounds.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/MenuSounds.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/audio/SoundManager.h"

namespace game {

void registerGameAudioTypes() {
    // The numbers are positions in AudioClipManager's Sounds, so they must agree with the C++
    // enumerators. Both enumerations index the same kind of table: 2 is Loading here and Shoot in
    // the next one. BG has to stay 0, the entry sent to the music channel.
    sc::registerEnum<MenuSounds>("MenuSounds", {{"BG", 0},
                                                {"Button", 1},
                                                {"Loading", 2},
                                                {"LoadingIn", 3},
                                                {"LoadingOut", 4},
                                                {"MenuIntro", 5},
                                                {"CharacterSound", 6},
                                                {"VSSound", 7}});
    sc::registerEnum<InGameSounds>("InGameSounds", {{"BG", 0},
                                                    {"Button", 1},
                                                    {"Shoot", 2},
                                                    {"CarIdle", 3},
                                                    {"Accelerate", 4},
                                                    {"LevelComplete", 5},
                                                    {"LevelFail", 6},
                                                    {"Blast", 7}});
    sc::registerComponent<AudioClipManager>("AudioClipManager");
    sc::registerComponent<BGSoundManager>("BGSoundManager");
    sc::registerComponent<FocusMute>("FocusMute");
    sc::registerComponent<PlaySound>("PlaySound");
    sc::registerComponent<SoundManager>("SoundManager");
    sc::registerComponent<LoopSoundManager>("LoopSoundManager");
    // The registry receives the address of each static, so the field type named beside it must
    // match the member's real type.
    sc::Registry::addStatic("SETTINGUTILS.music", sc::Registry::fieldType<bool>(), &SETTINGUTILS::music);
    sc::Registry::addStatic("SETTINGUTILS.sound", sc::Registry::fieldType<bool>(), &SETTINGUTILS::sound);
    sc::Registry::addStatic("SETTINGUTILS.musicVolume", sc::Registry::fieldType<int>(),
                            &SETTINGUTILS::musicVolume);
    sc::Registry::addStatic("SETTINGUTILS.effectsVolume", sc::Registry::fieldType<int>(),
                            &SETTINGUTILS::effectsVolume);
    // Registering again (every test does) must not stack the resets up.
    static const bool resetsAdded = [] {
        // Runs once, as the initializer of a function-local static. A class that keeps static
        // state between scenes needs its reset added inside this block; for AudioClipManager that
        // state is the recorded instance.
        sc::Registry::addReset(&AudioClipManager::resetClassState);
        sc::Registry::addReset(&BGSoundManager::resetClassState);
        sc::Registry::addReset(&SoundManager::resetClassState);
        sc::Registry::addReset(&LoopSoundManager::resetClassState);
        sc::Registry::addReset(&SETTINGUTILS::resetClassState);
        return true;
    }();
    (void)resetsAdded;
}

}  // namespace game
