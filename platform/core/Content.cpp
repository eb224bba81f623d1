/*
 * Turns the JSON of scene and template files into trees of SceneObjects. ContentBuilder::buildNode
 * walks the JSON and creates objects and components, queueing each component's entry; applyAll
 * then writes the queued fields, when references can be looked up. Between the two calls the
 * caller must give the Scope its root, or the roots' vector must be full. Content wraps this for
 * scenes, scene checks, templates and instances, and hands a tree to the runtime only after
 * applyAll has succeeded. The template cache, the chain of templates being built and the nesting
 * depth sit in Content, so builders that start one another share them.
 */
#include "platform/core/Content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/ContentFile.h"
#include "platform/core/ContentJson.h"
#include "platform/core/PoolAllocator.h"
#include "platform/core/Runtime.h"

namespace sc {

using json = nlohmann::json;

// What a Prototype keeps: the label its messages use and the parsed JSON. Queued fields point into
// root and scopes view file, so a Prototype must outlive any build that reads it.
struct Prototype::Data {
    std::string file;
    json root;
};

namespace {

// Counts one level of nesting for as long as it lives.
class NestingLevel {
  public:
    // Takes the counter by reference and gives the level back in the destructor, so a build that
    // throws from deep inside still leaves the count where it began.
    explicit NestingLevel(int& depth) : depth_(depth) { ++depth_; }
    ~NestingLevel() { --depth_; }
    // A copy would give the same level back twice.
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

  private:
    int& depth_;
};

// Names a template as being built inside the ones around it for as long as it lives.
class Including {
  public:
    // Pushes at the end and pops from the end, which is correct because these objects live in
    // nested C++ scopes: the last one made is the first to go, also when an exception unwinds
    // them.
    Including(std::vector<std::string>& chain, std::string name) : chain_(chain) {
        chain_.push_back(std::move(name));
    }
    ~Including() { chain_.pop_back(); }
    Including(const Including&) = delete;
    Including& operator=(const Including&) = delete;

  private:
    std::vector<std::string>& chain_;
};

// The name is pasted into a path below the content directory, so a leading '/' and any ".." are
// refused, even inside a word such as "a..b". Single slashes are fine: "props/lamp" names a file
// in a subfolder. Backslashes, colons and control characters fail the character list.
bool validName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    if (name.find("..") != std::string_view::npos || name.front() == '/') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '/' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

// A value as a message quotes it: a list of a million numbers is not repeated in full.
std::string brief(const json& value) {
    constexpr std::size_t kLongest = 80;
    // Non-ASCII characters are escaped, so cutting at a byte count cannot split one, and the
    // replace handler keeps invalid UTF-8 from throwing while an error is being reported. The size
    // in the message is that of this dump, not of the text in the file: a 5000-byte dump shows 80
    // bytes and "... (5000 bytes)".
    std::string text = value.dump(-1, ' ', true, json::error_handler_t::replace);
    if (text.size() > kLongest)
        text = text.substr(0, kLongest) + "... (" + std::to_string(text.size()) + " bytes)";
    return text;
}

// Where a {"ref": ...} looks: the root of the template being built, or the roots of the scene.
struct Scope {
    // Null while the template's tree is being built, since the root is known only once buildNode
    // returns. It takes precedence over sceneRoots; with both null no reference resolves.
    SceneObject* templateRoot = nullptr;
    // Points at the vector itself, not at its elements, so roots added after the Scope was set up
    // are found too.
    const std::vector<std::unique_ptr<SceneObject>>* sceneRoots = nullptr;
    std::string_view file;  // outlives the build: the prototype's or the loading call's
};

// The name of the field being read ("Type.field.sub[2]"), spelt out only when a message needs
// it: instantiating a template reads every field again and must not build strings for that.
struct FieldName {
    // Points to a FieldName in a calling stack frame. A chain is valid only during the applyValue
    // call it was made for and must not be stored.
    const FieldName* parent = nullptr;
    std::string_view key;  // the type's name at the top
    std::size_t index = 0;
    bool isIndex = false;
    // Type and field share the top link, so applyAll needs just one FieldName for each field it
    // sets.
    std::string_view topKey;  // the field under the type at the top

