/*
 * Looks at and reads a single file, turning away anything that is not a regular file.
 * contentFileProblem judges a path by stat alone and returns its finding as text. readContentFile
 * opens the file first, checks the open descriptor and then reads it in chunks, throwing
 * ContentError when a step fails.
 */
#include "platform/core/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Content.h"

namespace sc {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the descriptor however the read ends.
class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would be a second owner, and the same descriptor would be closed twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

std::string tooLarge(const std::string& label) {
    // The shift by 20 turns bytes into whole megabytes: 64u << 20 is 67108864, which prints as 64.
    return label + ": larger than " + std::to_string(kMaxContentFileBytes >> 20) +
           " MB, the most a content file may be";
}

}  // namespace

std::string contentFileProblem(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link is judged by its target and a dangling one gives ENOENT.
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return "does not exist";
        return std::string("cannot be looked at (") + std::strerror(errno) + ")";
    }
    if (!S_ISREG(info.st_mode)) return std::string("is ") + kindOf(info.st_mode) + ", not a regular file";
    return "";
}

std::string readContentFile(const std::string& path, const std::string& label) {
    // O_NONBLOCK: opening a FIFO without a writer must not wait; the type check comes next.
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0) throw ContentError(label + ": cannot be read (" + std::strerror(errno) + ")");
    struct stat info {};
    // Asking the open descriptor rather than the path ties the type and size to the file that is
    // read below, even if the path is replaced meanwhile.
    if (::fstat(file.fd(), &info) != 0)
        throw ContentError(label + ": cannot be read (" + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode))
        throw ContentError(label + ": is " + kindOf(info.st_mode) + ", not a regular file");
    if (static_cast<std::size_t>(info.st_size) > kMaxContentFileBytes) throw ContentError(tooLarge(label));
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal came before any byte was read, so nothing is lost by trying again.
            if (errno == EINTR) continue;
            throw ContentError(label + ": cannot be read (" + std::strerror(errno) + ")");
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > kMaxContentFileBytes)
            throw ContentError(tooLarge(label));
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace sc
