/*
 * Sends each log line through write, which hands it to the capture sink if one is set, and
 * otherwise filters it by level and prints it to stderr through spdlog.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace sc::log {

namespace {
struct LogState {
    LogLevel level = LogLevel::Info;
    Sink capture;
    std::shared_ptr<spdlog::logger> logger;
    LogState() {
        // spdlog registers loggers by name and throws on a duplicate, so this must run once; the
        // static in state() sees to that.
        logger = spdlog::stderr_color_mt("steelconvoy");
        logger->set_pattern("[%l] %v");
    }
};
LogState& state() {
    static LogState s;
    return s;
}
void write(LogLevel lvl, std::string_view line) {
    LogState& s = state();
    // Comes before the level check, so a sink receives lines even when the level is Off.
    if (s.capture) {
        s.capture(lvl, line);
        return;
    }
    if (s.level == LogLevel::Off || (s.level == LogLevel::Error && lvl == LogLevel::Info)) return;
    if (lvl == LogLevel::Info)
        s.logger->info("{}", line);
    else
        s.logger->error("{}", line);
}
}  // namespace

void info(std::string_view line) {
    write(LogLevel::Info, line);
}
void error(std::string_view line) {
    write(LogLevel::Error, line);
}
void setLevel(LogLevel level) {
    state().level = level;
}
LogLevel level() {
    return state().level;
}
void setCapture(Sink sink) {
    state().capture = std::move(sink);
}

}  // namespace sc::log
