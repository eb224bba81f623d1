/*
 * Stores small named files under one folder, or in a map in memory while no folder is set. Both
 * ways in check the name first, so the two modes refuse the same names. On disk a write goes to a
 * temporary file, is flushed and then renamed over the target, so a reader finds the old content
 * or the new, not half of each.
 */
#include "platform/storage/DataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace sc {

namespace {

namespace fs = std::filesystem;

// Judges the name by its parts alone, without touching the disk: "saves/a.txt" passes, while "",
// "/a", "../a" and "saves/../a" are refused.
bool insideFolder(std::string_view name) {
    if (name.empty()) return false;
    const fs::path path{std::string(name)};
    if (path.is_absolute()) return false;
    for (const fs::path& part : path) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

// Writes all of `bytes` to a new file and flushes it to the disk; errno-style text on failure.
std::string writeWhole(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal can interrupt the call before any byte is written; the same range is simply
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = n < 0 ? std::strerror(errno) : "short write";
            ::close(fd);
            return why;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        // The text is taken before close, which may change errno.
        const std::string why = std::strerror(errno);
        ::close(fd);
        return why;
    }
    if (::close(fd) != 0) return std::strerror(errno);
    return {};
}

// The rename itself is on disk once the folder is flushed.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Files held in memory are dropped, not copied to the new folder.
void DataFiles::use(std::string dir) {
    dir_ = std::move(dir);
    memory_.clear();
}

bool DataFiles::write(std::string_view name, std::string_view bytes) {
    if (!insideFolder(name)) {
        log::error("data file name " + std::string(name) + " leaves the data folder; not written");
        return false;
    }
    if (dir_.empty()) {
        memory_.insert_or_assign(std::string(name), std::string(bytes));
        return true;
    }
    const fs::path file = fs::path(dir_) / std::string(name);
    // The result is not checked here: if the folder is missing, opening the temporary file fails
    // and gives the reason.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temporary = file;
    // Being in the target's own folder keeps the rename within one file system, and the process id
    // keeps two running processes off each other's temporary file.
    temporary += ".tmp-" + std::to_string(::getpid());
    std::string why = writeWhole(temporary, bytes);
    if (why.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) {
        // Clears away a partly written file; the target has not been touched at this point.
        fs::remove(temporary, ec);
        log::error("data file " + file.string() + " not written: " + why);
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

std::optional<std::string> DataFiles::read(std::string_view name) {
    if (!insideFolder(name)) return std::nullopt;
    if (dir_.empty()) {
        const auto found = memory_.find(name);
        if (found == memory_.end()) return std::nullopt;
        return found->second;
    }
    const fs::path file = fs::path(dir_) / std::string(name);
    std::error_code ec;
    // A FIFO would block the game for ever: only a regular file is opened.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > kMaxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Fewer bytes than measured, as when the file shrank meanwhile, counts as no file. An empty
    // file passes and gives an empty string, which differs from nullopt.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
    return bytes;
}

}  // namespace sc
