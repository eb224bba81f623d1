#pragma once
// A JSON snapshot of the world: every live object with its registered component fields, and the
// class-level state the game registers. Same options, same run, same bytes.
#include <string>

namespace sc {

class Runtime;

std::string dumpWorld(const Runtime& runtime);

}  // namespace sc
