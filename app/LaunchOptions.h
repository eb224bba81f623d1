#pragma once
// Everything the command line decides, handed to the front end, the session and the game layer.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace sc::app {

struct WindowSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

struct LaunchOptions {
    // Front end.
    bool headless = false;
    bool fullscreen = false;
    std::optional<WindowSize> size;
    std::string screenshotFile;  // the window front end saves a picture of the first frames

    // Run length: the run ends at whichever comes first; with neither, when the game quits.
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;  // simulated seconds, 35 frames each

    // The world.
    std::string contentDir;
    std::string scene;  // empty: build index 0 of project.json
    std::uint64_t seed = 1;

    // For the game layer: which level and truck to start, and whether it drives itself.
    std::optional<int> level;  // 1..10
    std::optional<int> truck;  // 0..4
    bool autoplay = false;
    bool autoplayFall = false;  // the autoplay falls into a gap once after a save point
    std::string dataDir;        // where stored progress lives; headless without it: in memory only

    // Services.
    std::string adsMode;             // empty: the project's "ads.mode" setting
    bool listNotifications = false;  // print the reminder schedule and exit
    bool deliverReminders = false;   // show the reminders that are due and exit

    // Files.
    std::string inputFile;   // input timeline to replay
    std::string recordFile;  // input timeline written at exit
    std::string dumpFile;    // world snapshot written at exit

    LogLevel logLevel = LogLevel::Info;
};

}  // namespace sc::app
