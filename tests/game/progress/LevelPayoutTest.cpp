// The level-complete payout and the run's record are one transaction: a process killed at any
// moment of a stream of payouts leaves coins, lifetime score, unlock and record agreeing. Also
// the rules of a best: each part of a record only ever gets better.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <string>

#include "TempDir.h"
#include "game/progress/LevelPayout.h"
#include "game/progress/LevelRecords.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/PrefsStore.h"

namespace {

using game::CompletedRun;
using game::LevelPayout;
using game::LevelRecord;
using game::LevelRecords;
using sc::test::TempDir;

// The rounds share one data dir, so each writer carries on from the state that the last kill left
// behind.
constexpr int kRounds = 12;
constexpr int kMaxKillDelayMs = 30;
constexpr int kStartGuardMs = 10000;  // only for a writer that never starts
// Must equal the coins that level_payout_writer pays for a run, because the number of stored runs
// is worked out by dividing the balance by it.
constexpr int kCoinsPerRun = 3000;

// level_payout_writer on a data dir; reads the run numbers it acknowledges.
class PayoutWriter {
  public:
    // Starts the writer as a child process with its stdout joined to a pipe. If the pipe or the
    // fork fails, the members keep values that make started() false.
    explicit PayoutWriter(const std::string& dataDir) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(LEVEL_PAYOUT_WRITER, LEVEL_PAYOUT_WRITER, dataDir.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit leaves without running the exit handlers or
            // flushing the stdio buffers that the child copied from the test process.
            _exit(127);
        }
        // The parent's copy of the write end has to go: while it is open the pipe never reports
        // its end, and the loop in killNow() would wait forever.
        close(fds[1]);
        out_ = fds[0];
    }
    // Also runs when an ASSERT leaves the test early, so no writer is left running on the
    // directory. After killNow() the child is already reaped and its pid may belong to another
    // process, hence the flag.
    ~PayoutWriter() {
        if (out_ >= 0) close(out_);
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Waits up to timeoutMs, or without limit for -1, and takes in what has arrived. False means
    // that the stream has ended or failed; a timeout or an interrupted call gives true, so callers
    // can simply loop on it.
    bool read(int timeoutMs) {
        pollfd fd{out_, POLLIN, 0};
        const int ready = poll(&fd, 1, timeoutMs);
        if (ready <= 0) return ready == 0 || errno == EINTR;
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return n < 0 && errno == EINTR;
        pending_.append(buffer, static_cast<std::size_t>(n));
        std::size_t end = 0;
        // A number can be split between two reads, so only text up to a newline is parsed and the
        // rest waits in pending_. After "12\n1" the value is 12, and once "3\n" arrives it is 13.
        while ((end = pending_.find('\n')) != std::string::npos) {
            acknowledged_ = std::stoi(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
        return true;
    }
    // Keeps reading while it waits, so the writer is not held up by a full pipe. The 1 ms timeout
    // keeps the overshoot of the deadline small.
    void readFor(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (!read(1)) return;
        }
    }
    // The kill comes first, then the pipe is read to its end, because numbers printed before the
    // death may still be in it. Without that, acknowledged() would lag behind the stored runs and
    // the upper bound in expectAgreeing() would fail.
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

// n payouts stored: coins and score n × 3000, the record the one of run n, level 4 open.
void expectAgreeing(const TempDir& dir, int acknowledged) {
    // Opened only after the writer has been killed and reaped, so nothing else is writing to the
    // store.
    auto store = sc::PrefsStore::open(dir.str());
    ASSERT_EQ(store->integrityCheck(), "ok");
    const int coins = store->getInt("STORECOINS");
    const int runs = coins / kCoinsPerRun;
    EXPECT_EQ(coins % kCoinsPerRun, 0);
    // The writer prints a number after the payout has returned, so a kill between the two leaves
    // one more run stored than acknowledged. With 57 acknowledged the balance may be 171'000 or
    // 174'000, but no less and no more.
    EXPECT_GE(runs, acknowledged);
    EXPECT_LE(runs, acknowledged + 1);
    EXPECT_EQ(store->getInt("LBScore"), coins);
    EXPECT_EQ(store->getInt("LEVELSUNLOCK", 1), runs > 0 ? 4 : 1);
    // Run n takes 1'000'000 - n ms and has n ms left, so the record itself tells which run wrote
    // it. For 57 runs these are 999'943 and 57; before any run, both read as 0.
    EXPECT_EQ(store->getInt(LevelRecords::key(3, 1, "timeUsedMs")), runs > 0 ? 1'000'000 - runs : 0)
        << "coins of " << runs << " runs";
    EXPECT_EQ(store->getInt(LevelRecords::key(3, 1, "timeLeftMs")), runs);
}

TEST(LevelPayoutKill, KilledAnyMomentCoinsAndRecordAreStoredTogetherOrNotAtAll) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    // Put in the trace so that a failing run shows the seed its delays came from.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelayMs);
    int acknowledged = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int status = 0;
        {
            PayoutWriter writer(dir.str());
            ASSERT_TRUE(writer.started());
            const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartGuardMs);
            // The writer numbers its runs from the stored balance, so its first number is above
            // the last round's. If 57 was acknowledged and 58 runs were stored, it starts at 59.
            // Waiting for that number proves that this writer has stored something itself.
            while (writer.acknowledged() <= acknowledged && std::chrono::steady_clock::now() < guard) {
                if (!writer.read(100)) break;
            }
            ASSERT_GT(writer.acknowledged(), acknowledged) << "the writer acknowledged nothing";
            // The random delay starts only once payouts are flowing, so the kill lands somewhere
            // in the stream and not in the program's start.
            writer.readFor(delay(random));
            status = writer.killNow();
            acknowledged = writer.acknowledged();
        }
        // A writer that left by itself, for instance with exit code 3 for a read-only store, would
        // mean that the kill tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended on its own: " << status;
        expectAgreeing(dir, acknowledged);
    }
}

