#pragma once
// The boot scene's splash: keeps the splash picture up for 3 seconds, then hands over to the ad
// manager's welcome step (the first-launch popup, or on towards the menu scene).
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Routine.h"

namespace game {

class XMLMenu : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> splashimage;
    sc::Asset<sc::AudioClip> splashSound;  // played as the splash shows; none: silent

    static void Reflect(sc::TypeBuilder<XMLMenu>& t);

    void Start() override;

    sc::Routine CloseSplashscreen();
    // Straight on to the loader scene; nothing starts it.
    sc::Routine CallClosebutton();

  private:
    static constexpr float kSplashSeconds = 3;
    static constexpr float kCloseSeconds = 0.1f;
    static constexpr int kLoaderSceneIndex = 1;
};

}  // namespace game
