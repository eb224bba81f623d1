#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <string>

#include "RawSql.h"
#include "TempDir.h"
#include "platform/storage/PrefsStore.h"

using namespace sc;
using sc::test::TempDir;

namespace {

constexpr int kRounds = 20;
// Longest pause between the writer's first acknowledgement and the kill.
constexpr int kMaxKillDelayMs = 40;
// Only guards against a writer that never starts; a healthy one answers within milliseconds.
constexpr int kStartGuardMs = 10000;

// prefs_writer running on a data dir; reads the counter values it acknowledges.
class Writer {
  public:
    explicit Writer(const std::string& dataDir) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(PREFS_WRITER, PREFS_WRITER, dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~Writer() {
        if (out_ >= 0) close(out_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Reads what arrives within timeoutMs; false once the output has ended.
    bool read(int timeoutMs) {
        pollfd fd{out_, POLLIN, 0};
        int ready = poll(&fd, 1, timeoutMs);
        if (ready <= 0) return ready == 0 || errno == EINTR;
        char buffer[4096];
        ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return n < 0 && errno == EINTR;
        pending_.append(buffer, static_cast<std::size_t>(n));
        std::size_t end = 0;
        while ((end = pending_.find('\n')) != std::string::npos) {
            acknowledged_ = std::stoi(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
        return true;
    }

    // Keeps reading for ms milliseconds so the writer never blocks on a full pipe.
    void readFor(int ms) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (auto now = std::chrono::steady_clock::now(); now < until;
             now = std::chrono::steady_clock::now()) {
            int left =
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count());
            if (!read(std::max(left, 1))) return;
        }
    }

    // SIGKILLs the writer, reads whatever it printed before dying, and returns its wait status.
    int killNow() {
        kill(pid_, SIGKILL);
        while (read(-1)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

    bool started() const { return out_ >= 0 && pid_ > 0; }
    int acknowledged() const { return acknowledged_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string pending_;
    int acknowledged_ = 0;
};

// The file must be sound and hold at least every acknowledged write; the writer stores the
// counter before the name, so a kill between the two leaves the name one behind.
void expectSurvived(const TempDir& dir, int acknowledged) {
    auto store = PrefsStore::open(dir.str());
    EXPECT_EQ(store->status(), "opened " + (dir / "progress.db").string());
    EXPECT_EQ(store->integrityCheck(), "ok");
    const int counter = store->getInt("counter");
    EXPECT_GE(counter, acknowledged);
    EXPECT_LE(counter, acknowledged + 1);
    const std::string name = store->getString("name");
    EXPECT_TRUE(name == "v" + std::to_string(counter) || name == "v" + std::to_string(counter - 1))
        << "counter " << counter << ", name " << name;
}

TEST(PrefsCrash, KilledWhileWritingItKeepsEveryAcknowledgedValue) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelayMs);
    int acknowledged = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int status = 0;
        {
            Writer writer(dir.str());
            ASSERT_TRUE(writer.started());
            auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartGuardMs);
            while (writer.acknowledged() <= acknowledged && std::chrono::steady_clock::now() < guard) {
                if (!writer.read(100)) break;
            }
            // Each run goes on from what the file holds, so the first value proves the reopen.
            ASSERT_GT(writer.acknowledged(), acknowledged) << "the writer acknowledged nothing";
            writer.readFor(delay(random));
            status = writer.killNow();
            acknowledged = writer.acknowledged();
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended on its own: " << status;
        // Every other round the next writer recovers the log left by the kill itself.
        if (round % 2 == 1) expectSurvived(dir, acknowledged);
    }
    expectSurvived(dir, acknowledged);
    for (const std::string& name : dir.entries())
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

}  // namespace

namespace {

constexpr int kCopyRows = 4000;
constexpr int kCopyKills = 40;

// The repair copy killed at any moment leaves either no file under its name or a whole copy:
// SQLite writes a file and a -journal as it goes, which looked like a copy when killed half-way.
TEST(PrefsCrash, ACopyKilledHalfWayLeavesNoFileThatLooksLikeACopy) {
    TempDir dir;
    PrefsStore::open(dir.str())->setString("seed", std::string(300, 'v'));
    test::rawExec(dir / "progress.db",
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                      std::to_string(kCopyRows - 1) +
                      ") INSERT INTO prefs SELECT 'key' || i, kind, ivalue, svalue "
                      "FROM n, prefs WHERE key = 'seed'");
    // How long one copy takes here, so the kills land before, during and after it.
    const auto started = std::chrono::steady_clock::now();
    {
        std::string error;
        ASSERT_TRUE(PrefsStore::open(dir.str(), OpenMode::ReadOnly)->copyTo(dir / "timed.db", error))
            << error;
    }
    const auto copyMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count();
    std::mt19937 random(20261225);
    std::uniform_int_distribution<long> delay(0, copyMicros * 3 / 2 + 1000);
    int whole = 0;
    for (int round = 0; round < kCopyKills; ++round) {
        const std::filesystem::path copy = dir / ("copy-" + std::to_string(round) + ".db");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            PrefsStore::open(dir.str(), OpenMode::ReadOnly)->copyTo(copy, error);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_FALSE(std::filesystem::exists(copy.string() + "-journal")) << "round " << round;
        if (!std::filesystem::exists(copy)) continue;
        ++whole;
        EXPECT_EQ(test::rawText(copy, "PRAGMA integrity_check"), "ok") << "round " << round;
        EXPECT_EQ(test::rawNumber(copy, "SELECT count(*) FROM prefs"), kCopyRows) << "round " << round;
    }
    EXPECT_GT(whole, 0) << "some copies must finish, or the test shows nothing";
    EXPECT_LT(whole, kCopyKills) << "some copies must be killed";
}

}  // namespace
