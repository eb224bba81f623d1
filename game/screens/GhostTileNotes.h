#pragma once
// On the level selection page: each level tile whose kept ghost will not be replayed (another
// game version, changed levels, a damaged file) says so in a short line under its number.
#include <vector>

#include "platform/core/Component.h"

namespace sc {
class Text;
}

namespace game {

class GhostTileNotes : public sc::Component {
  public:
    // Its children, in order, are the tiles of level 1, 2, 3 ...; the note goes on each tile's
    // unlocked face (its second child).
    sc::Ref<sc::SceneObject> levelsObj;
    static constexpr int kTrucks = 5;

    static void Reflect(sc::TypeBuilder<GhostTileNotes>& t);

    void OnEnable() override;
    // The note on the tile of `level` (1-based), empty when there is none.
    std::string noteOf(int level) const;

  private:
    sc::Text* noteLabel(sc::SceneObject& face);

    std::vector<sc::Ref<sc::Text>> notes_;  // one per tile, made on first use
};

}  // namespace game
