#pragma once
// Which kinds of enemy the player has ever destroyed, for the awards: one bit per kind in the
// stored "EnemyKindsDestroyed". A kind is named by its controller's registered class name.
#include <array>
#include <string_view>

namespace game {

class EnemyTally {
  public:
    static constexpr std::array<std::string_view, 9> kKinds = {
        "OppTruckController",     "enemy1Controller",  "staticEnemy1Controller",
        "staticEnemy2Controller", "JunkCarController", "oilTanker",
        "roboController",         "bigRoboController", "spaceShipController"};
    static constexpr int kAllKinds = (1 << kKinds.size()) - 1;

    // Stores the kind's bit (once: a kind already stored writes nothing). Unknown names are ignored.
    static void destroyed(std::string_view kind);
    static int destroyedMask();
};

}  // namespace game
