#include "platform/core/ContentJson.h"

#include "platform/core/Content.h"

namespace sc {

using json = nlohmann::json;

json parseContentJson(std::string_view text, const std::string& file) {
    bool tooDeep = false;
    // Stops at the first value nested too deep, before it is built.
    const json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if (depth > Content::kMaxNesting &&
            (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)) {
            tooDeep = true;
            throw ContentError("");
        }
        return true;
    };
    try {
        return json::parse(text, limit);
    } catch (const json::exception& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    } catch (const ContentError&) {
        if (!tooDeep) throw;
        throw ContentError(file + ": lists and objects are nested more than " +
                           std::to_string(Content::kMaxNesting) + " deep");
    }
}

}  // namespace sc
