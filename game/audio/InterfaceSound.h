#pragma once
// A sound of a screen that has no sound table (the splash, the welcome popups): played on the
// one-shot channel's interface bus once the stored switches and volumes are loaded, so it keeps
// to them even before the menu has read them.
#include "platform/audio/AudioClip.h"
#include "platform/core/FieldTypes.h"

namespace game {

class InterfaceSound {
  public:
    // Nothing for an empty clip.
    static void play(const sc::Asset<sc::AudioClip>& clip);
};

}  // namespace game
