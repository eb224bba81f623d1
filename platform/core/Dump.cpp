/*
 * Turns the state of a Runtime into one JSON text. dumpWorld writes the scene name and clock, has
 * dumpObject walk each root into one flat list, and then adds the registered statics. valueOf
 * converts a single value, given its type description and raw address, and calls itself for struct
 * fields and array elements. ordered_json keeps keys in the order they are first set, so the order
 * of the assignments here is part of the output.
 */
#include "platform/core/Dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"

namespace sc {

using json = nlohmann::ordered_json;

namespace {

// Rounded so that tiny float noise in unrelated code paths does not change the text.
double round6(double v) {
    // JSON has no NaN or infinity; writing 0 keeps the value a number.
    if (!std::isfinite(v)) return 0;
    // Keeps six decimals: 0.12345678 becomes 123456.78, rounds to 123457 and ends as 0.123457.
    return std::round(v * 1e6) / 1e6;
}

json vec(const Vec3& v) {
    return json::array({round6(v.x), round6(v.y), round6(v.z)});
}

// `address` must point at a value of the C++ type that `type.kind` stands for, since the casts
// check nothing. Enums, references, assets and arrays are read through functions held by the type,
// because their concrete C++ type is not known here.
json valueOf(const FieldType& type, const void* address, const ProjectSettings& project) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(address);
        case FieldKind::Int:
            return *static_cast<const int*>(address);
        case FieldKind::Float:
            return round6(*static_cast<const float*>(address));
        case FieldKind::String:
            return *static_cast<const std::string*>(address);
        case FieldKind::Enum: {
            const int v = type.enumGet(address);
            const std::string* name = type.enumInfo ? type.enumInfo->nameOf(v) : nullptr;
            // A value without a registered name is written as its number.
            return name ? json(*name) : json(v);
        }
        case FieldKind::Vec2: {
            const Vec2& v = *static_cast<const Vec2*>(address);
            return json::array({round6(v.x), round6(v.y)});
        }
        case FieldKind::Vec3:
            return vec(*static_cast<const Vec3*>(address));
        case FieldKind::Color: {
            const Color& c = *static_cast<const Color*>(address);
            return json::array({round6(c.r), round6(c.g), round6(c.b), round6(c.a)});
        }
        case FieldKind::LayerMask: {
            json names = json::array();
            const LayerMask m = *static_cast<const LayerMask*>(address);
            // Goes from the lowest bit up, so the order is fixed. A layer without a name is
            // written as its index in text: a mask with bits 0 and 2, where just layer 0 is named
            // "Ground", gives ["Ground", "2"].
            for (int i = 0; i < 32; ++i) {
                if (m.contains(i))
                    names.push_back(project.layerName(i).empty() ? std::to_string(i) : project.layerName(i));
            }
            return names;
        }
        case FieldKind::ObjectRef: {
            // A reference is written as the path of its target and not followed, so objects that
            // refer to each other cannot cause endless recursion. The static_cast relies on this
            // kind of field holding nothing but SceneObjects.
            const Object* o = type.refGet(address);
            return o ? json(static_cast<const SceneObject*>(o)->path()) : json(nullptr);
        }
        case FieldKind::ComponentRef: {
            // The cast gives null both for an empty reference and for an object that is not a
            // Component. Otherwise the text is the owner's path, a colon and the type name, such
            // as "Convoy/Truck:Engine".
            const auto* c = dynamic_cast<const Component*>(type.refGet(address));
            return c ? json(c->gameObject().path() + ":" + c->type().name) : json(nullptr);
        }
        case FieldKind::Template: {
            const auto& t = *static_cast<const TemplateRef*>(address);
            return t ? json(t.name()) : json(nullptr);
        }
        case FieldKind::Asset: {
            const std::string name = type.assetName(address);
            return name.empty() ? json(nullptr) : json(name);
        }
        case FieldKind::Struct: {
            json out = json::object();
            if (!type.structInfo) return out;
            // Each field's address is worked out from the start of the struct. The const_cast is
            // there because the accessor is handed a non-const pointer; the dump itself just reads
            // through it.
            for (const FieldInfo& f : type.structInfo->fields)
                out[f.name] = valueOf(*f.type, f.address(const_cast<void*>(address)), project);
            return out;
        }
        case FieldKind::Array: {
            json out = json::array();
            void* a = const_cast<void*>(address);
            const std::size_t n = type.arraySize(a);
            for (std::size_t i = 0; i < n; ++i)
                out.push_back(valueOf(*type.element, type.arrayAt(a, i), project));
            return out;
        }
    }
    return nullptr;
}

void dumpObject(const SceneObject& o, const ProjectSettings& project, json& out) {
    // Returning here skips the children as well, so nothing below an object that is being
    // destroyed is listed.
    if (o.isDestroying()) return;
    json entry;
    entry["path"] = o.path();
    entry["tag"] = o.tag();
    entry["layer"] = project.layerName(o.layer());
    entry["active"] = o.activeInHierarchy();
    entry["position"] = vec(o.transform().position());
    entry["rotation"] = vec(o.transform().eulerAngles());
    json components = json::array();
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.componentAt(i);
        if (c.isDestroying()) continue;
        json cj;
        cj["type"] = c.type().name;
        cj["enabled"] = c.enabled();
        // The field accessors need the address that `self` yields for the component. If the type
        // has no such function, the entry holds just the type and the enabled flag.
        void* self = c.type().self ? c.type().self(c) : nullptr;
        if (self) {
            for (const FieldInfo& f : c.type().fields)
                cj[f.name] = valueOf(*f.type, f.address(self), project);
        }
        components.push_back(std::move(cj));
    }
    entry["components"] = std::move(components);
    // The parent goes in before its children, which gives a flat depth-first list; the hierarchy
    // shows in the paths, not in nesting.
    out.push_back(std::move(entry));
    for (std::size_t i = 0; i < o.childCount(); ++i)
        dumpObject(o.childAt(i), project, out);
}

}  // namespace

std::string dumpWorld(const Runtime& runtime) {
    json doc;
    doc["scene"] = runtime.activeSceneName();
    doc["frame"] = runtime.clock().frameCount;
    doc["time"] = round6(runtime.clock().time);
    json objects = json::array();
    for (std::size_t i = 0; i < runtime.rootCount(); ++i)
        dumpObject(runtime.rootAt(i), runtime.project(), objects);
    doc["objects"] = std::move(objects);
    json statics = json::object();
    for (const auto& s : Registry::statics())
        statics[s.name] = valueOf(*s.type, s.address, runtime.project());
    doc["classState"] = std::move(statics);
    // The argument is the indent: one space for each level, with line breaks.
    return doc.dump(1);
}

}  // namespace sc