    // Recurses up to the top link and appends on the way back. With key "Door" and topKey "locks"
    // at the top, element(2) and then member("code") give "Door.locks[2].code".
    std::string str() const {
        if (!parent) return std::string(key) + "." + std::string(topKey);
        return parent->str() + (isIndex ? "[" + std::to_string(index) + "]" : "." + std::string(key));
    }
    FieldName member(std::string_view name) const { return FieldName{this, name, 0, false, {}}; }
    FieldName element(std::size_t i) const { return FieldName{this, {}, i, true, {}}; }
};

// Pooled, like the path: instantiating a shot must not go to the heap for its scratch lists.
struct PendingFields {
    // Component, entry and scope are borrowed. The object tree, the parsed JSON and the Scope must
    // all stay in place until applyAll has run.
    Component* component;
    const json* entry;
    const Scope* scope;
    PooledString objectPath;
};

}  // namespace

// Builds objects from JSON in two passes: every object and component first, then every field,
// so references may point anywhere in the file.
class ContentBuilder {
  public:
    ContentBuilder(Runtime& runtime, Content& content) : runtime_(runtime), content_(content) {}

    // Returns the finished tree for one JSON node but leaves component fields at their defaults;
    // those wait in the queue for applyAll. Names, tags, layers and transforms refer to no other
    // object and are set at once.
    std::unique_ptr<SceneObject> buildNode(const json& node, const Scope& scope, std::string_view parentPath);
    void applyAll();

    // Scopes of the templates built inside this build. Each has its own heap allocation because
    // queued fields keep raw pointers to them, which must survive the vector growing.
    PooledVector<std::unique_ptr<Scope>> scopes;

  private:
    // Gives messages the form "file: object path: problem", with "(file)" for an empty path. It
    // does not return, so callers go on below it as if their check had held.
    [[noreturn]] void fail(const Scope& scope, std::string_view path, const std::string& what) const {
        throw ContentError(std::string(scope.file) + ": " + (path.empty() ? "(file)" : std::string(path)) +
                           ": " + what);
    }
    void applyTransform(SceneObject& o, const json& node, const Scope& scope, std::string_view path);
    void applyValue(const FieldType& type, void* address, const json& value, const PendingFields& where,
                    const FieldName& field, const std::optional<NumberRange>& range);
    SceneObject* resolvePath(const Scope& scope, std::string_view path) const;
    float number(const json& v, const PendingFields& where, const FieldName& field,
                 const std::optional<NumberRange>& range = std::nullopt) const;

