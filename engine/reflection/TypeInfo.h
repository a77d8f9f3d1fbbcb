#pragma once
// Exact identity of the types that the run-time descriptions talk about: one TypeInfo per
// described type, compared by address. Engine-object references are one type per class:
// `Collider*`, `const Collider*` and `Ref<Collider>` all describe as "Collider". Any other
// type the game defines (a record, an enum) is its own type with no registration needed.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class Object;
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;

namespace reflection {

class ClassInfo;

enum class TypeKind : unsigned char {
    Void,
    Bool,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Object,  // a reference to an engine object of some class
    Other,   // any other type, carried opaquely
};

class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    TypeKind kind() const noexcept { return kind_; }
    bool isObject() const noexcept { return kind_ == TypeKind::Object; }
    bool isVoid() const noexcept { return kind_ == TypeKind::Void; }
    // Short name for messages: "int", "string", "Vector3", "Collider", "Subtitle".
    const std::string& name() const noexcept { return name_; }
    // The C++ name with namespaces.
    const std::string& fullName() const noexcept { return fullName_; }
    // For object types, the description of the class once that class has been described.
    const ClassInfo* objectClass() const noexcept { return objectClass_; }

    // Equality of two values of an opaque type: its operator== when it has one, else identity.
    bool equals(const void* a, const void* b) const;

    // Internal: the holders below build the instances, the class registry links object types.
    TypeInfo(TypeKind kind, std::string name, std::string fullName)
        : kind_(kind), name_(std::move(name)), fullName_(std::move(fullName)) {}
    void linkClass(const ClassInfo* info) noexcept { objectClass_ = info; }
    using EqualsFunction = bool (*)(const void*, const void*);
    void setEquals(EqualsFunction equals) noexcept {
        if (!equals_) equals_ = equals;
    }

private:
    TypeKind kind_;
    std::string name_;
    std::string fullName_;
    const ClassInfo* objectClass_ = nullptr;
    EqualsFunction equals_ = nullptr;
};

// Classes that some headers name before they are defined. Declaring them here makes their
// reference types describe the same everywhere, complete or not. A later area may declare its
// own forward-declared classes the same way, in a header its users include.
template <class T>
struct DeclaredType {
    static constexpr bool declared = false;
    static constexpr bool isObject = false;
};

#define ENGINE_DECLARE_OBJECT_CLASS(Class)           \
    template <>                                      \
    struct engine::reflection::DeclaredType<Class> { \
        static constexpr bool declared = true;       \
        static constexpr bool isObject = true;       \
    }

namespace detail {

template <class T>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};

template <class P>
constexpr bool IsObjectClass() {
    if constexpr (DeclaredType<P>::declared)
        return DeclaredType<P>::isObject;
    else if constexpr (std::is_class_v<P>)
        return std::is_base_of_v<Object, P>;
    else
        return false;
}

// The engine-object class a type refers to (Collider for Collider*, const Collider* and
// Ref<Collider>), or void when it is no object reference.
template <class T>
struct ObjectTarget {
    using U = std::remove_cvref_t<T>;
    using Pointee = std::remove_cv_t<std::conditional_t<std::is_pointer_v<U>, std::remove_pointer_t<U>, void>>;
    using FromRef = std::remove_cv_t<typename RefTarget<U>::type>;
    using type = std::conditional_t<!std::is_void_v<FromRef>, FromRef,
                                    std::conditional_t<IsObjectClass<Pointee>(), Pointee, void>>;
};
template <class T>
using ObjectTargetT = typename ObjectTarget<T>::type;

// The compiler's spelling of a type; works for incomplete types too.
template <class T>
std::string_view RawTypeName() {
    std::string_view text = __PRETTY_FUNCTION__;
    const std::size_t start = text.find("T = ") + 4;
    const std::size_t end = text.find_first_of(";]", start);
    return text.substr(start, end - start);
}
std::string ShortTypeName(std::string_view fullName);
const TypeInfo& BuiltinType(TypeKind kind);

template <class T>
struct OtherHolder {
    static TypeInfo& get() {
        static TypeInfo info(TypeKind::Other, ShortTypeName(RawTypeName<T>()), std::string(RawTypeName<T>()));
        return info;
    }
};
template <class T>
struct ObjectHolder {
    static TypeInfo& get() {
        static TypeInfo info(TypeKind::Object, ShortTypeName(RawTypeName<T>()), std::string(RawTypeName<T>()));
        return info;
    }
};

}  // namespace detail

// The described type of T: references and cv-qualifiers are dropped, so a parameter taken as
// `const Vector3&` describes as Vector3.
template <class T>
const TypeInfo& TypeOf() {
    using U = std::remove_cvref_t<T>;
    using Target = detail::ObjectTargetT<T>;
    if constexpr (std::is_void_v<U>)
        return detail::BuiltinType(TypeKind::Void);
    else if constexpr (std::is_same_v<U, bool>)
        return detail::BuiltinType(TypeKind::Bool);
    else if constexpr (std::is_same_v<U, int>)
        return detail::BuiltinType(TypeKind::Int);
    else if constexpr (std::is_same_v<U, float>)
        return detail::BuiltinType(TypeKind::Float);
    else if constexpr (std::is_same_v<U, double>)
        return detail::BuiltinType(TypeKind::Double);
    else if constexpr (std::is_same_v<U, std::string>)
        return detail::BuiltinType(TypeKind::String);
    else if constexpr (std::is_same_v<U, Vector2>)
        return detail::BuiltinType(TypeKind::Vector2);
    else if constexpr (std::is_same_v<U, Vector3>)
        return detail::BuiltinType(TypeKind::Vector3);
    else if constexpr (std::is_same_v<U, Vector4>)
        return detail::BuiltinType(TypeKind::Vector4);
    else if constexpr (std::is_same_v<U, Quaternion>)
        return detail::BuiltinType(TypeKind::Quaternion);
    else if constexpr (std::is_same_v<U, Color>)
        return detail::BuiltinType(TypeKind::Color);
    else if constexpr (!std::is_void_v<Target>)
        return detail::ObjectHolder<Target>::get();
    else
        return detail::OtherHolder<U>::get();
}

}  // namespace reflection
}  // namespace engine

// Engine classes that MonoBehaviour's messages name before the areas defining them exist.
namespace engine {
class Collider;
class Collider2D;
class RenderTexture;
}  // namespace engine
ENGINE_DECLARE_OBJECT_CLASS(engine::Collider);
ENGINE_DECLARE_OBJECT_CLASS(engine::Collider2D);
ENGINE_DECLARE_OBJECT_CLASS(engine::RenderTexture);
