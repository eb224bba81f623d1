#pragma once
// The ghost side of a level run, on the level controller's object: it samples the player's truck
// (body and both wheels) every frame against the level clock, stores the run as the ghost of its
// level and truck when it reaches the destination faster than the kept one, and at the start
// brings up the kept ghost's truck when it may be shown.
#include "game/gameplay/GhostStore.h"
#include "game/gameplay/GhostTrack.h"
#include "platform/core/Component.h"

namespace game {

class GhostTruck;

class GhostRace : public sc::Component {
  public:
    // Set by the level complete screen's race button for the next run: its ghost shows even
    // while the settings hide ghosts.
    static inline bool raceNext = false;
    static void resetClassState() { raceNext = false; }

    static void Reflect(sc::TypeBuilder<GhostRace>& t);

    void Start() override;
    void LateUpdate() override;

    // The replayed ghost truck, or null.
    GhostTruck* ghost() const;
    // What was found for this level and truck at the start.
    GhostStore::Verdict startVerdict() const { return startVerdict_; }
    // A usable ghost of this level and truck is kept: the one replayed or the one this run saved.
    bool hasGhost() const { return startVerdict_ == GhostStore::Verdict::Usable || saved_; }
    const GhostTrack& recording() const { return recording_; }

  private:
    void sample(float clockTime);
    void finish(float clockTime);

    GhostTrack recording_;
    bool finished_ = false;
    bool saved_ = false;
    GhostStore::Verdict startVerdict_ = GhostStore::Verdict::None;
    sc::Ref<GhostTruck> ghost_;
};

}  // namespace game
