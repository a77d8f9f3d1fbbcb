#pragma once
// A small variant of the values that cross a by-name call: messages, invokers, fields.
// It holds nothing, a bool, int, float, double, string, one of the math types, a checked
// reference to an engine object (with the static class it was given as), or any other value
// the game defines, carried opaquely under its exact type. Reading it back checks the type
// exactly; an object reference also reads as any base class of the object it holds.

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/TypeInfo.h"

namespace engine::reflection {

class ClassInfo;
template <class T>
const ClassInfo& ClassOf();

// Reading a value as a type it does not hold.
class BadValueAccess : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Value {
public:
    Value() noexcept = default;
    // A null engine-object reference (not the same as no value).
    Value(std::nullptr_t) noexcept : data_(ObjectRef{}) {}
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Value>) Value(T&& value) { assign(std::forward<T>(value)); }
    // Refers to a value without copying it; the caller keeps it alive while the Value is used.
    template <class T>
    static Value Borrow(const T& value);

    const TypeInfo& type() const noexcept;
    std::string typeName() const { return type().name(); }
    bool isNone() const noexcept { return data_.index() == 0; }
    bool isObject() const noexcept { return std::holds_alternative<ObjectRef>(data_); }
    // The engine object held, or null (no object, a null reference or a destroyed object).
    Object* object() const noexcept;

    // Whether get<T>() would succeed: the exact type, or for an object reference a null or
    // an object of class T.
    template <class T>
    bool is() const noexcept;
    // The value as T: `const T&` for values, `T*` for object references (null stays null).
    // Throws BadValueAccess when the value is of another type.
    template <class T>
    decltype(auto) get() const;
    // Moves an opaque value out (for move-only results such as a coroutine body).
    template <class T>
    T take();

    // Same type and equal contents; math types component by component, exactly; engine
    // objects by identity; opaque types by their operator==, else by identity.
    friend bool operator==(const Value& a, const Value& b);

private:
    struct ObjectRef {
        Ref<Object> ref;
        void* typed = nullptr;           // the object as the class in `type`
        const TypeInfo* type = nullptr;  // null: a plain null reference
    };
    struct Boxed {
        std::shared_ptr<void> data;
        const TypeInfo* type = nullptr;
        bool owned = true;
    };

    template <class T>
    void assign(T&& value);
    template <class P>
    void assignObject(P* object);
    template <class P>
    P* objectAs() const;
    [[noreturn]] void badAccess(const TypeInfo& wanted) const;
    static void* CastTo(const TypeInfo& wanted, Object* object) noexcept;

    std::variant<std::monostate, bool, int, float, double, std::string, Vector2, Vector3, Vector4, Quaternion, Color,
                 ObjectRef, Boxed>
        data_;
};

namespace detail {

template <class T>
constexpr bool IsBuiltinValue =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>;

template <class T>
bool EqualsOf(const void* a, const void* b) {
    return *static_cast<const T*>(a) == *static_cast<const T*>(b);
}

template <class T>
void NoteEquality(const TypeInfo& type) {
    if constexpr (std::equality_comparable<T>) const_cast<TypeInfo&>(type).setEquals(&EqualsOf<T>);
}

}  // namespace detail

template <class T>
void Value::assign(T&& value) {
    using U = std::remove_cvref_t<T>;
    using Target = detail::ObjectTargetT<U>;
    if constexpr (detail::IsBuiltinValue<U>) {
        data_.template emplace<U>(std::forward<T>(value));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*> ||
                         std::is_same_v<U, std::string_view>) {
        data_.template emplace<std::string>(value);
    } else if constexpr (std::is_array_v<U> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>) {
        data_.template emplace<std::string>(value);
    } else if constexpr (!std::is_void_v<Target> && std::is_pointer_v<U>) {
        assignObject(const_cast<Target*>(value));
    } else if constexpr (!std::is_void_v<Target>) {
        assignObject(const_cast<Target*>(value.get()));  // Ref<T>
    } else if constexpr (std::is_class_v<U> && detail::IsObjectClass<U>()) {
        assignObject(const_cast<U*>(&value));  // an engine object is always held by reference
    } else {
        const TypeInfo& type = TypeOf<U>();
        detail::NoteEquality<U>(type);
        data_.template emplace<Boxed>(Boxed{std::make_shared<U>(std::forward<T>(value)), &type, true});
    }
}

