#pragma once
// Which theme scene holds a level and where inside it: odd levels live in "Theme1", even ones
// in "Theme2", five to a scene. The garage's start applies this before it loads the scene; a
// direct start of a level does the same.
#include <string>

namespace game {

class LevelChoice {
  public:
    static std::string themeSceneFor(int level);
    // The entry of the theme's level list: level / 2 for odd levels, level / 2 - 1 for even ones.
    static int levelFromAryFor(int level);
    // The run state a level start leaves behind: level, truck and the entry inside the theme.
    static void select(int level, int truck);
};

}  // namespace game