struct LevelPayoutTest : ::testing::Test {
    void SetUp() override { sc::Prefs::reset(); }
    void TearDown() override { sc::Prefs::reset(); }

    // Stores a run of level 2 with truck 4 that pays 2000 coins; the tests vary only the parts
    // that a record compares.
    static game::PayoutResult finish(int stars, int usedMs, int leftMs, int date) {
        CompletedRun run;
        run.level = 2;
        run.truck = 4;
        run.stars = stars;
        run.timeUsedMs = usedMs;
        run.timeLeftMs = leftMs;
        run.date = date;
        run.coins = 2000;
        return LevelPayout::store(run);
    }
};

TEST_F(LevelPayoutTest, EachBestIsReplacedOnlyByABetterOne) {
    struct Step {
        int stars, usedMs, leftMs, date;
        LevelRecord expected;
    };
    // The steps run in order on one record, so each row expects the outcome of all rows so far.
    // The fourth row mixes runs: 3 stars from the third and 38'200 ms from its own. The date moves
    // when stars or time improve, and stays when neither does.
    const Step steps[] = {
        {2, 40'000, 50'000, 20260101, {2, 40'000, 50'000, 20260101}},  // first finish: all of it
        {1, 45'000, 45'000, 20260102, {2, 40'000, 50'000, 20260101}},  // worse in everything: nothing
        {3, 41'000, 49'000, 20260103, {3, 40'000, 50'000, 20260103}},  // more stars only
        {1, 38'200, 51'800, 20260104, {3, 38'200, 51'800, 20260104}},  // faster, fewer stars
        {3, 38'200, 51'800, 20260105, {3, 38'200, 51'800, 20260104}},  // equal is no better
    };
    for (const Step& s : steps) {
        const game::PayoutResult result = finish(s.stars, s.usedMs, s.leftMs, s.date);
        const LevelRecord stored = LevelRecords::read(2, 4);
        EXPECT_EQ(stored.stars, s.expected.stars) << s.date;
        EXPECT_EQ(stored.timeUsedMs, s.expected.timeUsedMs) << s.date;
        EXPECT_EQ(stored.timeLeftMs, s.expected.timeLeftMs) << s.date;
        EXPECT_EQ(stored.date, s.expected.date) << s.date;
        EXPECT_EQ(result.after.timeUsedMs, stored.timeUsedMs);
    }
    // Coins and score are paid for all five runs, also for the two that improved nothing.
    // Finishing level 2 again does not open more than level 3.
    EXPECT_EQ(sc::Prefs::GetInt("STORECOINS"), 5 * 2000);
    EXPECT_EQ(sc::Prefs::GetInt("LBScore"), 5 * 2000);
    EXPECT_EQ(sc::Prefs::GetInt("LEVELSUNLOCK", 1), 3);
    // Other trucks and levels keep no record of it.
    EXPECT_FALSE(LevelRecords::read(2, 0).finished());
    EXPECT_FALSE(LevelRecords::read(3, 4).finished());
}

// The second run overwrites the stored time, so the old 40'000 can only come from a copy taken
// before the store.
TEST_F(LevelPayoutTest, TheResultGivesTheRecordAsItWasBeforeTheRun) {
    finish(2, 40'000, 50'000, 20260101);
    const game::PayoutResult faster = finish(2, 38'200, 51'800, 20260102);
    EXPECT_EQ(faster.before.timeUsedMs, 40'000);
    EXPECT_EQ(faster.after.timeUsedMs, 38'200);
}

TEST_F(LevelPayoutTest, TheLevelBestIsTheFastestTruckWithTheMostStarsOfAny) {
    finish(3, 40'000, 50'000, 20260101);  // truck 4
    sc::Prefs::SetInt(LevelRecords::key(2, 1, "stars"), 2);
    sc::Prefs::SetInt(LevelRecords::key(2, 1, "timeUsedMs"), 35'000);
    int truck = -1;
    // The truck comes back through the second argument and is the one with the fastest time, truck
    // 1 with 35'000 ms. The stars are the most of any truck, here the 3 of truck 4, so the result
    // need not match one stored record.
    const LevelRecord best = LevelRecords::bestOfLevel(2, truck);
    EXPECT_EQ(truck, 1);
    EXPECT_EQ(best.timeUsedMs, 35'000);
    EXPECT_EQ(best.stars, 3);
    // A level that no truck has finished sets the argument back to -1, so the 1 from the call
    // above does not linger.
    EXPECT_FALSE(LevelRecords::bestOfLevel(5, truck).finished());
    EXPECT_EQ(truck, -1);
}

TEST_F(LevelPayoutTest, EditedValuesOutOfRangeReadAsNoRecord) {
    // The two values are handled differently: 9 stars are read as 3, the most there can be, while
    // a negative time makes the record count as not finished.
    sc::Prefs::SetInt(LevelRecords::key(1, 0, "stars"), 9);
    sc::Prefs::SetInt(LevelRecords::key(1, 0, "timeUsedMs"), -5);
    const LevelRecord r = LevelRecords::read(1, 0);
    EXPECT_EQ(r.stars, 3);
    EXPECT_FALSE(r.finished());
}

}  // namespace
