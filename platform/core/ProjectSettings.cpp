/*
 * Reads the project's JSON into tags, layer names, a collision matrix, the scene order and a tree
 * of free-form settings, then answers queries on them. Parsing starts from the constructor's
 * defaults; each section present in the file adds to or replaces them, and a section of the wrong
 * shape throws ContentError. The typed getters walk a dotted path through the tree and answer the
 * fallback, or an empty list, for a missing or mistyped value. Copies share one tree until set()
 * gives its object a tree of its own.
 */
#include "platform/core/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Content.h"
#include "platform/core/ContentFile.h"
#include "platform/core/ContentJson.h"

namespace sc {

using json = nlohmann::json;

struct ProjectSettings::Settings {
    json root = json::object();
    // Each turn takes the key before the first dot and goes one level down: "physics.gravity"
    // finds "physics" in the root, then "gravity" inside it. An empty path gives the root itself;
    // a missing key, or a step into something that is no object, gives null.
    const json* find(std::string_view path) const {
        const json* node = &root;
        while (!path.empty()) {
            const std::size_t dot = path.find('.');
            const std::string key(path.substr(0, dot));
            path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
            if (!node->is_object()) return nullptr;
            auto it = node->find(key);
            if (it == node->end()) return nullptr;
            node = &*it;
        }
        return node;
    }
};

ProjectSettings::ProjectSettings() : settings_(std::make_shared<Settings>()) {
    layers_[0] = "Default";
    // All bits set: every pair of layers collides until the file lists it as ignored.
    collisionRows_.fill(0xFFFFFFFFu);
    tags_ = {"Untagged"};
}

namespace {
[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw ContentError(file + ": " + what);
}
}  // namespace

ProjectSettings ProjectSettings::parse(std::string_view text, const std::string& file) {
    ProjectSettings p;
    const json doc = parseContentJson(text, file);
    if (!doc.is_object()) fail(file, "the file must hold one JSON object");

    if (auto it = doc.find("tags"); it != doc.end()) {
        if (!it->is_array()) fail(file, "\"tags\" must be a list of names");
        for (const json& t : *it) {
            if (!t.is_string()) fail(file, "\"tags\" must be a list of names");
            // Repeats are skipped, so a file that lists "Untagged" itself does not get it twice.
            if (!p.hasTag(t.get<std::string>())) p.tags_.push_back(t.get<std::string>());
        }
    }
    // Names go by position: the first replaces "Default", and slots past the end of the list keep
    // what the constructor gave them. This must run before "ignoreCollisions", which looks these
    // names up.
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_array() || it->size() > 32) fail(file, "\"layers\" must be a list of at most 32 names");
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string())
                fail(file, "\"layers\" entry " + std::to_string(i) + " must be a name");
            p.layers_[i] = (*it)[i].get<std::string>();
        }
    }
    if (auto it = doc.find("ignoreCollisions"); it != doc.end()) {
        if (!it->is_array()) fail(file, "\"ignoreCollisions\" must be a list of layer pairs");
        for (const json& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                fail(file, "\"ignoreCollisions\" entries must be pairs of layer names");
            const int a = p.layerIndex(pair[0].get<std::string>());
            const int b = p.layerIndex(pair[1].get<std::string>());
            // An empty name also gives -1, so an unnamed layer cannot be listed here.
            if (a < 0 || b < 0) fail(file, "\"ignoreCollisions\" names an unknown layer: " + pair.dump());
            p.setLayersCollide(a, b, false);
        }
    }
    if (auto it = doc.find("scenes"); it != doc.end()) {
        if (!it->is_array()) fail(file, "\"scenes\" must be the list of scene names in build order");
        for (const json& s : *it) {
            if (!s.is_string()) fail(file, "\"scenes\" must be the list of scene names in build order");
            p.buildScenes_.push_back(s.get<std::string>());
        }
    }
    if (auto it = doc.find("settings"); it != doc.end()) {
        if (!it->is_object()) fail(file, "\"settings\" must be an object");
        // Writes into the tree directly, because p was just built and shares it with nobody yet.
        p.settings_->root = *it;
    }
    return p;
}

