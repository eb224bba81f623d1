/*
 * Reads, writes and replays input timelines, a text format with one action per line: frame number,
 * action word, arguments. Parsing splits a line into tokens, checks them against the table of
 * action words and builds an entry; toText turns entries back into lines the parser accepts. The
 * entries stay sorted by frame, which both parse and add enforce, because apply finds a frame's
 * entries by binary search. It then queues them in an InputSystem as events or UI commands.
 */
#include "platform/input/InputTimeline.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/input/InputNames.h"
#include "platform/input/InputSystem.h"

namespace sc {

namespace {

using Action = TimelineEntry::Action;

// What follows the action word.
enum class Args {
    None,
    Key,          // key name
    AxisValue,    // axis name, value
    Touch,        // x y [id=N]
    MouseButton,  // x y [button=N]
    MouseMove,    // x y
    PadButton,    // pad button name
    PadAxis,      // pad axis name, value
    Path,         // object path
};

struct ActionWord {
    std::string_view word;
    Action action;
    Args args;
};

// Both directions use this table: parseLine looks up the word, lineOf the action. An action added
// here also needs a case in InputTimeline::apply, and a new kind of argument needs one in
// parseLine and lineOf.
constexpr std::array<ActionWord, 16> actionWords = {{
    {"key-down", Action::KeyDown, Args::Key},
    {"key-up", Action::KeyUp, Args::Key},
    {"axis", Action::Axis, Args::AxisValue},
    {"pointer-down", Action::PointerDown, Args::Touch},
    {"pointer-up", Action::PointerUp, Args::Touch},
    {"pointer-move", Action::PointerMove, Args::Touch},
    {"mouse-down", Action::MouseDown, Args::MouseButton},
    {"mouse-up", Action::MouseUp, Args::MouseButton},
    {"mouse-move", Action::MouseMove, Args::MouseMove},
    {"pad-down", Action::PadDown, Args::PadButton},
    {"pad-up", Action::PadUp, Args::PadButton},
    {"pad-axis", Action::PadAxis, Args::PadAxis},
    {"ui-press", Action::UiPress, Args::Path},
    {"ui-release", Action::UiRelease, Args::Path},
    {"ui-click", Action::UiClick, Args::Path},
    {"quit", Action::Quit, Args::None},
}};

// The fallback is reached only by a value that is not in the table, which lists each action that
// apply handles.
const ActionWord& wordOf(Action action) {
    for (const ActionWord& w : actionWords) {
        if (w.action == action) return w;
    }
    return actionWords[0];
}

std::string knownWords() {
    std::string out;
    for (const ActionWord& w : actionWords) {
        if (!out.empty()) out += ", ";
        out += w.word;
    }
    return out;
}

struct Token {
    std::string text;
    bool quoted = false;
};

// Reports problems as "label:line: message".
class LineReader {
  public:
    // Keeps a reference to the label, not a copy, so the string must outlive the reader. In parse
    // it is the caller's fileLabel.
    LineReader(const std::string& label, int line) : label_(label), line_(line) {}

    [[noreturn]] void fail(const std::string& what) const {
        // The message quotes the line: a NUL would end it early, other control bytes would reach
        // the terminal as they are.
        std::string shown;
        for (const char c : what) {
            // Where char is signed, bytes from 0x80 up would be negative and fail the test below.
            // As unsigned values they pass, which leaves UTF-8 text readable.
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte != 0x7f) {
                shown += c;
                continue;
            }
            static const char* const kHex = "0123456789abcdef";
            // Writes the byte as two hex digits. An escape byte 0x1b has the high half 1 and the
            // low half 11, so it shows as \x1b.
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        }
        throw InputTimelineError(label_ + ":" + std::to_string(line_) + ": " + shown);
    }

