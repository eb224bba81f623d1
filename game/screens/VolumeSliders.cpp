/*
 * Connects the two volume sliders with the stored settings. OnEnable has SETTINGUTILS load the
 * saved values before the sliders are set from them, and the two setters, reachable as named
 * operations, hand a new percentage back to be saved.
 */
#include "game/screens/VolumeSliders.h"

#include "game/audio/SETTINGUTILS.h"
#include "platform/ui/Slider.h"

namespace game {

namespace {
void show(const sc::Ref<sc::SceneObject>& object, int percent) {
    // An unset object or one without a slider is skipped. Setting without notifying keeps the
    // opening of a screen from counting as a change by the player.
    if (sc::Slider* slider = object ? object->GetComponent<sc::Slider>() : nullptr)
        slider->setValueWithoutNotify(static_cast<float>(percent));
}
}  // namespace

void VolumeSliders::Reflect(sc::TypeBuilder<VolumeSliders>& t) {
    t.field("musicSlider", &VolumeSliders::musicSlider)
        .field("effectsSlider", &VolumeSliders::effectsSlider)
        .op("setMusicVolume", &VolumeSliders::setMusicVolume)
        .op("setEffectsVolume", &VolumeSliders::setEffectsVolume);
}

void VolumeSliders::OnEnable() {
    SETTINGUTILS::GetSaved_MusicStatus();
    SETTINGUTILS::GetSaved_SoundStatus();
    show(musicSlider, SETTINGUTILS::musicVolume);
    show(effectsSlider, SETTINGUTILS::effectsVolume);
}

void VolumeSliders::setMusicVolume(int percent) {
    SETTINGUTILS::saveMusicVolume(percent);
}

void VolumeSliders::setEffectsVolume(int percent) {
    SETTINGUTILS::saveEffectsVolume(percent);
}

}  // namespace game
