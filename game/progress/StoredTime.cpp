#include "game/progress/StoredTime.h"

#include <charconv>

namespace game {

bool StoredTime::parse(std::string_view stored, std::int64_t& time) {
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), parsed);
    if (stored.empty() || error != std::errc() || end != stored.data() + stored.size()) return false;
    if (parsed < kEarliest || parsed > kLatest) return false;
    time = parsed;
    return true;
}

}  // namespace game
