#include "game/gameplay/WeaponKinds.h"

#include <array>

namespace game {

namespace {

using G = gamePlayHandler;
// The heavy beam and the lightning gun flash with the vulcan's muzzle; the flame shows the
// vulcan's impact, the beams the plasma gun's and the lightning the laser's.
constexpr std::array<WeaponKindTemplates, G::kindCount> kKinds{{
    {&G::vulcanProjectile, &G::vulcanMuzzle, &G::vulcanImpact},
    {&G::soloGunProjectile, &G::soloGunMuzzle, &G::soloGunImpact},
    {&G::sniperBeam, &G::sniperMuzzle, &G::sniperImpact},
    {&G::seekerProjectile, &G::seekerMuzzle, &G::seekerImpact},
    {&G::plasmagunProjectile, &G::plasmagunMuzzle, &G::plasmagunImpact},
    {&G::plasmaBeam, nullptr, &G::plasmagunImpact},
    {&G::plasmaBeamHeavy, &G::vulcanMuzzle, &G::plasmagunImpact},
    {&G::lightningGunBeam, &G::vulcanMuzzle, &G::laserImpulseImpact},
    {&G::flameRed, nullptr, &G::vulcanImpact},
    {&G::laserImpulseProjectile, &G::laserImpulseMuzzle, &G::laserImpulseImpact},
}};

}  // namespace

const WeaponKindTemplates& weaponKindTemplates(gamePlayHandler::effectTypes kind) {
    const auto index = static_cast<std::size_t>(kind);
    return kKinds[index < kKinds.size() ? index : 0];
}

}  // namespace game
