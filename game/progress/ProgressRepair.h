#pragma once
// Brings the stored progress back into the ranges the game works with, once, when the store is
// opened: a negative balance, an unlock counter beyond the last level, a truck that does not
// exist, a flag other than 0 or 1, or a value of the wrong type. Before the first change the file
// as it was is copied beside it (progress-before-repair-N.db), so nothing is lost; when that copy
// cannot be made the values are left exactly as they are. One log line per value says what it
// held and what it is now. A read-only store is corrected in memory only.
#include <filesystem>
#include <string>
#include <vector>

namespace sc {
class PrefsStore;
}

namespace game {

class ProgressRepair {
  public:
    enum class Fix {
        Clamp,  // out of range goes to the nearer end (a balance below 0 is 0)
        Flag,   // 0 or 1; any other number reads as set in the game, so it becomes 1
        Reset,  // out of range becomes `replacement` (a truck that does not exist: the first)
    };
    struct Rule {
        std::string key;
        int lowest;
        int highest;
        int replacement;  // also for a value that is not a number, or beyond int
        Fix fix;
    };
    // The progress keys whose ranges the game relies on.
    static const std::vector<Rule>& rules();

    // Corrects `store` (whose file is <dataDir>/progress.db) and returns the log lines it wrote;
    // empty when every value was in range.
    static std::vector<std::string> run(sc::PrefsStore& store, const std::filesystem::path& dataDir);
};

}  // namespace game