    Runtime& runtime_;
    Content& content_;
    // Order matters: a template's own entries are queued before those of the instance that uses
    // it, so the instance's values are written later and win.
    PooledVector<PendingFields> pending_;
};

namespace {

// Overwrites ok each time, so callers can reuse one flag. The result is meaningful only if ok is
// true: an element that is not finite clears the flag but the loop runs on.
Vec3 readVec3(const json& v, bool& ok) {
    ok = v.is_array() && v.size() == 3;
    if (!ok) return {};
    Vec3 out(0.0f);
    for (int i = 0; i < 3; ++i) {
        if (!v[static_cast<std::size_t>(i)].is_number()) {
            ok = false;
            return {};
        }
        // The finite test looks at the converted float, not the JSON number, because a large
        // double may not fit.
        out[i] = v[static_cast<std::size_t>(i)].get<float>();
        if (!std::isfinite(out[i])) ok = false;
    }
    return out;
}

}  // namespace

// Sets only the keys that are present. For a template instance this means that a missing
// "position", "rotation" or "scale" keeps the value from the template's root.
void ContentBuilder::applyTransform(SceneObject& o, const json& node, const Scope& scope,
                                    std::string_view path) {
    bool ok = true;
    if (auto it = node.find("position"); it != node.end()) {
        const Vec3 p = readVec3(*it, ok);
        if (!ok) fail(scope, path, "\"position\" must be [x, y, z] with finite numbers");
        o.transform().setLocalPosition(p);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        const Vec3 r = readVec3(*it, ok);
        if (!ok) fail(scope, path, "\"rotation\" must be Euler angles [x, y, z] in degrees");
        o.transform().setLocalEulerAngles(r);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        // A single number scales the axes alike: 2 does the same as [2, 2, 2].
        if (it->is_number()) {
            const float s = it->get<float>();
            if (!std::isfinite(s)) fail(scope, path, "\"scale\" must be finite");
            o.transform().setLocalScale(Vec3(s));
        } else {
            const Vec3 s = readVec3(*it, ok);
            if (!ok) fail(scope, path, "\"scale\" must be a number or [x, y, z]");
            o.transform().setLocalScale(s);
        }
    }
}

std::unique_ptr<SceneObject> ContentBuilder::buildNode(const json& node, const Scope& scope,
                                                       std::string_view parentPath) {
    static const char* const kKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                        "rotation", "scale", "components", "children", "template"};
    std::string_view name = "Object";
    if (!node.is_object()) fail(scope, parentPath, "an object entry must be a JSON object");
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) fail(scope, parentPath, "\"name\" must be text");
        // A view into the JSON string, not a copy; the node outlives this call.
        name = it->get_ref<const std::string&>();
        if (name.size() > Content::kMaxNameLength)
            fail(scope, parentPath,
                 "\"name\" is " + std::to_string(name.size()) + " bytes long, longer than the " +
                     std::to_string(Content::kMaxNameLength) + " an object name may be");
    }
    // The path serves error messages. A template's root starts again from an empty parent path, so
    // a problem inside a template is reported by that template's file and its own object path.
    PooledString path(parentPath);
    if (!path.empty()) path += '/';
    path += name;
    // Counted in Content rather than in the builder, because loading a template in the middle of a
    // build starts another builder on the same call stack. Depth 256 still passes and 257 fails. A
    // template instance uses two levels, one for the instance node and one for the template's
    // root.
    const NestingLevel level(content_.nesting_);
    if (content_.nesting_ > Content::kMaxNesting)
        fail(scope, path,
             "objects are nested more than " + std::to_string(Content::kMaxNesting) +
                 " deep (children and templates inside templates)");
    // Refuses unknown keys before anything is created, so a misspelt "postion" is an error instead
    // of being silently ignored.
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys)
            known = known || it.key() == k;
        if (!known) fail(scope, path, "unknown key \"" + it.key() + "\"");
    }

    std::unique_ptr<SceneObject> object;
    // Fields written on an instance resolve their references in the file that wrote them, not
    // inside the template.
    const Scope* fieldScope = &scope;
    if (auto it = node.find("template"); it != node.end()) {
        if (!it->is_string()) fail(scope, path, "\"template\" must be a template name");
        const std::string& templateName = it->get_ref<const std::string&>();
        const std::vector<std::string>& chain = content_.including_;
        // Must come before loadTemplate, which returns a template from the cache even while that
        // template is still being checked; without this test a cycle would recurse until the
        // nesting limit. If A includes B and B includes A, the chain is A, B and the message reads
        // "A -> B -> A".
        if (auto first = std::find(chain.begin(), chain.end(), templateName); first != chain.end()) {
            std::string names;
            for (auto at = first; at != chain.end(); ++at)
                names += *at + " -> ";
            fail(scope, path, "\"" + templateName + "\" includes itself: " + names + templateName);
        }
        std::shared_ptr<const Prototype> proto;
        try {
            proto = content_.loadTemplate(templateName);
        } catch (const ContentError& e) {
            // Adds the place that asked for the template in front of the inner message, so nested
            // failures read from the outermost file inwards.
            fail(scope, path, std::string("template: ") + e.what());
        }
        auto inner = std::make_unique<Scope>();
        inner->file = proto->data().file;
        Scope* innerScope = inner.get();
        // Handed to the builder before the tree is built, because the entries queued by the call
        // below keep a pointer to this scope.
        scopes.push_back(std::move(inner));
        // Covers only the template's own tree and ends with this block. The instance's extra
        // children are built after it, so an instance of a template may have another instance of
        // the same template as a child.
        const Including including(content_.including_, templateName);
        object = buildNode(proto->data().root, *innerScope, "");
        // Set now, read in applyAll: by then references inside the template can reach any object
        // of its tree.
        innerScope->templateRoot = object.get();
        // Without a "name" on the instance the object keeps the name of the template's root.
        if (node.contains("name")) object->setName(std::string(name));
    } else {
        object = std::make_unique<SceneObject>(runtime_, std::string(name));
    }

    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) fail(scope, path, "\"tag\" must be text");
        if (!runtime_.project().hasTag(it->get_ref<const std::string&>()))
            fail(scope, path, "unknown tag \"" + it->get<std::string>() + "\" (add it to project.json)");
        object->setTag(it->get_ref<const std::string&>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (!it->is_string()) fail(scope, path, "\"layer\" must be a layer name");
        const int layer = runtime_.project().layerIndex(it->get_ref<const std::string&>());
        if (layer < 0)
            fail(scope, path, "unknown layer \"" + it->get<std::string>() + "\" (add it to project.json)");
        object->setLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) fail(scope, path, "\"active\" must be true or false");
        object->SetActive(it->get<bool>());
    }
    applyTransform(*object, node, scope, path);

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) fail(scope, path, "\"components\" must be a list");
        const bool isInstance = node.contains("template");
        object->components_.reserve(object->components_.size() + it->size());
        for (const json& entry : *it) {
            // The order of the tests matters: indexing a const JSON object with a missing key is
            // undefined behaviour, so contains() guards the lookup.
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                fail(scope, path, "each component needs a \"type\"");
            const std::string& typeName = entry["type"].get_ref<const std::string&>();
            const TypeInfo* type = Registry::find(typeName);
            if (!type || !type->isComponent) fail(scope, path, "unknown component type \"" + typeName + "\"");
            Component* target = nullptr;
            if (isInstance) {
                // On a template instance an entry of a type the template has sets its fields.
                for (std::size_t i = 0; i < object->componentCount() && !target; ++i) {
                    // Matches the exact type and takes the first one. Two entries of one type on
                    // an instance therefore both set the same component, while on a plain object
                    // they make two components.
                    if (&object->componentAt(i).type() == type) target = &object->componentAt(i);
                }
            }
            if (!target) target = object->AddComponent(*type);
            // Only queued here, since the objects its references name may not exist yet. The path
            // is copied; the entry is a pointer into the JSON.
            pending_.push_back({target, &entry, fieldScope, path});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) fail(scope, path, "\"children\" must be a list");
        object->children_.reserve(object->children_.size() + it->size());
        for (const json& child : *it) {
            // Children use the outer scope, also below a template instance, where they come after
            // the template's own children.
            std::unique_ptr<SceneObject> c = buildNode(child, scope, path);
            // The links are set directly and the runtime is not told yet; it learns of the whole
            // tree when the root is attached.
            c->parent_ = object.get();
            object->children_.push_back(std::move(c));
        }
    }
    return object;
}

