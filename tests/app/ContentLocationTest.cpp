// Where the program looks for its content, on made-up trees: an installed prefix, a build tree
// beside a source tree, and folders named by the environment.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentLocation.h"
#include "tests/platform/storage/TempDir.h"

using namespace sc::app;
using sc::test::TempDir;
using sc::test::writeBytes;

namespace {

// One row of the table. The paths are joined to the temporary folder when the row runs, since its
// name is not known here. The named and notNamed lists are looked at only when found is empty.
struct Case {
    const char* what;
    std::string environment;            // relative to the temp folder; "" for unset
    const char* program;                // relative to the temp folder
    std::string found;                  // relative to the temp folder; "" when nothing is found
    std::vector<std::string> named;     // in the problem line, in this order
    std::vector<std::string> notNamed;  // never in the problem line
};

// The environment comes first, then share/steelconvoy beside the program's own folder, then the
// source content, which counts only for a program inside the build tree. For usr/bin/steelconvoy
// the second place is usr/share/steelconvoy.
TEST(ContentLocationTest, LooksInOrderAndNamesEveryPlaceWhenNoneHoldsContent) {
    TempDir dir;
    const std::filesystem::path t = dir.path();
    for (const char* project : {"usr/share/steelconvoy", "src/content", "elsewhere"}) {
        std::filesystem::create_directories(t / project);
        // This file is what marks a folder as content when the program searches by itself.
        writeBytes(t / project / "project.json", "{}");
    }
    std::filesystem::create_directories(t / "bare/share/steelconvoy");  // no project.json
    // It exists but has no project.json either, so the build tree rows have to pass over it to
    // reach src/content.
    std::filesystem::create_directories(t / "build/share/steelconvoy");
    const std::string env = "$STEELCONVOY_CONTENT";
    // The "bare" row shows that a folder named by the environment only has to exist: it is used
    // although it holds no project.json. A missing one ends the search at once, so usr/share must
    // not turn up in its message even though content is there.
    const std::vector<Case> cases = {
        {"installed", "", "usr/bin/steelconvoy", "usr/share/steelconvoy", {}, {}},
        {"installed, its content gone",
         "",
         "bare/bin/steelconvoy",
         "",
         {"bare/share/steelconvoy", "--content DIR", env},
         {"src/content"}},
        {"build tree", "", "build/app/steelconvoy", "src/content", {}, {}},
        {"a test program deeper in the build tree", "", "build/tests/app/app_tests", "src/content", {}, {}},
        {"the environment first", "elsewhere", "usr/bin/steelconvoy", "elsewhere", {}, {}},
        {"the environment is taken as given", "bare", "usr/bin/steelconvoy", "bare", {}, {}},
        {"the environment names a missing folder",
         "missing",
         "usr/bin/steelconvoy",
         "",
         {"missing (" + env + ") does not exist"},
         {"usr/share"}},
    };
    for (const Case& c : cases) {
        ContentPlaces places;
        if (!c.environment.empty()) places.fromEnvironment = (t / c.environment).string();
        places.program = t / c.program;
        // Both are set for the installed programs too. That is how the "content gone" row shows
        // that src/content, which does exist, is neither used nor named for a program outside the
        // build tree.
        places.buildTree = t / "build";
        places.sourceContent = t / "src/content";
        const ContentLookup lookup = findContent(places);
        if (!c.found.empty()) {
            EXPECT_EQ(lookup.dir, (t / c.found).string()) << c.what << ": " << lookup.problem;
            continue;
        }
        EXPECT_EQ(lookup.dir, "") << c.what;
        EXPECT_EQ(lookup.problem.find('\n'), std::string::npos) << c.what;
        // Each search starts where the last part was found, which checks the order as well as the
        // presence. After a miss the position is npos, so the parts that follow fail too.
        std::size_t at = 0;
        for (const std::string& part : c.named) {
            at = lookup.problem.find(part, at);
            EXPECT_NE(at, std::string::npos) << c.what << ": " << part << " in " << lookup.problem;
        }
        for (const std::string& part : c.notNamed)
            EXPECT_EQ(lookup.problem.find(part), std::string::npos) << c.what << ": " << lookup.problem;
    }
}

// None of these folders is created, so both places fail. The message must list them in the order
// they were tried, joined by a comma and a space.
TEST(ContentLocationTest, ABuildTreeProgramWithoutSourceContentNamesBothPlaces) {
    TempDir dir;
    ContentPlaces places;
    places.program = dir / "build/app/steelconvoy";
    places.buildTree = dir / "build";
    places.sourceContent = dir / "src/content";
    const ContentLookup lookup = findContent(places);
    EXPECT_EQ(lookup.dir, "");
    EXPECT_NE(lookup.problem.find((dir / "build/share/steelconvoy").string() + ", " +
                                  (dir / "src/content").string()),
              std::string::npos)
        << lookup.problem;
}

}  // namespace
