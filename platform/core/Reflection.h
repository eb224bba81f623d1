#pragma once
// The registry of component and value types: for each type its scene name, its fields (what scene
// files may set and what the world dump shows) and its operations (what buttons, scheduled calls
// and tween completions may call by name). Each class declares them once, in a static Reflect().
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sc {

class Component;
class SceneObject;
class TypeInfo;
class Routine;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Color,
    LayerMask,
    ObjectRef,
    ComponentRef,
    Template,
    Asset,
    Struct,
    Array
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* nameOf(int value) const;
    std::optional<int> valueOf(std::string_view name) const;
};

// How to read and write one C++ field type without knowing it at compile time.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    const EnumInfo* enumInfo = nullptr;    // Enum
    const TypeInfo* structInfo = nullptr;  // Struct
    const FieldType* element = nullptr;    // Array
    std::type_index assetType = typeid(void);
    std::string refTypeName;  // ComponentRef: the component class, for messages

    int (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, int) = nullptr;
    std::size_t (*arraySize)(const void*) = nullptr;
    void (*arrayResize)(void*, std::size_t) = nullptr;
    void* (*arrayAt)(void*, std::size_t) = nullptr;
    bool (*refSet)(void*, Object*) = nullptr;  // ComponentRef: false when the object is not of the type
    Object* (*refGet)(const void*) = nullptr;
    bool (*assetSet)(void*, std::string_view) = nullptr;
    bool (*assetKnown)(std::string_view) = nullptr;  // without loading it
    std::string (*assetName)(const void*) = nullptr;
};

// The numbers a field may hold: beyond them the engine behind it asserts or loses all
// precision (a negative damping, a box wider than the world). Content outside is an error.
struct NumberRange {
    float min;
    float max;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void*)> address;    // from the registered type's `this` (as void*) to the field
    std::optional<NumberRange> range = {};  // numbers, vectors and lists of them: every number
};

// The argument an operation takes when called by name.
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };

// Which C++ member function an operation is, so C++ callers can name an operation by member
// pointer (checked by the compiler) and still go through the registry.
struct MethodKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class M>
    static MethodKey of(M method) {
        static_assert(std::is_member_function_pointer_v<M> && sizeof(M) <= sizeof(bytes));
        MethodKey key;
        key.type = typeid(M);
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }
    bool operator==(const MethodKey&) const = default;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
    MethodKey method;
};

class TypeInfo {
  public:
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    int executionOrder = 0;
    // Whether the class has its own FixedUpdate / Update / LateUpdate: the runtime's passes
    // skip classes that only inherit the empty hook.
    bool fixedUpdates = true;
    bool updates = true;
    bool lateUpdates = true;
    std::function<std::unique_ptr<Component>()> create;  // components only
    std::function<void*(Component&)> self;               // components: `this` of the registered class
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Value types only: run once a content file has set a value's fields. Answers the problem
    // as "field: what is wrong", or nothing; `given` tells which fields the file wrote.
    using GivenFields = std::function<bool(std::string_view)>;
    std::function<std::string(const void* value, const GivenFields& given)> check;

    const FieldInfo* findField(std::string_view fieldName) const;
    const OpInfo* findOp(std::string_view opName) const;
    const OpInfo* findOp(const MethodKey& method) const;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {
    using Target = T;
};
bool loadAsset(std::type_index type, std::string_view name, std::shared_ptr<void>& out);
bool assetKnown(std::type_index type, std::string_view name);
}  // namespace detail

