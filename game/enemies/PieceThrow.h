#pragma once
// How hard and from where the explosion throws each piece of a broken crate stack or barrel
// group. The centres sit below and to the left of each piece, so the pieces fly up and to the
// right, spread in depth.
#include <cstddef>

#include "platform/core/Math.h"

namespace game {

struct PieceThrow {
    float strength;   // explosion force of the throw
    sc::Vec3 offset;  // world units from the piece to the explosion centre

    static PieceThrow crate(std::size_t index);
    static PieceThrow barrel(std::size_t index);
};

}  // namespace game
