/*
 * Holds fixed throws per piece: indexes 1 and 2 have their own entries, and index 0 or anything
 * above 2 gets the last one.
 */
#include "game/enemies/PieceThrow.h"

namespace game {

PieceThrow PieceThrow::crate(std::size_t index) {
    if (index == 1) return {1300, {-4, -5, -2.5f}};
    if (index == 2) return {1200, {-3, -5, 2.5f}};
    return {1200, {-3, -5, -2.5f}};
}

PieceThrow PieceThrow::barrel(std::size_t index) {
    if (index == 1) return {1300, {-4, -5, 2.5f}};
    if (index == 2) return {1200, {-3, -5, 2.5f}};
    return {1200, {-3, -5, -2.5f}};
}

}  // namespace game