ProjectSettings ProjectSettings::load(const std::string& contentDir) {
    const std::string path = contentDir + "/project.json";
    return parse(readContentFile(path, path), path);
}

bool ProjectSettings::hasTag(std::string_view tag) const {
    for (const std::string& t : tags_) {
        if (t == tag) return true;
    }
    return false;
}

// Unused slots have empty names, so an empty name must not match the first of them. When two
// layers share a name, the lower index wins.
int ProjectSettings::layerIndex(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (layers_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

// Returns a reference, so the out-of-range answer needs a string that outlives the call.
const std::string& ProjectSettings::layerName(int index) const {
    static const std::string none;
    if (index < 0 || index >= 32) return none;
    return layers_[static_cast<std::size_t>(index)];
}

bool ProjectSettings::layersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (collisionRows_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Writes both halves of the matrix, so layersCollide gives the same answer for (a, b) and (b, a).
// From full rows, ignoring 3 and 5 clears bit 5 of row 3 (0xFFFFFFDF) and bit 3 of row 5
// (0xFFFFFFF7).
void ProjectSettings::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto set = [&](int row, int col) {
        auto& bits = collisionRows_[static_cast<std::size_t>(row)];
        if (collide)
            bits |= 1u << col;
        else
            bits &= ~(1u << col);
    };
    set(a, b);
    set(b, a);
}

bool ProjectSettings::getBool(std::string_view path, bool fallback) const {
    const json* v = settings_->find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// Takes only numbers written as integers: 3 is read, while 3.0 gives the fallback. getFloat takes
// both.
int ProjectSettings::getInt(std::string_view path, int fallback) const {
    const json* v = settings_->find(path);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

float ProjectSettings::getFloat(std::string_view path, float fallback) const {
    const json* v = settings_->find(path);
    return v && v->is_number() ? v->get<float>() : fallback;
}

std::string ProjectSettings::getString(std::string_view path, std::string_view fallback) const {
    const json* v = settings_->find(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

std::vector<std::string> ProjectSettings::getStringList(std::string_view path) const {
    std::vector<std::string> out;
    const json* v = settings_->find(path);
    if (!v || !v->is_array()) return out;
    for (const json& e : *v) {
        if (e.is_string()) out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ProjectSettings::getStringMap(std::string_view path) const {
    std::vector<std::pair<std::string, std::string>> out;
    const json* v = settings_->find(path);
    if (!v || !v->is_object()) return out;
    for (const auto& [key, value] : v->items()) {
        if (value.is_string()) out.emplace_back(key, value.get<std::string>());
    }
    return out;
}

std::vector<float> ProjectSettings::getFloatList(std::string_view path) const {
    std::vector<float> out;
    const json* v = settings_->find(path);
    if (!v || !v->is_array()) return out;
    for (const json& e : *v) {
        // One wrong element empties the whole list, where getStringList just skips it: dropping a
        // number would shift the ones after it.
        if (!e.is_number()) return {};
        out.push_back(e.get<float>());
    }
    return out;
}

void ProjectSettings::set(std::string_view path, std::string_view jsonValue) {
    // Copy on write: runtimes built from the same settings keep their own values.
    settings_ = std::make_shared<Settings>(*settings_);
    json value = json::parse(jsonValue, nullptr, false);
    // Text that is not valid JSON is kept as a plain string, so a bare word works: true becomes a
    // boolean, 12 a number, and test the string "test".
    if (value.is_discarded()) value = std::string(jsonValue);
    json* node = &settings_->root;
    while (true) {
        const std::size_t dot = path.find('.');
        const std::string key(path.substr(0, dot));
        // Builds the path as it goes. A missing key comes from operator[] as null and becomes an
        // object here; so does a plain value in the way, which is lost. With "a" at 5, setting
        // "a.b" to 1 leaves {"a":{"b":1}}.
        if (!node->is_object()) *node = json::object();
        if (dot == std::string_view::npos) {
            (*node)[key] = value;
            return;
        }
        node = &(*node)[key];
        path = path.substr(dot + 1);
    }
}

}  // namespace sc
