/*
 * Turns a schedule into lines of tab-separated fields and back. Escaping keeps raw tabs and
 * newlines out of the text fields, so decoding can split by line, then by tab, and unescape each
 * field last. decode() is all or nothing: the first bad line empties the result and puts its line
 * number in the error. encode() checks neither ranges nor repeated ids, both of which decode()
 * refuses, so the caller must keep them right.
 */
#include "platform/notify/ScheduleCodec.h"

#include <charconv>
#include <set>

namespace sc {

namespace {
constexpr std::string_view kHeader = "notify-schedule 1";
constexpr std::size_t kFields = 6;

void appendEscaped(std::string& out, std::string_view field) {
    for (char c : field) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// Reverses appendEscaped(). A backslash at the very end, or before a character that
// appendEscaped() does not write after one, fails; out then holds the part read so far.
bool unescape(std::string_view field, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) return false;
        switch (field[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

template <class Int>
bool parseNumber(std::string_view field, Int& value) {
    // from_chars stops at the first character it cannot use: "12x" reads 12 but leaves ptr at the
    // x, so the comparison with end refuses it. A value too large for Int comes back in ec. A
    // minus sign is accepted, which is why the times need inRange() as well.
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc{} && ptr == end && !field.empty();
}

// Keeps empty parts, so a field may be empty without shifting the rest: "a,,b" split at commas
// gives "a", "" and "b". The parts are views into line and must not outlive it.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = line.find(separator, start);
        parts.push_back(
            line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Reads one notification line; the empty string when it is well formed, else what is wrong.
std::string decodeLine(std::string_view line, ScheduledNotification& n) {
    const std::vector<std::string_view> f = split(line, '\t');
    if (f.size() != kFields) return "has " + std::to_string(f.size()) + " fields instead of 6";
    if (!parseNumber(f[0], n.id)) return "has no valid id";
    if (!unescape(f[1], n.channel)) return "has a broken escape in its channel";
    if (!parseNumber(f[2], n.fireTime) || !ScheduleCodec::inRange(n.fireTime))
        return "has no valid fire time";
    if (!parseNumber(f[3], n.repeatSeconds) || !ScheduleCodec::inRange(n.repeatSeconds))
        return "has no valid repeat interval";
    if (!unescape(f[4], n.title)) return "has a broken escape in its title";
    if (!unescape(f[5], n.text)) return "has a broken escape in its text";
    return {};
}
}  // namespace

std::string ScheduleCodec::encode(const std::vector<ScheduledNotification>& schedule) {
    std::string out(kHeader);
    out += '\n';
    for (const ScheduledNotification& n : schedule) {
        out += std::to_string(n.id);
        out += '\t';
        appendEscaped(out, n.channel);
        out += '\t';
        out += std::to_string(n.fireTime);
        out += '\t';
        out += std::to_string(n.repeatSeconds);
        out += '\t';
        appendEscaped(out, n.title);
        out += '\t';
        appendEscaped(out, n.text);
        out += '\n';
    }
    return out;
}

bool ScheduleCodec::decode(std::string_view text, std::vector<ScheduledNotification>& out,
                           std::string& error) {
    out.clear();
    error.clear();
    if (text.empty()) return true;
    auto fail = [&](std::string what) {
        out.clear();
        error = std::move(what);
        return false;
    };
    // The last line needs its newline too, so text cut off in mid-line is refused.
    if (text.back() != '\n') return fail("the text does not end with a complete line");
    // Without this, split() would return an extra empty line after the last notification.
    text.remove_suffix(1);
    const std::vector<std::string_view> lines = split(text, '\n');
    // split() returns at least one part, so lines[0] exists even when the text was a lone newline.
    if (lines[0] != kHeader) return fail("the first line is not \"" + std::string(kHeader) + "\"");
    std::set<int> ids;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ScheduledNotification n;
        const std::string problem = decodeLine(lines[i], n);
        if (!problem.empty()) return fail("line " + std::to_string(i + 1) + " " + problem);
        if (!ids.insert(n.id).second)
            return fail("line " + std::to_string(i + 1) + " repeats id " + std::to_string(n.id));
        out.push_back(std::move(n));
    }
    return true;
}

}  // namespace sc
