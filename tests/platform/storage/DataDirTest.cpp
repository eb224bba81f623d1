/*
 * Checks how the data folder is derived from the environment: an absolute XDG_DATA_HOME wins,
 * otherwise a folder under HOME is used, and without HOME the path must still be absolute. Each
 * test sets variables through scoped guards, which restore the process environment in reverse
 * order when they go out of scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/storage/DataDir.h"

using namespace sc;

namespace {

// Sets or unsets a variable for one scope, then puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, because the pointer from getenv may go stale once setenv or
        // unsetenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsXdgDataHomeElseTheHomeDirectory) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/home", "/data/home/steelconvoy"},
        {std::nullopt, "/home/player/.local/share/steelconvoy"},
        {"", "/home/player/.local/share/steelconvoy"},
        {"relative/dir", "/home/player/.local/share/steelconvoy"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(defaultDataDir(), c.expected) << c.dataHome.value_or("(unset)");
    }
}

TEST(DefaultDataDir, WithoutHomeItAsksTheUserDatabase) {
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv dataHome("XDG_DATA_HOME", std::nullopt);
    const std::string dir = defaultDataDir();
    EXPECT_EQ(dir.front(), '/') << dir;
    // 25 is the length of the expected ending; what precedes it depends on the account running the
    // test.
    EXPECT_EQ(dir.substr(dir.size() - 25), "/.local/share/steelconvoy") << dir;
}

}  // namespace
