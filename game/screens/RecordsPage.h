#pragma once
// The records page of the menu scene, opened by the main menu's SCORES button: every level with
// its best stars, best time and the truck that drove it, the lifetime score ("LBScore") and the
// stars of all levels together. Back (button, Escape, pad B) returns to the main menu.
#include "platform/core/Component.h"

namespace sc {
class Text;
}

namespace game {

class RecordsPage : public sc::Component {
  public:
    // One line per level in each column, level 1 first.
    sc::Ref<sc::Text> levelColumn;
    sc::Ref<sc::Text> starsColumn;
    sc::Ref<sc::Text> timeColumn;
    sc::Ref<sc::Text> truckColumn;
    sc::Ref<sc::Text> summaryTxt;  // lifetime score and total stars

    static RecordsPage* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<RecordsPage>& t);

    void Awake() override;

    void Open();
    void Close();
    // Fills the columns from the store.
    void showRecords();

  private:
    static inline sc::Ref<RecordsPage> _instance;
};

}  // namespace game