class Registry {
  public:
    template <class T>
    static const FieldType& fieldType();

    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);
    template <class T>
    static const TypeInfo* find() {
        return find(std::type_index(typeid(T)));
    }
    static const EnumInfo* findEnum(std::type_index type);
    static std::vector<const TypeInfo*> componentTypes();
    // The name a member function was registered under as an operation of any component class;
    // empty (with an error line) when no class registered it.
    static std::string opNameOf(const MethodKey& method);

    static TypeInfo& addType(std::string name, std::type_index type);
    static const EnumInfo& addEnum(std::type_index type, std::string name,
                                   std::vector<std::pair<std::string, int>> values);

    // Class-level state shown in the world dump ("gamePlayHandler.selectedLevelIndex").
    struct StaticField {
        std::string name;
        const FieldType* type;
        void* address;
    };
    static void addStatic(std::string name, const FieldType& type, void* address);
    static const std::vector<StaticField>& statics();

    // Every class with class-level state registers its reset once (registering the same function
    // again changes nothing); tests call resetClassState().
    static void addReset(void (*reset)());
    static void resetClassState();

    // Named assets: each asset kind has one loader (name -> asset or nullptr), and may say
    // whether a name is known without loading it (content checks; otherwise they load it).
    template <class T>
    static void addAssetLoader(std::function<std::shared_ptr<T>(std::string_view)> loader,
                               std::function<bool(std::string_view)> known = {}) {
        addAssetLoaderErased(
            typeid(T), [loader](std::string_view n) -> std::shared_ptr<void> { return loader(n); },
            std::move(known));
    }
    static void addAssetLoaderErased(std::type_index type,
                                     std::function<std::shared_ptr<void>(std::string_view)> loader,
                                     std::function<bool(std::string_view)> known = {});
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class Owner, class M>
    TypeBuilder& field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields.push_back({std::move(name), &Registry::fieldType<M>(),
                                [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); }});
        return *this;
    }

    template <class Owner, class R>
    TypeBuilder& op(std::string name, R (Owner::*method)()) {
        info_.ops.push_back({std::move(name), ArgKind::None,
                             [method](Component& c, const OpArg&) {
                                 if constexpr (std::is_void_v<R>)
                                     (self(c).*method)();
                                 else
                                     invokeResult(c, (self(c).*method)());
                             },
                             MethodKey::of(method)});
        return *this;
    }

    template <class Owner, class R, class A>
    TypeBuilder& op(std::string name, R (Owner::*method)(A)) {
        using Arg = std::decay_t<A>;
        info_.ops.push_back({std::move(name), argKind<Arg>(),
                             [method](Component& c, const OpArg& a) {
                                 if constexpr (std::is_void_v<R>)
                                     (self(c).*method)(convertArg<Arg>(a));
                                 else
                                     invokeResult(c, (self(c).*method)(convertArg<Arg>(a)));
                             },
                             MethodKey::of(method)});
        return *this;
    }

    TypeBuilder& order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }

    // The numbers the field just added may hold (each element of a vector or a list).
    TypeBuilder& within(float min, float max) {
        info_.fields.back().range = NumberRange{min, max};
        return *this;
    }

    // A content check of the whole value: `problem(value, given)` answers "field: what", or "".
    TypeBuilder& check(std::string (*problem)(const T&, const TypeInfo::GivenFields&)) {
        info_.check = [problem](const void* value, const TypeInfo::GivenFields& given) {
            return problem(*static_cast<const T*>(value), given);
        };
        return *this;
    }

  private:
    static T& self(Component& c) { return static_cast<T&>(c); }

    template <class R>
    static void invokeResult(Component& c, R&& result);

    template <class Arg>
    static constexpr ArgKind argKind() {
        if constexpr (std::is_same_v<Arg, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>)
            return ArgKind::Int;
        else if constexpr (std::is_floating_point_v<Arg>)
            return ArgKind::Float;
        else
            return ArgKind::String;
    }
    template <class Arg>
    static Arg convertArg(const OpArg& a) {
        if constexpr (std::is_same_v<Arg, bool>) {
            if (auto* b = std::get_if<bool>(&a)) return *b;
            if (auto* i = std::get_if<int>(&a)) return *i != 0;
            return false;
        } else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>) {
            if (auto* i = std::get_if<int>(&a)) return static_cast<Arg>(*i);
            if (auto* f = std::get_if<float>(&a)) return static_cast<Arg>(static_cast<int>(*f));
            if (auto* b = std::get_if<bool>(&a)) return static_cast<Arg>(*b ? 1 : 0);
            return Arg{};
        } else if constexpr (std::is_floating_point_v<Arg>) {
            if (auto* f = std::get_if<float>(&a)) return static_cast<Arg>(*f);
            if (auto* i = std::get_if<int>(&a)) return static_cast<Arg>(*i);
            return Arg{};
        } else {
            if (auto* s = std::get_if<std::string>(&a)) return Arg(*s);
            return Arg{};
        }
    }

    TypeInfo& info_;
};

