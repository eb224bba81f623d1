#pragma once
// The result screens' rate button: it stays on screen but cannot be pressed once the stored
// "IsRated" reads "true".
namespace sc {
class SceneObject;
}

namespace game {

class RateButton {
  public:
    static void lockIfRated(sc::SceneObject* rateBtn);
};

}  // namespace game
