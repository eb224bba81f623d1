/*
 * Turns argv into LaunchOptions, or into a message and exit code for a run that should not start.
 * CLI11 writes most options straight into the result, while values that need an "was it given"
 * test or a further conversion go into locals and are copied once the parse has succeeded. The
 * size format, the check across two options and the search for the content folder follow the
 * parse, so they work on final values. Help and version leave the exit code at 0; failures go
 * through one helper that sets 2.
 */
#include "app/CommandLine.h"

#include "app/ContentLocation.h"
#include "platform/ads/AdSettings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace sc::app {

namespace {

// At 35 frames a second this bound gives 350,000,000 frames, far inside the 64-bit frame count.
constexpr double MaxSeconds = 1e7;

// Splits at the first 'x' and requires each number to use up its whole side: "1280x720" gives 1280
// and 720, while "1280x", "1280 x 720" and "1280x720x2" give nothing. Both sides must lie in
// 1..16384.
std::optional<WindowSize> parseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    WindowSize size;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    auto [p1, e1] = std::from_chars(begin, mid, size.width);
    auto [p2, e2] = std::from_chars(mid + 1, end, size.height);
    if (e1 != std::errc() || p1 != mid || e2 != std::errc() || p2 != end) return std::nullopt;
    if (size.width < 1 || size.height < 1 || size.width > 16384 || size.height > 16384) return std::nullopt;
    return size;
}

// Checks the text before CLI11 converts it, so "-3" never wraps round into a huge count.
CLI::Validator wholeNumber(std::uint64_t min, std::uint64_t max, const std::string& range) {
    // CLI11 takes an empty result as acceptance and other text as the error to report. The lambda
    // copies min, max and range because it outlives this call.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::uint64_t v = 0;
            const char* end = text.data() + text.size();
            auto [p, ec] = std::from_chars(text.data(), end, v);
            // from_chars reads no sign into an unsigned type, so "-3" and "+3" fail at once.
            // "12abc" stops before end, and a number beyond 64 bits comes back as an error code.
            if (text.empty() || ec != std::errc() || p != end || v < min || v > max)
                return "\"" + text + "\" is not a whole number " + range;
            return {};
        },
        "", "whole number " + range);
}

CLI::Validator secondsOfGameTime() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0;
            const char* end = text.data() + text.size();
            auto [p, ec] = std::from_chars(text.data(), end, v);
            // The range test is negated as a whole so that "nan", which from_chars reads and which
            // fails both comparisons, is refused too; "inf" fails the upper bound.
            if (text.empty() || ec != std::errc() || p != end || !(v >= 0 && v <= MaxSeconds))
                return "\"" + text + "\" is not a number of seconds from 0";
            return {};
        },
        "", "seconds");
}

// Keeps the promise that a message is one line: "a\nb\n" becomes "a b".
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// An empty file, folder or scene name would be ignored as if the option were not given.
std::string notEmpty(const std::string& value) {
    return value.empty() ? "the value is empty" : "";
}

