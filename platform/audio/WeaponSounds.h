#pragma once
// Recipes for the shots of the ten weapon kinds, one each, so a player hears which gun fires.
// Fast guns get short sounds that do not pile up at their fire rate; the beams and flames,
// which fire once per press, get a longer ignition.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace sc {

class WeaponSounds {
  public:
    static std::shared_ptr<AudioClip> vulcan();           // rapid rattle: 0.1 s bright crack
    static std::shared_ptr<AudioClip> soloGun();          // single heavy shot with a low thump
    static std::shared_ptr<AudioClip> sniper();           // sharp crack with a long, ringing tail
    static std::shared_ptr<AudioClip> seeker();           // rocket launch: rising hiss and whine
    static std::shared_ptr<AudioClip> plasmaGun();        // buzzy square-wave zap gliding down
    static std::shared_ptr<AudioClip> plasmaBeam();       // humming charge-up
    static std::shared_ptr<AudioClip> plasmaBeamHeavy();  // deep throbbing charge-up
    static std::shared_ptr<AudioClip> lightningGun();     // crackling high noise
    static std::shared_ptr<AudioClip> flameRed();         // low roar of a burner
    static std::shared_ptr<AudioClip> laserImpulse();     // quick falling "pew"
};

}  // namespace sc
