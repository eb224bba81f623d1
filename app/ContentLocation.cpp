/*
 * Finds the folder to read game content from. ofThisProgram gathers what is known about the
 * process, and findContent works from those places and the disk alone. A folder named by the
 * environment settles the search either way, with no fallback; otherwise the first candidate that
 * holds a project file wins.
 */
#include "app/ContentLocation.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace sc::app {

namespace {

bool holdsProject(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "project.json", ec);
}

// Resolves links so that isInside compares real locations; weakly_canonical also accepts a path
// whose last parts do not exist.
std::filesystem::path canonicalOrAsIs(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path out = std::filesystem::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : out;
}

bool isInside(const std::filesystem::path& path, const std::filesystem::path& dir) {
    if (path.empty() || dir.empty()) return false;
    // Compares whole path parts: /build2/game against /build gives "../build2/game" and is
    // outside, though the text begins the same.
    const std::filesystem::path rel = canonicalOrAsIs(path).lexically_relative(canonicalOrAsIs(dir));
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

ContentPlaces ContentPlaces::ofThisProgram() {
    ContentPlaces places;
    if (const char* env = std::getenv("STEELCONVOY_CONTENT")) places.fromEnvironment = env;
    std::error_code ec;
    // On an error this is an empty path, which findContent treats as an unknown location and
    // builds no candidate from.
    places.program = std::filesystem::read_symlink("/proc/self/exe", ec);
    places.buildTree = SC_BUILD_TREE;
    places.sourceContent = SC_CONTENT_DIR;
    return places;
}

ContentLookup findContent(const ContentPlaces& places) {
    if (!places.fromEnvironment.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(places.fromEnvironment, ec)) return {places.fromEnvironment, {}};
        return {{}, "content folder " + places.fromEnvironment + " ($STEELCONVOY_CONTENT) does not exist"};
    }
    std::vector<std::filesystem::path> candidates;
    if (!places.program.empty())
        candidates.push_back(
            (places.program.parent_path() / ".." / "share" / "steelconvoy").lexically_normal());
    if (isInside(places.program, places.buildTree)) candidates.push_back(places.sourceContent);
    std::string looked;
    for (const std::filesystem::path& dir : candidates) {
        if (holdsProject(dir)) return {dir.string(), {}};
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    if (looked.empty()) looked = "nowhere (the program's own location is unknown)";
    return {{},
            "no content folder with a project.json: looked in " + looked +
                "; name one with --content DIR or $STEELCONVOY_CONTENT"};
}

}  // namespace sc::app
