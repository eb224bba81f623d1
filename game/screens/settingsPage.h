#pragma once
// The settings page of the menu scene, opened by the main menu's settings button: the sound
// switch, the more-games link and the way back to the main menu.
#include "platform/core/Component.h"

namespace game {

class settingsPage : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> soundOn;
    sc::Ref<sc::SceneObject> soundOff;
    sc::Ref<sc::SceneObject> popUp;
    sc::Ref<sc::SceneObject> backBtn;

    // The live page, set when it is created (no search: the menu scene always has one).
    static inline sc::Ref<settingsPage> Instance;
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<settingsPage>& t);

    void Awake() override;

    void Open();
    void Close();
    void SoundOnOff();
    void moreGamesClick();
    void showPromoCode();
    void SetToggles();

  private:
    float timeStamp = 0.15f;  // s: length of the icon shrink and delay of the icon pop
};

}  // namespace game
