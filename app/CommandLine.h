#pragma once
// The program's options. README.md lists them for players and testers.
#include <string>

#include "app/LaunchOptions.h"

namespace sc::app {

struct ParsedCommandLine {
    LaunchOptions options;
    bool run = true;      // false: print `message` and exit with `exitCode`
    int exitCode = 0;     // 0 after --help, 2 for options that cannot work
    std::string message;  // the help text, or one line saying what is wrong
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace sc::app