// Starts from a fresh result, so a failed parse hands back default options and not the half-filled
// ones.
ParsedCommandLine failure(const std::string& what) {
    ParsedCommandLine out;
    out.run = false;
    out.exitCode = 2;
    out.message = oneLine(what) + " (see --help)";
    return out;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine out;
    LaunchOptions& o = out.options;

    CLI::App app("Steel Convoy: a side-view action driving game.", "steelconvoy");
    // A script may repeat an option to override an earlier one.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // These stand in for fields that must stay unset when the option is absent, or whose text is
    // converted after the parse.
    std::uint64_t frames = 0;
    double seconds = 0;
    int level = 0;
    int truck = 0;
    std::string size;
    std::string logLevel = "info";

    app.add_flag("--headless", o.headless,
                 "Run without a window or sound, at 35 frames per simulated second");
    // The returned option tests true only when it was given on the command line, which tells
    // "--frames 0" from no --frames at all.
    auto* framesOption = app.add_option("--frames", frames, "Stop after N frames")
                             ->type_name("N")
                             ->check(wholeNumber(0, std::numeric_limits<std::uint64_t>::max(), "from 0"));
    auto* secondsOption = app.add_option("--seconds", seconds, "Stop after S seconds, 35 frames each")
                              ->type_name("S")
                              ->check(secondsOfGameTime());
    app.add_option("--scene", o.scene, "Start in this scene (default: build index 0 of project.json)")
        ->type_name("NAME")
        ->check(notEmpty);
    auto* levelOption = app.add_option("--level", level, "Start this level, 1..10")
                            ->type_name("N")
                            ->check(wholeNumber(1, 10, "from 1 to 10"));
    auto* truckOption = app.add_option("--truck", truck, "Drive this truck, 0..4")
                            ->type_name("K")
                            ->check(wholeNumber(0, 4, "from 0 to 4"));
    app.add_option("--data-dir", o.dataDir, "Keep stored progress in DIR")->type_name("DIR")->check(notEmpty);
    app.add_option("--seed", o.seed, "Seed of the game's random numbers")
        ->type_name("N")
        ->check(wholeNumber(0, std::numeric_limits<std::uint64_t>::max(), "from 0"));
    app.add_option("--input", o.inputFile, "Replay the input timeline in FILE")
        ->type_name("FILE")
        ->check(notEmpty);
    app.add_option("--record", o.recordFile, "Write the input of this run to FILE at exit")
        ->type_name("FILE")
        ->check(notEmpty);
    app.add_option("--dump", o.dumpFile, "Write a snapshot of the world to FILE at exit")
        ->type_name("FILE")
        ->check(notEmpty);
    app.add_option("--log-level", logLevel, "How much to log")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"info", "error", "off"}));
    auto* contentOption =
        app.add_option("--content", o.contentDir,
                       "Read the game's content from DIR (default: $STEELCONVOY_CONTENT, else "
                       "../share/steelconvoy beside the program, else the source tree's content)")
            ->type_name("DIR");
    app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    auto* sizeOption =
        app.add_option("--size", size, "Window size in pixels, such as 1280x720")->type_name("WxH");
    app.add_option("--screenshot", o.screenshotFile, "Save a picture of the window to FILE")
        ->type_name("FILE");
    app.add_flag("--autoplay", o.autoplay, "Let the game drive the truck by itself");
    app.add_flag("--autoplay-fall", o.autoplayFall,
                 "With --autoplay: once past a save point, roll into the next gap and resume by video");
    // The check only tests the name; adsMode keeps the text, which GameSession later writes into
    // the project settings.
    app.add_option("--ads", o.adsMode, "How the local ad provider answers: " + std::string(adModeNames()))
        ->type_name("MODE")
        ->check([](const std::string& mode) {
            return parseAdMode(mode) ? std::string()
                                     : "\"" + mode + "\" is not one of " + std::string(adModeNames());
        });
    app.add_flag("--list-notifications", o.listNotifications, "Print the scheduled reminders and exit");
    app.add_flag("--deliver-reminders", o.deliverReminders,
                 "Show the reminders that are due, then exit (run by the session's timers)");
    // SC_VERSION has to be a string literal, since it is joined to the text before it at compile
    // time.
    app.set_version_flag("--version", "steelconvoy " SC_VERSION, "Print the version and exit");

    // CLI11 reports help and version as exceptions too, derived from ParseError. They must be
    // caught before it, or --help would end as a failure with exit code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.run = false;
        out.message = app.help();
        return out;
    } catch (const CLI::CallForVersion& e) {
        out.run = false;
        out.message = e.what();
        return out;
    } catch (const CLI::ParseError& e) {
        return failure(e.what());
    }

    // Copying without the test would give a plain run a frame limit of 0, and HeadlessLoop would
    // then stop before its first frame.
    if (*framesOption) o.frames = frames;
    if (*secondsOption) o.seconds = seconds;
    if (*levelOption) o.level = level;
    if (*truckOption) o.truck = truck;
    if (o.autoplayFall && !o.autoplay) return failure("--autoplay-fall needs --autoplay");
    if (*sizeOption) {
        o.size = parseSize(size);
        if (!o.size) return failure("--size: \"" + size + "\" is not WIDTHxHEIGHT, such as 1280x720");
    }
    // Listing and delivering reminders read the progress store only.
    if (!*contentOption && !o.listNotifications && !o.deliverReminders) {
        // Skipping the search when --content was given is what puts that option ahead of the
        // environment and the installed folder.
        const ContentLookup content = findContent(ContentPlaces::ofThisProgram());
        if (content.dir.empty()) return failure(content.problem);
        o.contentDir = content.dir;
    }
    // IsMember has already limited the text to three words, so what is left after "off" and
    // "error" is "info".
    o.logLevel = logLevel == "off" ? LogLevel::Off : logLevel == "error" ? LogLevel::Error : LogLevel::Info;
    return out;
}

}  // namespace sc::app