// Inside a template, paths start below its root: "" and "." mean the root itself and the root's
// name is not part of the path. In a scene the first part names a root, so "Yard/Gate/Lock" looks
// for "Gate/Lock" under the root "Yard". Returns null if nothing matches.
SceneObject* ContentBuilder::resolvePath(const Scope& scope, std::string_view path) const {
    if (scope.templateRoot) {
        if (path.empty() || path == ".") return scope.templateRoot;
        return scope.templateRoot->transform().Find(path);
    }
    if (!scope.sceneRoots) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : *scope.sceneRoots) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a miss here goes on to the next root with that name. A path
        // with no slash takes the first match.
        if (SceneObject* found = root->transform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Reads one finite float for the vector, color and float fields. The limits of the range are
// themselves allowed.
float ContentBuilder::number(const json& v, const PendingFields& where, const FieldName& field,
                             const std::optional<NumberRange>& range) const {
    if (!v.is_number())
        fail(*where.scope, where.objectPath, field.str() + ": expected a number, got " + v.dump());
    const double d = v.get<double>();
    // Tested as a double before narrowing: 1e39 is a finite double but lies above the largest
    // float, about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        fail(*where.scope, where.objectPath, field.str() + ": number out of range");
    if (range && (d < range->min || d > range->max)) {
        auto text = [](double n) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", n);
            return std::string(buffer);
        };
        fail(*where.scope, where.objectPath,
             field.str() + ": " + text(d) + " is outside " + text(range->min) + " .. " + text(range->max));
    }
    return static_cast<float>(d);
}

