#pragma once
// Puts its popup on BackButton's record of open popups while it is switched on, and says what
// the back key does to it: the calls in onBack, or, with none, switching the popup off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/ButtonCall.h"

namespace game {

class StackedPopup : public sc::Component {
  public:
    std::vector<sc::ButtonCall> onBack;

    static void Reflect(sc::TypeBuilder<StackedPopup>& t);

    void back();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
