#pragma once
// The music and effects volume sliders of the settings and pause screens: they show the stored
// volumes whenever the screen opens, and a change stores the new volume and is heard at once.
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace game {

class VolumeSliders : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> musicSlider;    // an object with an sc::Slider, 0..100
    sc::Ref<sc::SceneObject> effectsSlider;  // likewise

    static void Reflect(sc::TypeBuilder<VolumeSliders>& t);

    // percent: 0..100 (held there).
    void setMusicVolume(int percent);
    void setEffectsVolume(int percent);

    void OnEnable() override;
};

}  // namespace game