// Starting a routine returned by an operation called by name (tween completions, scheduled
// calls) ties it to the component, as the component's own StartCoroutine would.
void startRoutineFromOp(Component& c, Routine&& routine);

template <class T>
template <class R>
void TypeBuilder<T>::invokeResult(Component& c, R&& result) {
    if constexpr (std::is_same_v<std::decay_t<R>, Routine>) startRoutineFromOp(c, std::move(result));
}

// Registers component class T under `name`; T::Reflect(TypeBuilder<T>&) lists its fields and ops.
template <class T>
const TypeInfo& registerComponent(std::string name);
// Registers a plain struct used as a field value (a material, a wheel setting).
template <class T>
const TypeInfo& registerStruct(std::string name);
template <class E>
const EnumInfo& registerEnum(std::string name, std::vector<std::pair<std::string, int>> values) {
    return Registry::addEnum(typeid(E), std::move(name), std::move(values));
}

template <class T>
const FieldType& Registry::fieldType() {
    static const FieldType type = [] {
        FieldType t;
        if constexpr (std::is_same_v<T, bool>)
            t.kind = FieldKind::Bool;
        else if constexpr (std::is_same_v<T, int>)
            t.kind = FieldKind::Int;
        else if constexpr (std::is_same_v<T, float>)
            t.kind = FieldKind::Float;
        else if constexpr (std::is_same_v<T, std::string>)
            t.kind = FieldKind::String;
        else if constexpr (std::is_same_v<T, Vec2>)
            t.kind = FieldKind::Vec2;
        else if constexpr (std::is_same_v<T, Vec3>)
            t.kind = FieldKind::Vec3;
        else if constexpr (std::is_same_v<T, Color>)
            t.kind = FieldKind::Color;
        else if constexpr (std::is_same_v<T, LayerMask>)
            t.kind = FieldKind::LayerMask;
        else if constexpr (std::is_same_v<T, TemplateRef>)
            t.kind = FieldKind::Template;
        else if constexpr (std::is_enum_v<T>) {
            t.kind = FieldKind::Enum;
            t.enumInfo = findEnum(typeid(T));
            t.enumGet = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
            t.enumSet = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (detail::IsRef<T>::value) {
            using Target = typename detail::IsRef<T>::Target;
            if constexpr (std::is_same_v<Target, SceneObject>) {
                t.kind = FieldKind::ObjectRef;
            } else {
                t.kind = FieldKind::ComponentRef;
                t.refTypeName = typeid(Target).name();
            }
            t.refSet = [](void* p, Object* o) {
                auto* target = dynamic_cast<Target*>(o);
                if (o && !target) return false;
                *static_cast<T*>(p) = Ref<Target>(target);
                return true;
            };
            t.refGet = [](const void* p) -> Object* { return static_cast<const T*>(p)->get(); };
        } else if constexpr (detail::IsAsset<T>::value) {
            using Target = typename detail::IsAsset<T>::Target;
            t.kind = FieldKind::Asset;
            t.assetType = typeid(Target);
            t.assetSet = [](void* p, std::string_view name) {
                std::shared_ptr<void> loaded;
                if (!detail::loadAsset(typeid(Target), name, loaded)) return false;
                auto* a = static_cast<T*>(p);
                a->value = std::static_pointer_cast<Target>(loaded);
                a->name = std::string(name);
                return true;
            };
            t.assetName = [](const void* p) { return static_cast<const T*>(p)->name; };
            t.assetKnown = [](std::string_view name) { return detail::assetKnown(typeid(Target), name); };
        } else if constexpr (detail::IsVector<T>::value) {
            using Element = typename detail::IsVector<T>::Element;
            t.kind = FieldKind::Array;
            t.element = &fieldType<Element>();
            t.arraySize = [](const void* p) { return static_cast<const T*>(p)->size(); };
            t.arrayResize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
            t.arrayAt = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        } else {
            t.kind = FieldKind::Struct;
            t.structInfo = find(typeid(T));
        }
        return t;
    }();
    return type;
}

}  // namespace sc
