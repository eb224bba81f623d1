// Test helper: stores an increasing "counter" and a matching "name" in the data dir given as its
// argument, printing each counter value once both writes have returned. Runs until killed; the
// crash test compares what it printed with what the file holds afterwards.
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PrefsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer DATA_DIR\n");
        return 2;
    }
    sc::log::setLevel(sc::LogLevel::Error);
    auto store = sc::PrefsStore::open(argv[1]);
    if (store->readOnly()) return 3;
    // Once the reader is gone, printing raises SIGPIPE and ends the loop.
    for (int i = store->getInt("counter") + 1;; ++i) {
        store->setInt("counter", i);
        store->setString("name", "v" + std::to_string(i));
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
