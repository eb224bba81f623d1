#pragma once
// Where the ghost of each level and truck is kept (DataFiles "ghosts/level-N-truck-M.ghost"),
// which stored ghost may be replayed (same game version, same content fingerprint) and when a new
// run replaces it (it reached the destination in less time). Also the switch that hides ghosts.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/gameplay/GhostTrack.h"

namespace game {

class GhostStore {
  public:
    enum class Verdict {
        None,          // nothing stored
        Usable,        // same version and content: it is replayed
        OlderVersion,  // recorded by an older version of the game
        NewerVersion,  // recorded by a newer version of the game
        OtherContent,  // same version, but the levels or trucks have changed since
        Damaged,       // the file cannot be read as a ghost
    };
    struct Found {
        Verdict verdict = Verdict::None;
        GhostTrack track;  // filled when Usable
        std::string why;   // for the log: what was refused
    };

    // "ShowGhosts": 1 (or absent) shows ghosts, 0 hides them.
    static constexpr std::string_view kShowKey = "ShowGhosts";
    static bool shown();
    static void setShown(bool shown);

    static std::string fileName(int level, int truck);
    // The version the game stamps on its ghosts.
    static std::string_view gameVersion();

    // The ghost of `level` and `truck`, judged against the running game and `contentHash`.
    static Found load(int level, int truck, std::uint64_t contentHash);
    // Stores `run` when no usable ghost of its level and truck is kept yet, or it used less time
    // than that one. True when the file was written.
    static bool saveIfBetter(const GhostTrack& run);

    // Two short lines for a level tile about a ghost that is not replayed; empty for the others.
    static std::string_view tileNote(Verdict verdict);
};

}  // namespace game