    // Splits at blanks; "quoted text" is one token (\" and \\ inside it); # starts a comment.
    std::vector<Token> tokenize(std::string_view line) const {
        std::vector<Token> tokens;
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            // The carriage return counts as a blank so that files with Windows line ends parse the
            // same; parse cuts lines at the newline only.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            if (c == '#') break;
            Token token;
            if (c == '"') {
                // The mark is needed later: numbers, action words and options are refused when
                // quoted. An empty pair of quotes also yields a token, with empty text.
                token.quoted = true;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    const char q = line[i++];
                    if (q == '"') {
                        closed = true;
                        break;
                    }
                    // A backslash escapes only a quote or another backslash. Before any other
                    // character it stands for itself, so "a\b" keeps all three characters.
                    if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                        token.text += line[i++];
                        continue;
                    }
                    token.text += q;
                }
                if (!closed) fail("unterminated quote: a name that starts with \" must end with \"");
            } else {
                // A bare token also ends at # or a quote, so a#b reads as a followed by a comment.
                // The first character is none of the stop characters, so at least one is taken and
                // the outer loop always moves on.
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                       line[i] != '#' && line[i] != '"')
                    token.text += line[i++];
            }
            tokens.push_back(std::move(token));
        }
        return tokens;
    }

    std::uint64_t frame(const Token& t) const {
        // from_chars takes no minus sign for an unsigned type and skips no blanks, and it reports
        // values too large for 64 bits. Comparing p with end catches leftovers, as in 12x, where
        // it stops at the x.
        std::uint64_t v = 0;
        const char* end = t.text.data() + t.text.size();
        auto [p, ec] = std::from_chars(t.text.data(), end, v);
        if (t.quoted || t.text.empty() || ec != std::errc() || p != end)
            fail("bad frame number \"" + t.text + "\": a line starts with a whole frame number from 0");
        return v;
    }

    float number(const Token& t, std::string_view what) const {
        std::string_view text = t.text;
        // from_chars does not accept a leading plus, so +0.5 is cut to 0.5 first.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        float v = 0;
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, v);
        // The finite check is needed because from_chars also reads inf and nan.
        if (t.quoted || text.empty() || ec != std::errc() || p != end || !std::isfinite(v))
            fail("bad number \"" + t.text + "\" for " + std::string(what));
        return v;
    }

    // Both ends are allowed. InputState would clamp larger values without a word, so a mistyped 10
    // is reported here instead.
    float unitValue(const Token& t) const {
        const float v = number(t, "the value");
        if (v < -1 || v > 1) fail("value " + t.text + " is outside -1..1");
        return v;
    }

    // "key=N" with N a whole number in 0..max.
    int option(const Token& t, std::string_view key, int max, std::string_view word) const {
        const std::string prefix = std::string(key) + "=";
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (t.quoted || t.text.rfind(prefix, 0) != 0)
            fail("unexpected \"" + t.text + "\" after " + std::string(word) + " x y: only " + prefix +
                 "N may follow");
        const std::string_view digits = std::string_view(t.text).substr(prefix.size());
        int v = 0;
        const char* end = digits.data() + digits.size();
        auto [p, ec] = std::from_chars(digits.data(), end, v);
        // An int may be read with a minus sign, so id=-1 parses and has to be refused by range.
        // Too many digits are caught through ec.
        if (digits.empty() || ec != std::errc() || p != end || v < 0 || v > max)
            fail("bad " + std::string(key) + " \"" + std::string(digits) + "\": a whole number from 0 to " +
                 std::to_string(max));
        return v;
    }

  private:
    const std::string& label_;
    int line_;
};

constexpr int MaxTouchId = std::numeric_limits<int>::max();
constexpr int MaxMouseButton = 2;