// Writes one JSON value to address, which must point to storage of the kind that type describes.
// Structs and arrays call it again for their parts. A failure throws and leaves earlier fields
// written, which does no harm because the callers drop the whole unattached tree.
void ContentBuilder::applyValue(const FieldType& type, void* address, const json& value,
                                const PendingFields& where, const FieldName& field,
                                const std::optional<NumberRange>& range) {
    const Scope& scope = *where.scope;
    const std::string_view path = where.objectPath;
    // Builds the field name and the quoted value only on failure, so a successful build pays for
    // no strings here.
    auto expect = [&](bool ok, const char* what) {
        if (!ok) fail(scope, path, field.str() + ": expected " + what + ", got " + brief(value));
    };
    switch (type.kind) {
        case FieldKind::Bool:
            expect(value.is_boolean(), "true or false");
            *static_cast<bool*>(address) = value.get<bool>();
            return;
        case FieldKind::Int: {
            // A number written with a decimal point, such as 2.0, is not an integer to the JSON
            // library and is refused.
            expect(value.is_number_integer(), "a whole number");
            // Read as 64 bits first, so that 3000000000 is caught by the limit test instead of
            // being narrowed to a wrong int.
            const auto n = value.get<std::int64_t>();
            expect(n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max(),
                   "a whole number that fits 32 bits");
            *static_cast<int*>(address) = static_cast<int>(n);
            return;
        }
        case FieldKind::Float:
            *static_cast<float*>(address) = number(value, where, field, range);
            return;
        case FieldKind::String:
            expect(value.is_string(), "text");
            *static_cast<std::string*>(address) = value.get_ref<const std::string&>();
            return;
        case FieldKind::Enum: {
            if (!type.enumInfo) fail(scope, path, field.str() + ": enumeration not registered");
            expect(value.is_string(), "the name of a value");
            const auto v = type.enumInfo->valueOf(value.get_ref<const std::string&>());
            if (!v) {
                std::string names;
                for (const auto& [n, _] : type.enumInfo->values)
                    names += (names.empty() ? "" : ", ") + n;
                fail(scope, path,
                     field.str() + ": \"" + value.get<std::string>() + "\" is not a " + type.enumInfo->name +
                         " (one of " + names + ")");
            }
            // Goes through the type's own setter, since the C++ type of the enumeration is not
            // known here.
            type.enumSet(address, *v);
            return;
        }
        case FieldKind::Vec2: {
            // The field's range, if it has one, applies to each coordinate separately.
            expect(value.is_array() && value.size() == 2, "[x, y]");
            *static_cast<Vec2*>(address) =
                Vec2(number(value[0], where, field, range), number(value[1], where, field, range));
            return;
        }
        case FieldKind::Vec3: {
            expect(value.is_array() && value.size() == 3, "[x, y, z]");
            *static_cast<Vec3*>(address) =
                Vec3(number(value[0], where, field, range), number(value[1], where, field, range),
                     number(value[2], where, field, range));
            return;
        }
        case FieldKind::Color: {
            Color c;
            if (value.is_string()) {
                const std::string& s = value.get_ref<const std::string&>();
                // Checked in full before parsing, because std::stoi would throw its own exception
                // type or stop quietly at a bad digit.
                const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                                 s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
                expect(hex, "\"#rrggbb\" or \"#rrggbbaa\"");
                auto byte = [&](std::size_t at) {
                    // Two hex digits become 0 to 1: "#ff8000" gives 255/255 = 1, 128/255 = about
                    // 0.502 and 0, with alpha 1 because there are only seven characters.
                    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
                };
                c = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
            } else {
                expect(value.is_array() && (value.size() == 3 || value.size() == 4),
                       "[r, g, b] or [r, g, b, a]");
                // No range is passed on, so channels given as a list may go above 1, as in [2, 2,
                // 2].
                c = Color(number(value[0], where, field), number(value[1], where, field),
                          number(value[2], where, field),
                          value.size() == 4 ? number(value[3], where, field) : 1.0f);
            }
            *static_cast<Color*>(address) = c;
            return;
        }
        case FieldKind::LayerMask: {
            LayerMask mask;
            if (value.is_string() && value.get_ref<const std::string&>() == "Everything") {
                mask = LayerMask::everything();
            } else {
                expect(value.is_array(), "a list of layer names or \"Everything\"");
                for (const json& n : value) {
                    expect(n.is_string(), "a list of layer names");
                    const int layer = runtime_.project().layerIndex(n.get_ref<const std::string&>());
                    if (layer < 0)
                        fail(scope, path, field.str() + ": unknown layer \"" + n.get<std::string>() + "\"");
                    // Each layer sets the bit of its index: index 3 adds 1u << 3 = 8. The shift
                    // needs an index below 32. A name listed twice changes nothing.
                    mask.value |= 1u << layer;
                }
            }
            *static_cast<LayerMask*>(address) = mask;
            return;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            // An explicit null clears the reference, which lets an instance drop one its template
            // sets.
            if (value.is_null()) {
                type.refSet(address, nullptr);
                return;
            }
            expect(value.is_object() && value.contains("ref") && value["ref"].is_string(),
                   "{\"ref\": \"path\"}");
            const std::string& refPath = value["ref"].get_ref<const std::string&>();
            SceneObject* target = resolvePath(scope, refPath);
            if (!target) fail(scope, path, field.str() + ": no object at \"" + refPath + "\"");
            if (type.kind == FieldKind::ObjectRef) {
                type.refSet(address, target);
                return;
            }
            // Optional type name that narrows the choice when several components of the target
            // would fit the field.
            const std::string_view wanted =
                value.contains("component") && value["component"].is_string()
                    ? std::string_view(value["component"].get_ref<const std::string&>())
                    : std::string_view();
            for (std::size_t i = 0; i < target->componentCount(); ++i) {
                Component& c = target->componentAt(i);
                if (!wanted.empty() && c.type().name != wanted) continue;
                // refSet also serves as the type test: when it returns false the component does
                // not fit and the search goes on. The first that fits is taken.
                if (type.refSet(address, &c)) return;
            }
            fail(scope, path,
                 field.str() + ": \"" + refPath + "\" has no component of the field's type" +
                     (wanted.empty() ? "" : " named \"" + std::string(wanted) + "\""));
        }
        case FieldKind::Template: {
            auto* ref = static_cast<TemplateRef*>(address);
            if (value.is_null()) {
                ref->prototype.reset();
                return;
            }
            expect(value.is_string(), "a template name");
            try {
                // A template not yet cached is loaded and checked right here. The field only holds
                // the prototype and builds nothing from it, so a template may name itself in such
                // a field.
                ref->prototype = content_.loadTemplate(value.get_ref<const std::string&>());
            } catch (const ContentError& e) {
                fail(scope, path, field.str() + ": " + e.what());
            }
            return;
        }
        case FieldKind::Asset: {
            // Leaves the field as it is, unlike null for references and templates, which clears
            // them.
            if (value.is_null()) return;
            expect(value.is_string(), "an asset name");
            // A check only asks whether the name is known: making every sound of every scene
            // would cost more than the check.
            const bool known = content_.checking_
                                   ? type.assetKnown(value.get_ref<const std::string&>())
                                   : type.assetSet(address, value.get_ref<const std::string&>());
            if (!known)
                fail(scope, path, field.str() + ": unknown asset \"" + value.get<std::string>() + "\"");
            return;
        }
        case FieldKind::Struct: {
            if (!type.structInfo) fail(scope, path, field.str() + ": value type not registered");
            expect(value.is_object(), "an object of fields");
            // Fields the JSON does not mention keep their values, so an instance can change one
            // member of a struct and leave the template's others.
            for (auto it = value.begin(); it != value.end(); ++it) {
                const FieldInfo* f = type.structInfo->findField(it.key());
                if (!f)
                    fail(scope, path,
                         field.str() + "." + it.key() + ": unknown field of " + type.structInfo->name);
                // The nested field brings its own range; the one of the enclosing field is not
                // passed down.
                applyValue(*f->type, f->address(address), it.value(), where, field.member(it.key()),
                           f->range);
            }
            // Runs after the members are written, so it can compare them with each other. The
            // callback tells it which keys the JSON really held, as a default value alone would
            // not show that.
            if (type.structInfo->check) {
                const std::string problem = type.structInfo->check(
                    address, [&value](std::string_view key) { return value.contains(std::string(key)); });
                if (!problem.empty()) fail(scope, path, field.str() + "." + problem);
            }
            return;
        }
        case FieldKind::Array: {
            expect(value.is_array(), "a list");
            // Resized first, because arrayAt needs the elements to exist. The list replaces the
            // length, so a shorter list on an instance leaves fewer elements than the template
            // had.
            type.arrayResize(address, value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                applyValue(*type.element, type.arrayAt(address, i), value[i], where, field.element(i), range);
            return;
        }
    }
}

// Second pass, in queue order. Call it once after buildNode, with the scope's root or roots in
// place, while the JSON and the objects are alive. Within an entry the keys come in the sorted
// order nlohmann::json keeps, not in file order, so no field may rely on another being set first.
void ContentBuilder::applyAll() {
    for (const PendingFields& p : pending_) {
        const TypeInfo& type = p.component->type();
        // Field addresses are worked out from this pointer, not from the Component pointer.
        void* self = type.self(*p.component);
        for (auto it = p.entry->begin(); it != p.entry->end(); ++it) {
            // Already used by buildNode to choose the component.
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                // Every component can start switched off; the dump writes the same key.
                if (!it.value().is_boolean())
                    fail(*p.scope, p.objectPath,
                         type.name + ".enabled: expected true or false, got " + brief(it.value()));
                p.component->setEnabled(it.value().get<bool>());
                continue;
            }
            const FieldInfo* f = type.findField(it.key());
            if (!f) fail(*p.scope, p.objectPath, type.name + "." + it.key() + ": unknown field");
            applyValue(*f->type, f->address(self), it.value(), p,
                       FieldName{nullptr, type.name, 0, false, it.key()}, f->range);
        }
    }
}