template <class P>
void Value::assignObject(P* object) {
    // The class description links the reference type to its class, so that a base-class
    // parameter can recognise this object later.
    ClassOf<P>();
    ObjectRef ref;
    ref.ref = Ref<Object>(static_cast<Object*>(object));
    ref.typed = object;
    ref.type = &TypeOf<P*>();
    data_.template emplace<ObjectRef>(std::move(ref));
}

template <class T>
Value Value::Borrow(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (detail::IsBuiltinValue<U> || !std::is_void_v<detail::ObjectTargetT<U>> ||
                  (std::is_class_v<U> && detail::IsObjectClass<U>())) {
        return Value(value);
    } else {
        Value v;
        const TypeInfo& type = TypeOf<U>();
        detail::NoteEquality<U>(type);
        // Aliasing constructor: no ownership, only the address.
        v.data_.template emplace<Boxed>(
            Boxed{std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<U*>(&value)), &type, false});
        return v;
    }
}

template <class P>
P* Value::objectAs() const {
    const ObjectRef* ref = std::get_if<ObjectRef>(&data_);
    if (!ref) badAccess(TypeOf<P*>());
    Object* object = ref->ref.get();
    if (!object) return nullptr;
    if (ref->type == &TypeOf<P*>()) return static_cast<P*>(ref->typed);
    if (void* cast = CastTo(TypeOf<P*>(), object)) return static_cast<P*>(cast);
    badAccess(TypeOf<P*>());
}

template <class T>
bool Value::is() const noexcept {
    using U = std::remove_cvref_t<T>;
    using Target = detail::ObjectTargetT<U>;
    if constexpr (!std::is_void_v<Target>) {
        const ObjectRef* ref = std::get_if<ObjectRef>(&data_);
        if (!ref) return false;
        Object* object = ref->ref.get();
        return !object || ref->type == &TypeOf<Target*>() || CastTo(TypeOf<Target*>(), object) != nullptr;
    } else if constexpr (detail::IsBuiltinValue<U>) {
        return std::holds_alternative<U>(data_);
    } else {
        const Boxed* boxed = std::get_if<Boxed>(&data_);
        return boxed && boxed->type == &TypeOf<U>();
    }
}

template <class T>
decltype(auto) Value::get() const {
    using U = std::remove_cvref_t<T>;
    using Target = detail::ObjectTargetT<U>;
    if constexpr (!std::is_void_v<Target> && std::is_pointer_v<U>) {
        return static_cast<U>(objectAs<Target>());
    } else if constexpr (!std::is_void_v<Target>) {
        return U(objectAs<Target>());  // Ref<T>
    } else if constexpr (detail::IsBuiltinValue<U>) {
        const U* held = std::get_if<U>(&data_);
        if (!held) badAccess(TypeOf<U>());
        return static_cast<const U&>(*held);
    } else {
        const Boxed* boxed = std::get_if<Boxed>(&data_);
        if (!boxed || boxed->type != &TypeOf<U>()) badAccess(TypeOf<U>());
        return static_cast<const U&>(*static_cast<const U*>(boxed->data.get()));
    }
}

template <class T>
T Value::take() {
    using U = std::remove_cvref_t<T>;
    if constexpr (detail::IsBuiltinValue<U> || !std::is_void_v<detail::ObjectTargetT<U>>) {
        return get<U>();
    } else {
        Boxed* boxed = std::get_if<Boxed>(&data_);
        if (!boxed || boxed->type != &TypeOf<U>()) badAccess(TypeOf<U>());
        if (!boxed->owned || boxed->data.use_count() != 1)
            throw BadValueAccess("A shared or borrowed " + TypeOf<U>().name() + " value cannot be moved out.");
        U out = std::move(*static_cast<U*>(boxed->data.get()));
        data_.template emplace<std::monostate>();
        return out;
    }
}

}  // namespace engine::reflection

// ClassOf<T>, which object references use, lives with the class descriptions.
#include "engine/reflection/ClassBuilder.h"
