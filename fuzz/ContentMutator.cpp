/*
 * Turns fuzz input into another input that is still valid JSON, with at most one structural
 * change. mutateContent splits the text into files, parses each, then either inserts a new
 * template before the last file or hands a random file to mutate, and joins them all again with
 * the same separator. mutate picks a node from the flat list built by collect and rewrites it in
 * place. One generator is passed down by reference, so the same input and seed give the same
 * output.
 */
#include "ContentMutator.h"

#include <nlohmann/json.hpp>

#include <random>
#include <vector>

namespace fuzz {

namespace {

using json = nlohmann::json;

// Deeper than this the mutator leaves the input to byte mutations: writing JSON back recurses.
constexpr int kMaxWalkDepth = 400;
// Enough nodes to choose from in the largest scene without walking all of a huge one each time.
constexpr std::size_t kMaxNodes = 20000;
constexpr std::string_view kSeparator = "\n---\n";

// Yields at least one piece: empty input gives one empty text, which parse then refuses. The
// pieces are views and last only as long as the input. Two separators cannot share a newline, so
// "a\n---\n---\nb" gives "a" and "---\nb".
std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> files;
    for (std::size_t at; (at = text.find(kSeparator)) != std::string_view::npos;) {
        files.push_back(text.substr(0, at));
        text.remove_prefix(at + kSeparator.size());
    }
    files.push_back(text);
    return files;
}

// Once the limit is passed the callback refuses each later value, and the flag makes the result
// false whatever is left in `out`. Syntax errors do not throw, because the last argument of
// json::parse is false; they leave a discarded value instead.
bool parse(std::string_view text, json& out) {
    bool tooDeep = false;
    const json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxWalkDepth) tooDeep = true;
        return !tooDeep;
    };
    out = json::parse(text, limit, false);
    return !tooDeep && !out.is_discarded();
}

// Every value of the tree, parents before children, with the depth it sits at.
void collect(json& root, std::vector<std::pair<json*, int>>& nodes) {
    // An explicit stack replaces recursion. The last child is taken first, so when the cap cuts a
    // huge file short, earlier siblings are the ones left out. The pointers lead into `root` and
    // hold only until the tree changes.
    std::vector<std::pair<json*, int>> pending{{&root, 0}};
    while (!pending.empty() && nodes.size() < kMaxNodes) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        nodes.emplace_back(node, depth);
        if (node->is_structured()) {
            for (json& child : *node)
                pending.emplace_back(&child, depth + 1);
        }
    }
}

json edgeValue(std::mt19937& random) {
    static const char* const kFieldNames[] = {
        "name",       "tag",      "layer",       "active",   "position",  "rotation", "scale",
        "components", "children", "template",    "type",     "enabled",   "ref",      "component",
        "mass",       "drag",     "angularDrag", "size",     "radius",    "offset",   "points",
        "force",      "onClick",  "op",          "target",   "prototype", "clip",     "Everything",
        "Player",     "Enemy",    "SceneObject", "SetActive"};
    switch (random() % 14) {
        case 0:
            return 0;
        case 1:
            return -1;
        case 2:
            return 1e23;
        case 3:
            return -1e23;
        case 4:
            return 3.4028235e38;
        case 5:
            return 1e-45;
        case 6:
            return 2147483648LL;
        case 7:
            // The smallest 64-bit integer, written as a subtraction because 9223372036854775808
            // does not fit a long long.
            return -9223372036854775807LL - 1;
        case 8:
            return nullptr;
        case 9:
            return random() % 2 == 0;
        case 10:
            return std::string(random() % 2 ? 201 : 5000, 'n');
        case 11:
            // Either element may be a list again, but at 1 in 14 each the recursion soon ends.
            return json::array({edgeValue(random), edgeValue(random)});
        case 12:
            return json::object({{"ref", kFieldNames[random() % std::size(kFieldNames)]}});
        default:
            return kFieldNames[random() % std::size(kFieldNames)];
    }
}

