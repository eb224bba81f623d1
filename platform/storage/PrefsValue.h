#pragma once
// One stored value as it sits in the progress database.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace sc {

// Persisted numbers: only ever extend at the end. A row may hold a kind this build does not know
// (a newer game, a hand-edited file); such a value reads as the default of either type.
enum class PrefsKind : std::int64_t { Int = 0, String = 1 };

struct PrefsValue {
    PrefsKind kind = PrefsKind::Int;
    std::int64_t number = 0;  // read back as int only when it fits
    std::string text;
};

using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;
// Ints under their keys, as a transaction over several keys reads and writes them.
using PrefsInts = std::map<std::string, int, std::less<>>;

}  // namespace sc
