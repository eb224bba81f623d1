#pragma once
// Starting a level straight from the command line: the run state the level selection and the
// garage would leave, and the persistent managers the boot scene would have created.
#include <string>
#include <vector>

namespace sc {
class Runtime;
}

namespace game {

class DirectStart {
  public:
    // The templates of the objects that live for the whole run (ad manager and its service glue,
    // sound channels); the boot scene places the same templates.
    static const std::vector<std::string>& persistentManagers();

    // Sets the run state for `level` (1..10) and `truck` (0..4) and creates the persistent
    // managers. Returns the theme scene to load.
    static std::string prepare(sc::Runtime& runtime, int level, int truck);
    // After the theme scene is loaded: empty when it holds the chosen level, else why not.
    static std::string checkLoaded(sc::Runtime& runtime, int level);
};

}  // namespace game
