#pragma once
// The one sound button of the menu, pause and settings screens: it turns sound effects and music
// on or off together, each flag inverted on its own, and shows one of two icons by its scale.
namespace sc {
class SceneObject;
}

namespace game {

class SoundSwitch {
  public:
    // Loads both saved switches (sound first) and applies them to the sound channels.
    static void loadSaved();
    // Inverts and saves both switches, logs "sounds=True" or "sounds=False"; the new sound flag.
    static bool flipBoth();
    // The icon matching the sound flag at scale 1, the other at scale 0, at once.
    static void showIcons(sc::SceneObject* soundOn, sc::SceneObject* soundOff);
    // The same change animated: the old icon shrinks away (easeInBack over `seconds`), then the
    // new one springs up from nothing (0.15 s, after `seconds`). Running tweens are stopped first.
    static void animateIcons(sc::SceneObject* soundOn, sc::SceneObject* soundOff, float seconds);
};

}  // namespace game
