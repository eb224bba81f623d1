#pragma once
// What game code asks of the keyboard and pad focus, from anywhere: goes to the live runtime's
// UI module (does nothing, or answers null and false, while there is none).
namespace sc {

class Button;

class Focus {
  public:
    // Gives the focus to `button` at the start of the next frame, if it can take it then (on,
    // interactable, drawn, inside the front FocusScope). E.g. a level list's newest level.
    static void select(Button& button);
    // The focused button (also while the focus is hidden); null when no scope is on.
    static Button* current();
    // The focus highlight shows: the keyboard or pad was used last.
    static bool shown();
};

}  // namespace sc
