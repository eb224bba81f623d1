// Steel Convoy: reads the options, starts the session and runs it until it ends.
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/ClosedGameReminders.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/LaunchError.h"
#include "app/PlatformModules.h"
#include "app/WindowLoop.h"
#include "platform/audio/ClipStore.h"
#include "platform/notify/NotificationService.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Prefs.h"

namespace {

int listNotifications(const sc::app::LaunchOptions& options) {
    const std::string dir = options.dataDir.empty() ? sc::defaultDataDir() : options.dataDir;
    // Reading only: listing the schedule never creates or changes a progress file.
    if (std::filesystem::exists(dir + "/progress.db"))
        sc::Prefs::use(sc::PrefsStore::open(dir, sc::OpenMode::ReadOnly));
    for (const std::string& line : sc::NotificationService::listLines(sc::NotificationService::now()))
        std::cout << line << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sc::app;
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (!parsed.run) {
        if (parsed.exitCode == 0)
            std::cout << parsed.message << '\n';
        else
            std::cerr << "steelconvoy: " << parsed.message << '\n';
        return parsed.exitCode;
    }
    const LaunchOptions& options = parsed.options;
    sc::log::setLevel(options.logLevel);
    if (options.listNotifications) return listNotifications(options);
    if (options.deliverReminders) return deliverReminders(options);
    if (options.headless && !options.screenshotFile.empty()) {
        std::cerr << "steelconvoy: --screenshot needs the window; leave out --headless\n";
        return 2;
    }
    int exitCode = 0;
    // The game may end the run itself (an autoplay's result): its code and its one line.
    auto handOver = [&exitCode](GameSession& session) {
        const sc::Runtime& runtime = session.runtime();
        if (!runtime.quitMessage().empty()) std::cout << runtime.quitMessage() << std::endl;
        exitCode = runtime.exitCode();
    };
    ClosedGameReminders reminders(options);
    reminders.gameStarting();
    // The synthesised sounds of an earlier run are read back rather than made again.
    sc::ClipStore::setDiskFolder(std::filesystem::path(sc::defaultCacheDir()) / "sounds");
    try {
        registerPlatformTypes();
        if (options.headless) {
            GameSession session(options, addHeadlessModules);
            HeadlessLoop(session).run(HeadlessLoop::frameLimit(options));
            session.finish();
            handOver(session);
        } else {
            // The window outlives the session: the session's renderer draws into its GL context.
            WindowLoop window(options);
            GameSession session(options, [&](sc::Runtime& runtime) { window.addModules(runtime); });
            window.run(session, HeadlessLoop::frameLimit(options));
            session.finish();
            handOver(session);
        }
    } catch (const LaunchError& e) {
        std::cerr << "steelconvoy: " << e.what() << '\n';
        exitCode = 2;
    } catch (const std::exception& e) {
        std::cerr << "steelconvoy: stopped: " << e.what() << '\n';
        exitCode = 1;
    }
    // However the run ended, what is still scheduled waits on the session's timers.
    reminders.gameClosed();
    return exitCode;
}
