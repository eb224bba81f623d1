/*
 * Turns JSON text into a value and reports bad syntax and broken limits as a ContentError that
 * starts with the file name. The parser calls a callback as it goes, which stops the parse by
 * throwing once nesting, a key or a text passes its limit. The reason travels in a local string,
 * from which the handler at the end builds the message.
 */
#include "platform/core/ContentJson.h"

#include "platform/core/Content.h"

namespace sc {

using json = nlohmann::json;

namespace {

// The start of a long text for a message: printable ASCII as it is, other bytes as \xNN.
std::string opening(const std::string& text) {
    constexpr std::size_t kShown = 24;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            static const char* const kHex = "0123456789abcdef";
            // The high four bits come first, then the low four: byte 0xC3 becomes \xc3.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out + (text.size() > kShown ? "..." : "");
}

}  // namespace

json parseContentJson(std::string_view text, const std::string& file) {
    std::string problem;
    // Stops at the first value nested too deep or text too long, before it is built.
    const json::parser_callback_t limit = [&problem](int depth, json::parse_event_t event, json& parsed) {
        if (depth > Content::kMaxNesting &&
            (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)) {
            problem =
                "lists and objects are nested more than " + std::to_string(Content::kMaxNesting) + " deep";
            // The text stays empty because `problem` carries the reason; the handler below adds
            // the file name.
            throw ContentError("");
        }
        const bool key = event == json::parse_event_t::key;
        // Keys reach the callback as string values too, so one check serves both, each with its
        // own limit.
        if ((key || event == json::parse_event_t::value) && parsed.is_string()) {
            const std::string& s = parsed.get_ref<const std::string&>();
            const std::size_t most = key ? Content::kMaxNameLength : Content::kMaxTextLength;
            if (s.size() > most) {
                problem = std::string(key ? "a key" : "a text") + " of " + std::to_string(s.size()) +
                          " bytes (\"" + opening(s) + "\"), longer than the " + std::to_string(most) +
                          " a content " + (key ? "key" : "text") + " may be";
                throw ContentError("");
            }
        }
        // Returning false would silently drop the value from the result instead of refusing the
        // file.
        return true;
    };
    try {
        return json::parse(text, limit);
    } catch (const json::exception& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    } catch (const ContentError&) {
        // Without a reason from the callback, the error is passed on unchanged.
        if (problem.empty()) throw;
        throw ContentError(file + ": " + problem);
    }
}

}  // namespace sc
