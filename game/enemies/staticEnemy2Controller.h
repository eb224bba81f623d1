#pragma once
// A fixed plasma-beam turret: while the truck is within range on x it keeps one beam on per
// fire point; the beams aim and hurt by themselves. It keeps every beam it made, so leaving the
// range or its destruction stops all of them.
#include <vector>

#include "game/enemies/GunEnemy.h"
#include "platform/core/Event.h"

namespace game {

class staticEnemy2Controller : public GunEnemy {
  public:
    // A class-wide stop signal: no arguments, no result. Nothing raises it; the turret stops its
    // beams directly.
    using destroyPlamaBeamEffect = sc::Event<>;
    static inline destroyPlamaBeamEffect destroyPlasma;

    static staticEnemy2Controller* Instance();
    static void resetClassState();
    static void Reflect(sc::TypeBuilder<staticEnemy2Controller>& t);

    void Awake() override;
    void FixedUpdate() override;
    void crashTruck(sc::SceneObject* obstacle) override;

    // Switches on one beam from each fire point.
    void Fire2();
    void destroyPlasmaBeam();

    bool isProjecting() const { return projected; }

  protected:
    // Thrown downwards rather than upwards.
    sc::Vec3 wreckOffset() const override { return sc::Vec3(2, 15, 10); }

  private:
    static inline sc::Ref<staticEnemy2Controller> instance_;

    std::vector<sc::Ref<sc::SceneObject>> beams_;
};

}  // namespace game
