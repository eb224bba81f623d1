#pragma once
// The back key of the menu scene (Escape, or the pad's B): it closes the top popup once
// BackButton's half-second lock allows, otherwise goes back one page (garage, weapon panel,
// level selection, settings), and on the main menu asks whether to quit.
#include "platform/core/Component.h"

namespace game {

class EscapeKey : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> quitPopup;  // "Quit the game?" with yes and no

    static void Reflect(sc::TypeBuilder<EscapeKey>& t);

    void Update() override;

    // What one press of the back key does.
    void goBack();
    void quitYes();
    void quitNo();

  private:
    // True when a popup was on top (closed, or kept while back clicks are locked).
    bool closeTopPopup();
};

}  // namespace game
