#pragma once
// Stand-ins for the programs the game starts (systemd-run, systemctl, notify-send): a script that
// appends the arguments of each call to <dir>/<name>.calls, each followed by a NUL byte and each
// call closed by a record separator, then exits with the code it was given.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/storage/TempDir.h"

namespace sc::test {

// `before`: shell lines the stand-in runs first (it is the test's script, not the game's).
inline std::filesystem::path writeFakeProgram(const std::filesystem::path& dir, const std::string& name,
                                              int exitCode = 0, const std::string& before = "") {
    const std::filesystem::path program = dir / name;
    const std::string calls = (dir / (name + ".calls")).string();
    writeBytes(program, "#!/bin/sh\n" + before + "\nprintf '%s\\0' \"$@\" >> '" + calls +
                            "'\nprintf '\\036\\0' >> '" + calls + "'\nexit " + std::to_string(exitCode) +
                            "\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

// The arguments of every call, in order; none when it was never run.
inline std::vector<std::vector<std::string>> fakeProgramCalls(const std::filesystem::path& dir,
                                                              const std::string& name) {
    std::vector<std::vector<std::string>> calls;
    const std::filesystem::path file = dir / (name + ".calls");
    if (!std::filesystem::exists(file)) return calls;
    const std::string bytes = readBytes(file);
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t at = bytes.find('\0'); at != std::string::npos; at = bytes.find('\0', start)) {
        std::string arg = bytes.substr(start, at - start);
        start = at + 1;
        if (arg == "\036") {
            calls.push_back(std::move(args));
            args.clear();
        } else {
            args.push_back(std::move(arg));
        }
    }
    return calls;
}

}  // namespace sc::test
