#pragma once
// The built-in sounds by name. Each is synthesised on first use and then shared; the same name
// always gives the same samples.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sc {

class AudioClips {
  public:
    // nullptr for a name that is not a built-in sound.
    static std::shared_ptr<AudioClip> get(std::string_view name);
    static std::vector<std::string> names();
    // Forgets every cached clip (clips still held elsewhere stay alive).
    static void reset();
};

}  // namespace sc
