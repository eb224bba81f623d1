#pragma once
// Moving a damaged progress database out of the way without losing a byte of it.
#include <filesystem>
#include <string>
#include <string_view>

namespace sc {

// Local time as YYYYMMDD-HHMMSS, the stamp in the name of a moved-aside file.
std::string asideStamp();

// Renames file, and its "-wal" and "-shm" companions when present, to "<file>.corrupt-<stamp>"
// (then "...-1", "...-2" when that name is taken). Never replaces or deletes any file. Returns the
// new path of the main file, or an empty path with error saying why.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string_view stamp,
                                std::string& error);

}  // namespace sc
