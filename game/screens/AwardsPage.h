#pragma once
// The awards page of the menu scene, opened by the main menu's AWARDS button: every award with
// its condition and the date it was won. Opening it first stores the awards the stored progress
// has earned since (a truck bought in the garage, say). Back (button, Escape, pad B) returns to
// the main menu.
#include "platform/core/Component.h"

namespace sc {
class Text;
}

namespace game {

class AwardsPage : public sc::Component {
  public:
    // One line per award, in Awards::all() order.
    sc::Ref<sc::Text> titleColumn;
    sc::Ref<sc::Text> conditionColumn;
    sc::Ref<sc::Text> dateColumn;
    sc::Ref<sc::Text> summaryTxt;  // "5 / 12 WON"

    static AwardsPage* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<AwardsPage>& t);

    void Awake() override;

    void Open();
    void Close();
    void showAwards();

  private:
    static inline sc::Ref<AwardsPage> _instance;
};

}  // namespace game