// `value` inside `levels` lists, or inside as many objects' children.
json nested(json value, int levels, bool asChildren) {
    // Wraps from the inside out, so the original value ends up innermost: two levels of lists give
    // [[value]].
    for (int i = 0; i < levels; ++i)
        value = asChildren ? json::object({{"name", "N"}, {"children", json::array({std::move(value)})}})
                           : json::array({std::move(value)});
    return value;
}

// `fileCount` is the number of files before the last. The template case draws from one more than
// that: with 2 the names are t0, t1 and t2. A case that does not suit the chosen node leaves the
// file as it was.
void mutate(json& file, std::size_t fileCount, std::mt19937& random) {
    std::vector<std::pair<json*, int>> nodes;
    collect(file, nodes);
    // The list holds at least the root, even when the file is a bare number, so the modulo never
    // divides by zero.
    const auto [node, depth] = nodes[random() % nodes.size()];
    static const int kDepths[] = {2, 20, 255, 256, 257, 300};
    const int levels = kDepths[random() % std::size(kDepths)];
    switch (random() % 8) {
        case 0:
        case 1:
            *node = edgeValue(random);
            return;
        case 2:
            // A node at depth 100 may gain 300 levels; at depth 101 it stays unchanged.
            if (depth + levels <= kMaxWalkDepth) *node = nested(*node, levels, random() % 2 == 0);
            return;
        case 3:
            // A reference to any template file, this one too: cycles of one, two or more.
            if (node->is_object()) {
                (*node)["template"] = "t" + std::to_string(random() % (fileCount + 1));
                if (random() % 2 == 0) node->erase("components");
            }
            return;
        case 4:
            if (node->is_object() && !node->empty()) {
                auto it = node->begin();
                std::advance(it, static_cast<long>(random() % node->size()));
                node->erase(it);
            } else if (node->is_array() && !node->empty()) {
                node->erase(node->begin() + static_cast<long>(random() % node->size()));
            }
            return;
        case 5:
            if (node->is_array() && !node->empty()) node->push_back((*node)[random() % node->size()]);
            return;
        case 6: {
            // A subtree copied over another: references now point elsewhere.
            const auto [from, fromDepth] = nodes[random() % nodes.size()];
            // The source is copied whole before the assignment, so it may lie inside the target or
            // contain it.
            if (from != node && depth + fromDepth <= kMaxWalkDepth) *node = json(*from);
            return;
        }
        default:
            // An integer becomes a floating-point number: 5 turns into -5000000.0. A product too
            // large for a double is infinite, which dump writes as null.
            if (node->is_number()) *node = node->get<double>() * -1e6;
            if (node->is_string()) *node = node->get<std::string>() + "x";
            return;
    }
}

}  // namespace

// `out` is touched only after every file has parsed, so a false result leaves it as it was.
bool mutateContent(std::string_view input, unsigned int seed, std::string& out) {
    std::mt19937 random(seed);
    // Now and then the bytes, so broken JSON and text the parser must refuse still come up.
    if (random() % 5 == 0) return false;
    const std::vector<std::string_view> texts = split(input);
    std::vector<json> files(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!parse(texts[i], files[i])) return false;
    }
    // With t0, t1 and the scene, the new file lands at index 2 and its child names one of t0 to
    // t2, where t2 is itself.
    if (random() % 8 == 0) {
        // One more template, placed by the scene: a file that names others, or itself.
        files.insert(files.end() - 1,
                     json::object({{"name", "T"},
                                   {"children",
                                    json::array({json::object(
                                        {{"template", "t" + std::to_string(random() % files.size())}})})}}));
    } else {
        mutate(files[random() % files.size()], files.size() - 1, random);
    }
    out.clear();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) out += kSeparator;
        // Compact output has no raw line breaks, and those inside strings are escaped, so a file
        // can never contain the separator. The replace handler keeps invalid UTF-8 from throwing.
        out += files[i].dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return true;
}

}  // namespace fuzz
