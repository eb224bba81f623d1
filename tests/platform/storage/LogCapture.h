#pragma once
// Collects every log line for the lifetime of the object instead of printing it.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace sc::test {

class LogCapture {
  public:
    LogCapture() {
        log::setCapture([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    ~LogCapture() { log::setCapture(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines of that level containing the text ("" counts them all).
    int count(LogLevel level, std::string_view text = "") const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.first == level && line.second.find(text) != std::string::npos;
        }));
    }
    std::string all() const {
        std::string text;
        for (const auto& line : lines)
            text += line.second + "\n";
        return text;
    }

    std::vector<std::pair<LogLevel, std::string>> lines;
};

}  // namespace sc::test
