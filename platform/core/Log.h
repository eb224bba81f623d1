#pragma once
// The game's log: info and error lines as the game quotes them. spdlog stays in Log.cpp.
#include <functional>
#include <string>
#include <string_view>

namespace sc {

enum class LogLevel { Info, Error, Off };

namespace log {
void info(std::string_view line);
void error(std::string_view line);
void setLevel(LogLevel level);
LogLevel level();
// Tests capture every line (with its level) instead of printing it; pass nullptr to stop.
using Sink = std::function<void(LogLevel, std::string_view)>;
void setCapture(Sink sink);
}  // namespace log

}  // namespace sc
