#pragma once
// Shows the ad manager's rate popup once, on the first return to the menu scene after the third
// level is finished ("LEVELSUNLOCK" 4 or more), unless the player has rated already ("IsRated"
// is "true"). "RatePromptShown" records that it was shown. Sits on the ad manager's kept object.
#include <string>

#include "game/progress/StoredKeys.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class RatePrompt : public sc::Component {
  public:
    static inline const std::string& kShownKey = StoredKeys::kRatePromptShown;
    static constexpr int kAfterLevelsUnlocked = 4;  // the counter once level 3 is finished

    void Awake() override;
    void OnDestroy() override;

    // Shows the popup if it is due now.
    void check();

  private:
    sc::Event<const std::string&>::Handle sceneLoadedHandle = 0;
};

}  // namespace game
