#pragma once
// The menu scene's camera: drifts sideways and sways its yaw while the main menu or level
// selection is up, flies to the garage view when the garage opens and back when it closes, and
// switches the particle decoration of each view.
#include "platform/core/Component.h"

namespace game {

class camMovement : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> menuCamPos;    // anchor of the menu view
    sc::Ref<sc::SceneObject> garageCamPos;  // anchor of the garage view
    // From the start of the flight to the garage until the flight back has ended; stops the sway.
    bool isGaragePageOpen = false;
    sc::Ref<sc::SceneObject> particleInMenu;
    sc::Ref<sc::SceneObject> particleInGarage;
    float prevRotY = 0;   // degrees: local yaw when the flight to the garage started
    float timeValue = 0;  // s of sway so far; never reset, so the sway resumes where it stopped

    static camMovement* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<camMovement>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void camMoveForGarage();
    void camMoveForMenu();
    void startAnim();
    void enableGarageParticle();

  private:
    static constexpr float kDriftX = 5;               // world units to the side and back
    static constexpr float kDriftTime = 10;           // s per sweep
    static constexpr float kToGarageTime = 1.5f;      // s
    static constexpr float kToMenuTime = 2;           // s
    static constexpr float kGarageParticleDelay = 1;  // s after the flight to the garage starts

    static inline sc::Ref<camMovement> _instance;
    float speed = 0.3f;      // rad/s of the sway
    float maxRotation = -7;  // degrees of sway; negative starts it towards negative yaw
};

}  // namespace game