// Expects at least one token; parse skips lines that have none. Any problem leaves through r.fail,
// which throws, so a returned entry has passed every check.
TimelineEntry parseLine(const LineReader& r, const std::vector<Token>& tokens) {
    TimelineEntry e;
    e.frame = r.frame(tokens[0]);
    if (tokens.size() < 2) r.fail("frame " + tokens[0].text + " has no action (known: " + knownWords() + ")");
    const Token& word = tokens[1];
    const ActionWord* known = nullptr;
    for (const ActionWord& w : actionWords) {
        if (!word.quoted && w.word == word.text) known = &w;
    }
    if (!known) r.fail("unknown action \"" + word.text + "\" (known: " + knownWords() + ")");
    e.action = known->action;
    const std::string w(known->word);
    const std::vector<Token> args(tokens.begin() + 2, tokens.end());

    // Checks the argument count before any argument is read, which is what makes the args[0] and
    // args[1] accesses below valid. Since args[max] is the first argument too many, the message
    // names that one.
    auto needs = [&](std::size_t min, std::size_t max, const std::string& usage) {
        if (args.size() < min) r.fail(w + " needs " + usage);
        if (args.size() > max) r.fail("too many arguments for " + w + ": \"" + args[max].text + "\"");
    };

    switch (known->args) {
        case Args::None:
            needs(0, 0, "nothing");
            break;
        case Args::Key:
            needs(1, 1, "a key name");
            e.name = args[0].text;
            if (!InputNames::isKey(e.name))
                r.fail("unknown key \"" + e.name + "\" (key names are lower case: space, a, left, f11, ...)");
            break;
        case Args::AxisValue:
            needs(2, 2, "an axis name and a value: axis Vertical 1");
            e.name = args[0].text;
            if (!InputNames::isAxis(e.name))
                r.fail("unknown axis \"" + e.name + "\" (Vertical or Horizontal)");
            e.value = r.unitValue(args[1]);
            break;
        case Args::Touch:
        case Args::MouseButton:
        case Args::MouseMove:
            // Only mouse-move is limited to two arguments. A third one further down can therefore
            // only be an id or a button.
            needs(2, known->args == Args::MouseMove ? 2 : 3, "a position in canvas units: " + w + " 960 540");
            e.x = r.number(args[0], "x");
            e.y = r.number(args[1], "y");
            if (args.size() == 3) {
                e.id = known->args == Args::Touch ? r.option(args[2], "id", MaxTouchId, w)
                                                  : r.option(args[2], "button", MaxMouseButton, w);
            }
            break;
        case Args::PadButton:
            needs(1, 1, "a gamepad button name");
            e.name = args[0].text;
            if (!InputNames::isPadButton(e.name))
                r.fail("unknown gamepad button \"" + e.name +
                       "\" (a, b, x, y, start, back, leftshoulder, ...)");
            break;
        case Args::PadAxis:
            needs(2, 2, "a gamepad axis name and a value: pad-axis leftx -0.5");
            e.name = args[0].text;
            if (!InputNames::isPadAxis(e.name))
                r.fail("unknown gamepad axis \"" + e.name + "\" (leftx, lefty, rightx, righty, ...)");
            e.value = r.unitValue(args[1]);
            break;
        case Args::Path:
            needs(1, 1, "an object path: " + w + " \"Canvas/Pause\"");
            e.name = args[0].text;
            // Reached by an empty pair of quotes, which counts as one argument and so passes the
            // count check.
            if (e.name.empty()) r.fail(w + " needs an object path, not an empty name");
            break;
    }
    return e;
}

// Finds names the tokenizer would not give back as one bare token: page up would be read as two,
// and an empty name as none at all.
bool needsQuotes(std::string_view name) {
    if (name.empty()) return true;
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '#' || c == '\\'; });
}

// The reverse of the quoted branch in tokenize. The name a"b is written as "a\"b" and read back
// unchanged.
std::string quoteName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// to_chars writes the shortest text that reads back as exactly the same float, whatever the
// locale, so saving and loading loses no precision. The float 0.1 is written as 0.1.
std::string number(float v) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), end);
}

std::string lineOf(const TimelineEntry& e) {
    const ActionWord& word = wordOf(e.action);
    std::string frame = std::to_string(e.frame);
    // Pads the frame to a column of 7 but leaves at least one blank after it. Frame 42 gets five
    // blanks, while 12345678 has 8 digits and grows to 9 characters; without that blank the action
    // word would run into the number.
    frame.resize(std::max<std::size_t>(frame.size() + 1, 7), ' ');
    std::string line = frame + std::string(word.word);
    auto name = [&](bool alwaysQuote) {
        line += " " + (alwaysQuote || needsQuotes(e.name) ? quoteName(e.name) : e.name);
    };
    switch (word.args) {
        case Args::None:
            break;
        case Args::Key:
        case Args::PadButton:
            name(false);
            break;
        case Args::AxisValue:
        case Args::PadAxis:
            name(false);
            line += " " + number(e.value);
            break;
        case Args::Touch:
        case Args::MouseButton:
        case Args::MouseMove:
            line += " " + number(e.x) + " " + number(e.y);
            // Id 0 is left out, so the first touch and the left button give the short form x y.
            if (e.id != 0) line += (word.args == Args::Touch ? " id=" : " button=") + std::to_string(e.id);
            break;
        case Args::Path:
            // Paths are quoted even when they hold no blank, unlike key and button names.
            name(true);
            break;
    }
    return line;
}

}  // namespace

InputTimeline InputTimeline::parse(std::string_view text, const std::string& fileLabel) {
    InputTimeline timeline;
    std::uint64_t lastFrame = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    // Also runs when start equals the size, so empty text or text ending in a newline gives one
    // last empty line, which is skipped. Without a final newline, end becomes the size and start
    // goes one past it, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so messages and entry.line match the
        // line numbers an editor shows.
        ++lineNumber;

        const LineReader reader(fileLabel, lineNumber);
        const std::vector<Token> tokens = reader.tokenize(line);
        if (tokens.empty()) continue;
        TimelineEntry entry = parseLine(reader, tokens);
        // Equal frames are fine: several actions may share a frame and keep their order in the
        // file.
        if (entry.frame < lastFrame)
            reader.fail("frame " + std::to_string(entry.frame) + " comes after frame " +
                        std::to_string(lastFrame) + ": frames must not go backwards");
        lastFrame = entry.frame;
        entry.line = lineNumber;
        timeline.entries_.push_back(std::move(entry));
    }
    return timeline;
}