Content::Content(Runtime& runtime, std::string contentDir) : runtime_(runtime), dir_(std::move(contentDir)) {}
Content::~Content() = default;

// Parses a template, caches it under its name in place of any earlier one, and proves it by
// building a trial tree that is never attached and is dropped on return. Broken references or
// field values thus show up at load time.
std::shared_ptr<const Prototype> Content::templateFromText(std::string_view name, std::string_view text) {
    const std::string file = "templates/" + std::string(name) + ".json";
    auto data = std::make_shared<Prototype::Data>();
    data->file = file;
    data->root = parseContentJson(text, file);
    if (!data->root.is_object()) throw ContentError(file + ": a template holds one object");
    auto proto = std::make_shared<const Prototype>(std::string(name), data);
    // Cached before it is checked, so templates may name each other (or themselves).
    templates_[std::string(name)] = proto;
    try {
        const Including including(including_, std::string(name));
        ContentBuilder builder(runtime_, *this);
        Scope scope;
        scope.file = file;
        std::unique_ptr<SceneObject> trial = builder.buildNode(data->root, scope, "");
        // Must come between the two passes: this scope has no scene roots, so without it each
        // reference written in the template would fail.
        scope.templateRoot = trial.get();
        builder.applyAll();
    } catch (...) {
        // Takes the broken template out again, so that the next request reads and checks it anew
        // instead of getting it from the cache.
        templates_.erase(std::string(name));
        throw;
    }
    return proto;
}

