#pragma once
// Where the game's content folder is. In this order: --content DIR, $STEELCONVOY_CONTENT,
// share/steelconvoy beside the installed program (<prefix>/bin/../share/steelconvoy), and for a
// program run from inside the build tree, the source tree's content folder.
#include <filesystem>
#include <string>

namespace sc::app {

struct ContentPlaces {
    std::string fromEnvironment;          // $STEELCONVOY_CONTENT; empty when unset
    std::filesystem::path program;        // the running program's own file
    std::filesystem::path buildTree;      // the build tree the program was built in
    std::filesystem::path sourceContent;  // the source tree's content folder

    // This process: its environment, /proc/self/exe and the trees it was built from.
    static ContentPlaces ofThisProgram();
};

struct ContentLookup {
    std::string dir;      // the folder to read; empty when none was found
    std::string problem;  // then one line naming every place looked at
};

// $STEELCONVOY_CONTENT is taken as given, as --content is (someone chose it); the places after it
// count only when they hold a project.json.
ContentLookup findContent(const ContentPlaces& places);

}  // namespace sc::app
