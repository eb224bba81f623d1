/*
 * Keeps the sound button's icons in step with the static flags in SETTINGUTILS. The icon functions
 * read the sound flag alone, so the flags must be loaded or flipped before they are called, and
 * music can differ without showing.
 */
#include "game/screens/SoundSwitch.h"

#include "game/audio/SETTINGUTILS.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

void setScale(sc::SceneObject* object, float scale) {
    if (object) object->transform().setLocalScale(sc::Vec3(scale, scale, scale));
}

}  // namespace

void SoundSwitch::loadSaved() {
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
}

bool SoundSwitch::flipBoth() {
    SETTINGUTILS::sound = !SETTINGUTILS::sound;
    SETTINGUTILS::saveSoundKey();
    // Music is inverted, not copied from sound: with sound on and music off, one press gives sound
    // off and music on.
    SETTINGUTILS::music = !SETTINGUTILS::music;
    SETTINGUTILS::saveMusicKey();
    sc::log::info(std::string("sounds=") + (SETTINGUTILS::sound ? "True" : "False"));
    return SETTINGUTILS::sound;
}

void SoundSwitch::showIcons(sc::SceneObject* soundOn, sc::SceneObject* soundOff) {
    setScale(soundOn, SETTINGUTILS::sound ? 1.0f : 0.0f);
    setScale(soundOff, SETTINGUTILS::sound ? 0.0f : 1.0f);
}

void SoundSwitch::animateIcons(sc::SceneObject* soundOn, sc::SceneObject* soundOff, float seconds) {
    sc::SceneObject* show = SETTINGUTILS::sound ? soundOn : soundOff;
    sc::SceneObject* hide = SETTINGUTILS::sound ? soundOff : soundOn;
    if (soundOn) sc::Tween::Stop(*soundOn);
    if (soundOff) sc::Tween::Stop(*soundOff);
    // The icon to show was hidden at scale 0, and ScaleFrom ends at the current scale, so without
    // this it would spring from 0 to 0. The tweens are stopped before this so that none overwrites
    // the value.
    setScale(show, 1.0f);
    if (hide)
        sc::Tween::ScaleTo(*hide, {0, 0},
                           {.time = seconds, .ease = sc::EaseType::easeInBack, .isLocal = true});
    if (show)
        sc::Tween::ScaleFrom(
            *show, {0, 0}, {.time = 0.15f, .delay = seconds, .ease = sc::EaseType::spring, .isLocal = true});
}

}  // namespace game
