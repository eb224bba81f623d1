/*
 * Renames a file and its SQLite companions to a free name built from a stamp, without overwriting
 * anything. moveAside walks through numbered candidate names, skips those that taken() reports,
 * and leaves the final word to renameNoReplace, which refuses an existing target in the same step
 * as the rename. The main file goes first and its companions follow under the name it got.
 */
#include "platform/storage/MoveAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace sc {

namespace {

constexpr std::string_view kCompanions[] = {"-wal", "-shm"};
// Names tried per stamp before giving up; reaching it means something is badly wrong.
constexpr int kMaxNames = 1000;

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// 0 or an errno; EEXIST when the target exists, which is never replaced.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A filesystem without no-replace renames: a hard link cannot replace a file either.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    // Both names lead to the same file after the link, so dropping the old one completes the move.
    unlink(from.c_str());
    return 0;
}

bool present(const std::filesystem::path& path) {
    std::error_code ec;
    // A dangling link still takes the name.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// A leftover companion also rules a name out: the main file must not land beside a log that
// belongs to another database.
bool taken(const std::filesystem::path& target) {
    if (present(target)) return true;
    for (std::string_view companion : kCompanions) {
        if (present(withSuffix(target, companion))) return true;
    }
    return false;
}

std::string failure(const std::filesystem::path& from, const std::filesystem::path& to, int code) {
    return "renaming " + from.string() + " to " + to.string() + " failed: " + std::strerror(code);
}

}  // namespace

std::string asideStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path moveAside(const std::filesystem::path& file, std::string_view stamp,
                                std::string& error) {
    const std::string base = ".corrupt-" + std::string(stamp);
    for (int n = 0; n < kMaxNames; ++n) {
        // For p.db and stamp S the names tried are p.db.corrupt-S, p.db.corrupt-S-1 and so on up
        // to p.db.corrupt-S-999.
        std::filesystem::path target = withSuffix(file, n == 0 ? base : base + "-" + std::to_string(n));
        if (taken(target)) continue;
        int code = renameNoReplace(file, target);
        // Someone else can take the name between the check above and the rename; that costs one
        // candidate, not the whole move.
        if (code == EEXIST) continue;
        if (code != 0) {
            error = failure(file, target, code);
            return {};
        }
        for (std::string_view companion : kCompanions) {
            std::filesystem::path from = withSuffix(file, companion);
            if (!present(from)) continue;
            // The suffix goes after the stamp, giving p.db.corrupt-S-wal, because SQLite looks for
            // a log under the database's full name plus "-wal".
            std::filesystem::path to = withSuffix(target, companion);
            code = renameNoReplace(from, to);
            if (code != 0) {
                error = failure(from, to, code);
                return {};
            }
        }
        return target;
    }
    error = "every name for moving " + file.string() + " aside is taken";
    return {};
}

}  // namespace sc
