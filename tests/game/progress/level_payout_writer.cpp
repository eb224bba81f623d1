// Test helper: finishes level 3 with truck 1 again and again on the data dir given as its
// argument, each run 1 ms faster than the last, so every run is a new best and pays 3000 coins.
// Prints the run's number once its payout has returned; runs until killed. The kill test checks
// that the coins and the record always agree.
#include <cstdio>

#include "game/progress/LevelPayout.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: level_payout_writer DATA_DIR\n");
        return 2;
    }
    sc::log::setLevel(sc::LogLevel::Error);
    sc::Prefs::use(sc::PrefsStore::open(argv[1]));
    if (sc::Prefs::store().readOnly()) return 3;
    // Once the reader is gone, printing raises SIGPIPE and ends the loop.
    for (int i = sc::Prefs::GetInt("STORECOINS") / 3000 + 1;; ++i) {
        game::CompletedRun run;
        run.level = 3;
        run.truck = 1;
        run.stars = 2;
        run.timeUsedMs = 1'000'000 - i;
        run.timeLeftMs = i;
        run.date = 20261225;
        run.coins = 3000;
        game::LevelPayout::store(run);
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
