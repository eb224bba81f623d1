#pragma once
// The ad on screen: a modal screen over everything, made of the UI module's own components. A
// canvas above every canvas of the game, kept across scene loads, with a backdrop over the whole
// canvas that takes every pointer press, and a panel: "Advertisement", the kind of ad and for a
// rewarded video what it pays, a progress bar and a countdown of the ad's length, a notice, and
// one close button (AdPanel.h says when it skips and when it closes). AdSystem makes it, shows it
// while an ad is on screen and feeds it the devices' keys.
//
// Fixed object paths, for tests and tools:
//   AdScreen                the root (its Canvas): active exactly while an ad is on screen
//   AdScreen/Backdrop       the full-canvas backdrop
//   AdScreen/Panel/Close    the close button; interactable while it does something
//   AdScreen/Panel/Title, Kind, Reward, Countdown, Notice, Close/Label   the texts
#include <string_view>

#include "platform/ads/AdPanel.h"
#include "platform/core/Component.h"
#include "platform/input/InputDevice.h"

namespace sc {

class Button;
class Image;
class InputState;
class Runtime;
class Text;

class AdScreen : public Component {
  public:
    static constexpr int kSortingOrder = 30000;  // above every canvas of the game
    static constexpr std::string_view kRootName = "AdScreen";
    static constexpr std::string_view kClosePath = "AdScreen/Panel/Close";

    static void Reflect(TypeBuilder<AdScreen>& t) { t.op("closeClick", &AdScreen::closeClick); }

    // Builds the screen, switched off, on a root object kept across scene loads. The UI types
    // and AdScreen must be registered (registerAdTypes).
    static AdScreen& create(Runtime& runtime);

    // Switches the screen on showing `panel`, fitted to the canvas's size now; `device` (the one
    // used last) names the key on the close button.
    void show(const AdPanel& panel, InputDevice device);
    void hide();

    // The close button: skips or closes the ad as its panel allows now, else does nothing.
    void closeClick();
    // Escape and pad B (back), Return, keypad Enter, Space and pad A (press): the close button.
    void handleKeys(const InputState& devices);

  private:
    void fitToCanvas();

    Ref<Image> backdrop_;
    Ref<SceneObject> panel_;
    Ref<Text> kind_;
    Ref<Text> reward_;
    Ref<Image> progress_;
    Ref<Text> countdown_;
    Ref<Text> notice_;
    Ref<SceneObject> focus_;
    Ref<Image> closeImage_;
    Ref<Button> close_;
    Ref<Text> closeLabel_;
};

}  // namespace sc