// The cache is asked before the name is checked or a file is touched, so a template given as text
// is found here with no file behind it.
std::shared_ptr<const Prototype> Content::loadTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (!validName(name)) throw ContentError("\"" + std::string(name) + "\" is not a valid template name");
    const std::string path = dir_ + "/templates/" + std::string(name) + ".json";
    if (const std::string problem = contentFileProblem(path); !problem.empty()) {
        throw ContentError("templates/" + std::string(name) + ".json: " +
                           (problem == "does not exist" ? std::string("no such template") : problem));
    }
    return templateFromText(name, readContentFile(path, "templates/" + std::string(name) + ".json"));
}

bool Content::sceneExists(std::string_view name) const {
    return sceneProblem(name).empty();
}

// The name is checked first, so no path is ever made from an invalid one.
std::string Content::sceneProblem(std::string_view name) const {
    if (!validName(name)) return "is not a valid scene name";
    return contentFileProblem(dir_ + "/scenes/" + std::string(name) + ".json");
}

std::vector<SceneObject*> Content::buildScene(std::string_view sceneName) {
    if (const std::string problem = sceneProblem(sceneName); !problem.empty())
        throw ContentError("scenes/" + std::string(sceneName) + ".json: " +
                           (problem == "does not exist" ? std::string("no such scene") : problem));
    const std::string file = "scenes/" + std::string(sceneName) + ".json";
    return buildSceneFromText(file, readContentFile(dir_ + "/" + file, file));
}

