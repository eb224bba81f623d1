#pragma once
// The built-in sounds by name. Each is made on first use and then shared; the same name always
// gives the same samples (synthesised once per process, see ClipStore).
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
    // Whether `name` is a built-in sound, without making it.
    static bool known(std::string_view name);
    // Forgets every cached clip (clips still held elsewhere stay alive); the clips handed out
    // next are new objects over the same stored samples.
    static void reset();
};

}  // namespace sc
