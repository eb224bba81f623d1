#pragma once
// Runs the built steelconvoy program as a child process and collects what it printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sc::test {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;

    std::vector<std::string> errLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) lines.push_back(line);
        }
        return lines;
    }
};

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `program` in `workDir` with `args`; output goes through files in `workDir`.
inline ProgramResult runProgramAt(const std::string& program, const std::filesystem::path& workDir,
                                  const std::vector<std::string>& args) {
    const std::filesystem::path outPath = workDir / "stdout.txt";
    const std::filesystem::path errPath = workDir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child starts in workDir so relative file names land there.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(workDir);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    std::filesystem::current_path(before);
    posix_spawn_file_actions_destroy(&actions);

    ProgramResult result;
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readText(outPath);
    result.err = readText(errPath);
    return result;
}

// The same with the program of this build.
inline ProgramResult runProgram(const std::filesystem::path& workDir, const std::vector<std::string>& args) {
    return runProgramAt(SC_PROGRAM, workDir, args);
}

}  // namespace sc::test
