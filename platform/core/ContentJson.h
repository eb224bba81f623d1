#pragma once
// Parses the text of a content file into JSON, refusing lists and objects nested deeper than
// Content::kMaxNesting: copying, printing or walking such a value recurses as deep as it goes.
// For platform/core's own .cpp files.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sc {

// Throws ContentError "<file>: not valid JSON: ..." or "<file>: lists and objects are nested ...".
nlohmann::json parseContentJson(std::string_view text, const std::string& file);

}  // namespace sc
