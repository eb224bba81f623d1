#pragma once
// The carrying ship as the player's aim sees it: whether it still flies, asked without the
// gameplay folder including enemy headers.

namespace game {

class ShipTarget {
  public:
    virtual bool shipDestroyed() const = 0;

  protected:
    ~ShipTarget() = default;
};

}  // namespace game
