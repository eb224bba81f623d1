/*
 * Holds the process-wide tables through which types, enums, class-level state and asset loaders
 * are found by name or C++ type. Registration calls fill the tables inside data(), and lookups
 * answer null, an empty value or false for what was not registered. Type and enum records are
 * handed out by address, so registering the same C++ type again reuses its record instead of
 * making a new one.
 */
#include "platform/core/Reflection.h"

#include <algorithm>
#include <map>

#include "platform/core/Content.h"
#include "platform/core/Log.h"

namespace sc {

namespace {
struct RegistryData {
    // Type records live as long as the process: components and fields point at them. A second
    // class registered under a name already taken (a test's stand-in) takes the name over, and
    // the first keeps its record.
    std::vector<std::unique_ptr<TypeInfo>> types;
    // std::less<> lets find() look up a string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
    std::map<std::type_index, std::unique_ptr<EnumInfo>> enums;
    std::vector<Registry::StaticField> statics;
    std::vector<void (*)()> resets;
    std::map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> assetLoaders;
    std::map<std::type_index, std::function<bool(std::string_view)>> assetNames;
};
// Built on first use, so classes can register from static initializers in whatever order those
// run.
RegistryData& data() {
    static RegistryData d;
    return d;
}
}  // namespace

// With two names for one value the first listed wins. The pointer leads into `values`, which
// addEnum replaces when the enum is registered again.
const std::string* EnumInfo::nameOf(int value) const {
    for (const auto& [n, v] : values) {
        if (v == value) return &n;
    }
    return nullptr;
}

std::optional<int> EnumInfo::valueOf(std::string_view n) const {
    for (const auto& [name, v] : values) {
        if (name == n) return v;
    }
    return std::nullopt;
}

// The result points into `fields`, so it holds only until another field is added.
const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view opName) const {
    for (const OpInfo& o : ops) {
        if (o.name == opName) return &o;
    }
    return nullptr;
}

const std::string& TemplateRef::name() const {
    static const std::string none;
    return prototype ? prototype->name() : none;
}

const TypeInfo* Registry::find(std::string_view name) {
    auto& d = data();
    auto it = d.byName.find(name);
    return it == d.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) {
    auto& d = data();
    auto it = d.byType.find(type);
    return it == d.byType.end() ? nullptr : it->second;
}

const EnumInfo* Registry::findEnum(std::type_index type) {
    auto& d = data();
    auto it = d.enums.find(type);
    return it == d.enums.end() ? nullptr : it->second.get();
}

const OpInfo* TypeInfo::findOp(const MethodKey& method) const {
    for (const OpInfo& o : ops) {
        if (o.method == method) return &o;
    }
    return nullptr;
}

// Searches the records in registration order, including those whose name a later class took over;
// the first match gives the name.
std::string Registry::opNameOf(const MethodKey& method) {
    for (const auto& info : data().types) {
        if (const OpInfo* op = info->findOp(method)) return op->name;
    }
    log::error("a member function called by pointer is no registered operation of any class");
    return {};
}

// Goes through byName, so the list is sorted by name and leaves out a class whose name was taken
// over.
std::vector<const TypeInfo*> Registry::componentTypes() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : data().byName) {
        if (info->isComponent) out.push_back(info);
    }
    return out;
}

// The C++ type decides: a known type gets its first record back and the new name is ignored. A new
// type under a used name repoints byName, while byType still leads to both records.
TypeInfo& Registry::addType(std::string name, std::type_index type) {
    auto& d = data();
    if (auto it = d.byType.find(type); it != d.byType.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    d.types.push_back(std::move(info));
    d.byName[std::move(name)] = raw;
    d.byType[type] = raw;
    return *raw;
}

const EnumInfo& Registry::addEnum(std::type_index type, std::string name,
                                  std::vector<std::pair<std::string, int>> values) {
    auto& slot = data().enums[type];
    // An existing record is refilled in place, because the FieldType of an enum keeps a pointer to
    // it.
    if (!slot) slot = std::make_unique<EnumInfo>();
    slot->name = std::move(name);
    slot->values = std::move(values);
    return *slot;
}

// A name registered again takes the new type and address, so the list holds each name once.
void Registry::addStatic(std::string name, const FieldType& type, void* address) {
    for (StaticField& s : data().statics) {
        if (s.name == name) {
            s.type = &type;
            s.address = address;
            return;
        }
    }
    data().statics.push_back({std::move(name), &type, address});
}

const std::vector<Registry::StaticField>& Registry::statics() {
    return data().statics;
}

void Registry::addReset(void (*reset)()) {
    auto& resets = data().resets;
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void Registry::resetClassState() {
    for (auto& reset : data().resets)
        reset();
}

void Registry::addAssetLoaderErased(std::type_index type,
                                    std::function<std::shared_ptr<void>(std::string_view)> loader,
                                    std::function<bool(std::string_view)> known) {
    data().assetLoaders[type] = std::move(loader);
    data().assetNames[type] = std::move(known);
}

// False both when the type has no loader and when the loader finds nothing; without a loader `out`
// is left as it was.
bool detail::loadAsset(std::type_index type, std::string_view name, std::shared_ptr<void>& out) {
    auto& loaders = data().assetLoaders;
    auto it = loaders.find(type);
    if (it == loaders.end()) return false;
    out = it->second(name);
    return out != nullptr;
}

// A loader may come without a name check; the asset is then loaded just to learn whether it
// exists, and this function's reference to it is dropped.
bool detail::assetKnown(std::type_index type, std::string_view name) {
    if (auto it = data().assetNames.find(type); it != data().assetNames.end() && it->second)
        return it->second(name);
    std::shared_ptr<void> loaded;
    return loadAsset(type, name, loaded);
}

}  // namespace sc
