#pragma once
// Small whole files the game keeps in its data folder beside progress.db (the ghost runs), by a
// name relative to that folder ("ghosts/level-1-truck-0.ghost"). A write goes to a temporary
// name first, is flushed to disk and then renamed over the old file: a reader, or the next start
// after a crash, finds the old file or the new one, never part of one. Until a folder is given
// (headless runs without --data-dir, tests) the files live in memory.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

class DataFiles {
  public:
    // Files from now on go to `dir`; an empty dir keeps them in memory (a fresh, empty set).
    static void use(std::string dir);
    // True once stored. A name that leaves the folder ("..", absolute) or a failed write logs one
    // error line and gives false; the old file is then left as it was.
    static bool write(std::string_view name, std::string_view bytes);
    // The whole file, or nothing when it is absent, not a regular file or larger than kMaxBytes.
    static std::optional<std::string> read(std::string_view name);
    static void reset() { use({}); }

    static constexpr std::size_t kMaxBytes = 16u << 20;

  private:
    static inline std::string dir_;
    static inline std::map<std::string, std::string, std::less<>> memory_;
};

}  // namespace sc
