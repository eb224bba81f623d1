#pragma once
// Runs a check in a forked child, for what a test must not do to its own process: dropping
// privileges, lowering resource limits.
#include <filesystem>
#include <functional>
#include <string>

namespace sc::test {

// The body returns "" when all its checks held, otherwise what failed. runInChild returns that,
// or how the child died. A body returns kSkip + reason when it cannot set up its situation.
std::string runInChild(const std::function<std::string()>& body);

inline constexpr const char* kSkip = "SKIP: ";

// In a child: gives up root (becomes nobody) so that permissions hold. "" when the process now
// cannot write to dir, otherwise kSkip + why.
std::string becomeUnprivileged(const std::filesystem::path& dir);

}  // namespace sc::test
