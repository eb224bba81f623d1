#pragma once
// The pause screen of the level scenes. The level controller's pause button stops the game
// clock and opens it; while it is up the music and the truck's motor are silent. It offers
// resume, retry, a way out to the level fail screen and the sound switch.
#include <cstdint>

#include "game/gameplay/LevelScreens.h"
#include "platform/core/Component.h"

namespace game {

class pausePanel : public sc::Component, public LevelScreen {
  public:
    sc::Ref<sc::SceneObject> soundOn;
    sc::Ref<sc::SceneObject> soundOff;
    sc::Ref<sc::SceneObject> pauseBtn;  // carries a Button; not pressable while paused

    static constexpr float kResumeMusicVolume = 30;  // percent, as at level start

    // The live screen, found in the loaded scenes (switched off too) while the reference is empty.
    static pausePanel* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<pausePanel>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    LevelScreenKind levelScreenKind() const override { return LevelScreenKind::Pause; }

    void Open() override;
    void Close();
    void retryClick();
    void homeClick();
    void SoundOnOff();
    void SetToggles();

  private:
    void setPauseButton(bool interactable);
    // Volume (0..1) of the truck's motor and idle loops.
    static void setTruckVolume(float volume);

    static inline sc::Ref<pausePanel> _instance;
    std::uint64_t openedInFrame_ = 0;
};

}  // namespace game