void Content::checkScene(std::string_view sceneName) {
    if (const std::string problem = sceneProblem(sceneName); !problem.empty())
        throw ContentError("scenes/" + std::string(sceneName) + ".json: " +
                           (problem == "does not exist" ? std::string("no such scene") : problem));
    const std::string file = "scenes/" + std::string(sceneName) + ".json";
    // Read before the flag is raised, so a read error needs no clean-up.
    const std::string text = readContentFile(dir_ + "/" + file, file);
    // Affects asset fields only. Templates loaded meanwhile stay cached, which is fine: a
    // prototype holds JSON and no built objects, so later instances set their assets in full.
    checking_ = true;
    try {
        // The returned roots are destroyed at the end of this statement, without having been
        // attached.
        buildRoots(file, text);
    } catch (...) {
        checking_ = false;
        throw;
    }
    checking_ = false;
}

std::vector<SceneObject*> Content::buildSceneFromText(std::string_view fileLabel, std::string_view text) {
    // Everything that can fail in the content happens in this call, before the first root is
    // attached, so a bad scene adds nothing to the runtime.
    std::vector<std::unique_ptr<SceneObject>> roots = buildRoots(fileLabel, text);
    std::vector<SceneObject*> out;
    for (auto& root : roots) {
        // The pointer is taken before the move; from the next line on the runtime owns the object
        // and the caller only borrows it.
        out.push_back(root.get());
        runtime_.attach(std::move(root), nullptr);
    }
    return out;
}

// Builds the roots of a scene without attaching them; both building and checking a scene come
// through here. An empty "objects" list is valid and gives no roots.
std::vector<std::unique_ptr<SceneObject>> Content::buildRoots(std::string_view fileLabel,
                                                              std::string_view text) {
    // A copy that lives as long as the build, because the scope keeps only a view of it.
    const std::string file(fileLabel);
    const json doc = parseContentJson(text, file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw ContentError(file + ": a scene holds {\"objects\": [ ... ]}");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects") throw ContentError(file + ": unknown key \"" + it.key() + "\"");
    }
    std::vector<std::unique_ptr<SceneObject>> roots;
    ContentBuilder builder(runtime_, *this);
    Scope scope;
    scope.file = file;
    scope.sceneRoots = &roots;
    for (const json& node : doc["objects"])
        roots.push_back(builder.buildNode(node, scope, ""));
    // Runs after the last root is in the vector, so the first object of a file may refer to the
    // last.
    builder.applyAll();
    return roots;
}

// Builds the tree anew from the prototype's JSON for each instance. The prototype must stay alive
// throughout, as the scope and the queued fields point into it. Nothing is attached if a step
// throws.
SceneObject* Content::buildInstance(const Prototype& prototype, SceneObject* parent) {
    ContentBuilder builder(runtime_, *this);
    Scope scope;
    scope.file = prototype.data().file;
    std::unique_ptr<SceneObject> root = builder.buildNode(prototype.data().root, scope, "");
    scope.templateRoot = root.get();
    builder.applyAll();
    SceneObject* raw = root.get();
    runtime_.attach(std::move(root), parent);
    return raw;
}

}  // namespace sc
