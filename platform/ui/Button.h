#pragma once
// A pressable UI element. It needs a Graphic on its object (usually an Image) for pointers to
// hit, and tints it: normalColor, hoverColor while the mouse is over it or it has the focus,
// pressedColor while held, and half alpha while not interactable. A press calls onPress; letting go calls
// onRelease, and onClick as well when the pointer is still over the button. A button that is not interactable
// ignores presses.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ButtonCall.h"
#include "platform/ui/PointerEvent.h"

namespace sc {

class Button : public Component {
  public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color hoverColor{1.2f, 1.2f, 1.2f, 1.0f};  // above 1: brightens the graphic's own colour
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    std::vector<ButtonCall> onClick;
    std::vector<ButtonCall> onPress;    // held buttons: e.g. moveFrontClick(true)
    std::vector<ButtonCall> onRelease;  // and moveFrontClick(false)

    static void Reflect(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable)
            .field("normalColor", &Button::normalColor)
            .field("hoverColor", &Button::hoverColor)
            .field("pressedColor", &Button::pressedColor)
            .field("onClick", &Button::onClick)
            .field("onPress", &Button::onPress)
            .field("onRelease", &Button::onRelease);
    }

    bool isPressed() const { return !pressedBy_.empty(); }
    // The tint for the button's own Graphic now; `highlighted` while the mouse is over it or it
    // shows the focus.
    Color tint(bool highlighted = false) const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override;

  private:
    void run(const std::vector<ButtonCall>& calls, const char* list);
    std::vector<int> pressedBy_;  // pointer ids holding it
    // The pointer whose release may click: a press the button ignored never clicks.
    int releasedBy_ = kNoPointer;
    static constexpr int kNoPointer = -1000000;
};

}  // namespace sc
