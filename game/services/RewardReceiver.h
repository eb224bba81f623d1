#pragma once
// A screen that pays a rewarded video's reward. The screens build on the services folder, so the
// ad manager reaches them through this interface, on the loaded scenes' objects.
#include "game/progress/StoredKeys.h"

namespace game {

class RewardReceiver {
  public:
    // Pays `code` when it is one of this screen's rewards; false when it is not.
    virtual bool receiveReward(RewardCode code) = 0;

  protected:
    ~RewardReceiver() = default;
};

}  // namespace game
