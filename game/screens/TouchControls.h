#pragma once
// The level's on-screen controls (drive, tilt, fire, weapon arrows, pause) for a mouse or touch
// player: shown while the pointer is the device used last, faded out once the keyboard or a
// gamepad takes over, and back at the next pointer press (a mouse that only moves leaves them
// hidden). Each object in `controls` fades as one through a CanvasGroup of its own.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

class TouchControls : public sc::Component {
  public:
    std::vector<sc::Ref<sc::SceneObject>> controls;
    float fadeSeconds = 0.3f;  // from shown to gone, real time (the pause screen stops game time)

    static void Reflect(sc::TypeBuilder<TouchControls>& t) {
        t.field("controls", &TouchControls::controls).field("fadeSeconds", &TouchControls::fadeSeconds);
    }

    bool showing() const { return pointerMode_; }
    float alpha() const { return alpha_; }

    void Awake() override;
    void Update() override;

  private:
    static bool pointerPressed();
    void apply();

    std::vector<sc::Ref<sc::CanvasGroup>> groups_;
    bool pointerMode_ = true;
    float alpha_ = 1.0f;
};

}  // namespace game