InputTimeline InputTimeline::load(const std::string& path) {
    std::error_code ec;
    std::ifstream in;
    // Opening a directory succeeds on some platforms and would look like an empty timeline, so
    // only regular files are opened. The ec overload reports a bad path without throwing, which
    // leaves the next line to raise the one error for all these cases.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) throw InputTimelineError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

std::string InputTimeline::toText() const {
    // Both header lines start with #, so parse reads them as comments.
    std::string out = "# Steel Convoy input timeline (docs/input-timeline.md)\n# frame  action  args\n";
    for (const TimelineEntry& e : entries_)
        out += lineOf(e) + "\n";
    return out;
}

void InputTimeline::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << toText();
    // Text may still sit in the stream's buffer, and a write error in the destructor would go
    // unnoticed. Flushing first lets the one check below cover opening, writing and flushing. A
    // file already at the path is replaced.
    out.flush();
    if (!out) throw InputTimelineError(path + ": cannot be written");
}

void InputTimeline::add(TimelineEntry entry) {
    // A std::logic_error, not an InputTimelineError: the order is the calling code's duty, not a
    // problem in a file. Equal frames are accepted here as well.
    if (!entries_.empty() && entry.frame < entries_.back().frame)
        throw std::logic_error("input timeline entries must come in frame order");
    entries_.push_back(std::move(entry));
}

// Must run before the beginFrame of the same frame, which empties the queues. With entries at
// frames 0, 5, 5 and 9, a call for 5 finds the second entry, queues two and stops at 9; a call for
// 6 lands on 9 and queues nothing. Entries of a frame that is never asked for are not made up
// later.
void InputTimeline::apply(std::uint64_t frame, InputSystem& input) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), frame,
                               [](const TimelineEntry& e, std::uint64_t f) { return e.frame < f; });
    const CanvasMapping& canvas = input.canvasMapping();
    for (; it != entries_.end() && it->frame == frame; ++it) {
        const TimelineEntry& e = *it;
        // Events carry window pixels, as those from a real window do, so the stored canvas
        // position is converted with the replaying run's own mapping.
        const Vec2 pixels = canvas.toPixels(Vec2(e.x, e.y));
        InputEvent event;
        // The fields are filled the same way for each action. InputState reads just those that
        // belong to the event's type, so the others do no harm.
        event.key = e.name;
        event.pointer = e.id;
        event.x = pixels.x;
        event.y = pixels.y;
        event.value = e.value;
        using Type = InputEvent::Type;
        switch (e.action) {
            case Action::KeyDown:
                event.type = Type::KeyDown;
                break;
            case Action::KeyUp:
                event.type = Type::KeyUp;
                break;
            case Action::Axis:
                event.type = Type::AxisValue;
                break;
            case Action::PointerDown:
                event.type = Type::TouchDown;
                break;
            case Action::PointerUp:
                event.type = Type::TouchUp;
                break;
            case Action::PointerMove:
                event.type = Type::TouchMove;
                break;
            case Action::MouseDown:
                event.type = Type::MouseDown;
                break;
            case Action::MouseUp:
                event.type = Type::MouseUp;
                break;
            case Action::MouseMove:
                event.type = Type::MouseMove;
                break;
            case Action::PadDown:
                event.type = Type::PadButtonDown;
                break;
            case Action::PadUp:
                event.type = Type::PadButtonUp;
                break;
            case Action::PadAxis:
                event.type = Type::PadAxis;
                break;
            case Action::Quit:
                event.type = Type::Quit;
                break;
            // UI commands have a queue of their own, and continue skips the push of an event at
            // the end of the loop. Within a frame beginFrame handles the events first, so the
            // order between an event and a UI command is not kept.
            case Action::UiPress:
                input.pushUi({UiCommand::Kind::Press, e.name});
                continue;
            case Action::UiRelease:
                input.pushUi({UiCommand::Kind::Release, e.name});
                continue;
            case Action::UiClick:
                input.pushUi({UiCommand::Kind::Click, e.name});
                continue;
        }
        input.push(event);
    }
}

}  // namespace sc
