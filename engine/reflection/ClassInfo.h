#pragma once
// The run-time description of a class: its name, base, factory, fields, properties and
// methods, built once from the class's own bind function (see ClassBuilder.h) and kept for the
// whole run. Lists keep declaration order; lists over a class and its bases start with the
// most-derived class.

#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflection/FunctionKey.h"
#include "engine/reflection/TypeInfo.h"

namespace engine::reflection {

class ClassInfo;
class Value;
class MemberOptions;
template <class T, class Base>
class ClassBuilder;
namespace detail {
struct ClassRegistry;
}  // namespace detail

// A call or a write refused because of the target or the types of the values given.
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Rewrites engine-object references: given the object referred to, answers the replacement.
struct ObjectRemap {
    Object* (*map)(void* context, Object* original) = nullptr;
    void* context = nullptr;
    Object* operator()(Object* original) const { return map(context, original); }
};

// A data field, a static field or a property (a getter with an optional setter).
class FieldInfo {
public:
    enum class Kind : unsigned char { Field, Static, Property };

    const std::string& name() const noexcept { return name_; }
    const TypeInfo& type() const noexcept { return *type_; }
    const ClassInfo& declaringClass() const noexcept { return *declaringClass_; }
    Kind kind() const noexcept { return kind_; }
    bool isStatic() const noexcept { return kind_ == Kind::Static; }
    bool isProperty() const noexcept { return kind_ == Kind::Property; }
    bool isPublic() const noexcept { return public_; }
    bool isReadOnly() const noexcept { return set_ == nullptr; }

    // The target is ignored for a static field. Throws ArgumentError for a missing target or
    // one of another class, a value of another type, or a read-only field.
    Value get(const Object* target) const;
    void set(Object* target, const Value& value) const;
    bool accepts(const Value& value) const;

    // The field's storage as exactly T, or null (another type, a property, a wrong target).
    template <class T>
    T* address(Object* target) const;

    // Whether the field holds engine-object references that a copy may need to rewrite.
    bool holdsObjectReferences() const noexcept { return remap_ != nullptr; }
    void remapObjects(Object* target, const ObjectRemap& remap) const;

private:
    template <class T, class Base>
    friend class ClassBuilder;
    friend class ClassInfo;
    friend class MemberOptions;

    using Getter = Value (*)(const FieldInfo&, const void* self);
    using Setter = void (*)(const FieldInfo&, void* self, const Value&);
    using Address = void* (*)(const FieldInfo&, void* self);
    using Remapper = void (*)(const FieldInfo&, void* self, const ObjectRemap&);

    const void* self(const Object* target) const;

    std::string name_;
    const TypeInfo* type_ = nullptr;
    const ClassInfo* declaringClass_ = nullptr;
    Kind kind_ = Kind::Field;
    bool public_ = true;
    Getter get_ = nullptr;
    Setter set_ = nullptr;
    Address address_ = nullptr;
    Remapper remap_ = nullptr;
    const void* storageTag_ = nullptr;               // identity of the C++ type stored, for address<T>()
    alignas(void*) unsigned char storage_[32] = {};  // member pointers or the static's address
};

// A member or static function with its exact parameter and result types.
class MethodInfo {
public:
    const std::string& name() const noexcept { return name_; }
    const ClassInfo& declaringClass() const noexcept { return *declaringClass_; }
    const TypeInfo& resultType() const noexcept { return *result_; }
    const std::vector<const TypeInfo*>& parameterTypes() const noexcept { return parameters_; }
    // Names given by the description; empty where it gave none.
    const std::vector<std::string>& parameterNames() const noexcept { return parameterNames_; }
    int parameterCount() const noexcept { return static_cast<int>(parameters_.size()); }
    bool isPublic() const noexcept { return public_; }
    bool isStatic() const noexcept { return static_; }
    // "void OnHit(float amount)".
    std::string signature() const;

    // Why these arguments do not fit the parameters, or an empty text when they do. Values
    // must be of the exact parameter types; an object parameter takes null or an object of
    // its class or of a class derived from it.
    std::string checkArguments(std::span<const Value> args) const;
    bool accepts(std::span<const Value> args) const { return checkArguments(args).empty(); }
    // Calls the method. The target is ignored for a static method. Throws ArgumentError when
    // the target or the arguments do not fit; what the method throws passes through.
    Value invoke(Object* target, std::span<const Value> args = {}) const;
    Value invoke(Object* target, std::initializer_list<Value> args) const;

    // For typed callers: the function's identity, the target as the declaring class (null
    // when it is not one), and a direct call taking each parameter as a const reference.
    using ErasedFunction = void (*)();
    const detail::FunctionKey& key() const noexcept { return key_; }
    void* castTarget(Object* target) const;
    ErasedFunction typedCall() const noexcept { return typedCall_; }
    const void* typedSignature() const noexcept { return typedSignature_; }

private:
    template <class T, class Base>
    friend class ClassBuilder;
    friend class ClassInfo;
    friend class MemberOptions;
    friend struct detail::ClassRegistry;

    using Invoker = Value (*)(const MethodInfo&, void* self, std::span<const Value> args);

    std::string name_;
    const ClassInfo* declaringClass_ = nullptr;
    const TypeInfo* result_ = nullptr;
    std::vector<const TypeInfo*> parameters_;
    std::vector<std::string> parameterNames_;
    bool public_ = true;
    bool static_ = false;
    Invoker invoke_ = nullptr;
    detail::FunctionKey key_;
    ErasedFunction typedCall_ = nullptr;
    const void* typedSignature_ = nullptr;
};

class ClassInfo {
public:
    using CopyFunction = Object* (*)(const Object&);

    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    // The class name without namespaces ("Transform"), and with them.
    const std::string& name() const noexcept { return name_; }
    const std::string& fullName() const noexcept { return fullName_; }
    const ClassInfo* base() const noexcept { return base_; }
    // The type of references to this class (parameters and fields of Collider*, Ref<Collider>);
    // null for a class only ever met at run time.
    const TypeInfo* referenceType() const noexcept { return referenceType_; }
    // False for a class that publishes no description of its own: it has a name and a base,
    // no members.
    bool isDescribed() const noexcept { return described_; }

    // This class or a class derived from it.
    bool isA(const ClassInfo& other) const noexcept;
    // A class derived from the other one, not the class itself.
    bool isDerivedFrom(const ClassInfo& other) const noexcept { return this != &other && isA(other); }
    bool isInstance(const Object* object) const;
    // The object as this class, or null when it is not one.
    void* castObject(Object* object) const;

    // The factory: a new default-constructed object. Throws std::logic_error without one
    // (an abstract class, or one without a public default constructor).
    bool canCreate() const noexcept { return factory_ != nullptr; }
    std::unique_ptr<Object> create() const;
    // A copy by the class's copy constructor, or null when it has none.
    CopyFunction copyFunction() const noexcept { return copy_; }

    const std::vector<FieldInfo>& declaredFields() const noexcept { return fields_; }
    const std::vector<FieldInfo>& declaredProperties() const noexcept { return properties_; }
    const std::vector<MethodInfo>& declaredMethods() const noexcept { return methods_; }
    // Over the class and its bases, most-derived class first, each in declaration order.
    const std::vector<const FieldInfo*>& fields() const noexcept { return allFields_; }
    const std::vector<const FieldInfo*>& properties() const noexcept { return allProperties_; }
    const std::vector<const MethodInfo*>& methods() const noexcept { return allMethods_; }
    // Components this class needs on its object (declared here, not the bases'); AddComponent adds
    // the missing ones before the component wakes.
    const std::vector<const ClassInfo*>& requiredComponents() const noexcept { return required_; }
    // The first of that name over the class and its bases, most-derived first; null if none.
    const FieldInfo* findField(std::string_view name) const noexcept;
    const FieldInfo* findProperty(std::string_view name) const noexcept;
    const MethodInfo* findMethod(std::string_view name) const noexcept;
    // Every method of that name, most-derived first; a base's method redeclared with the same
    // parameter types by a derived class is left out.
    std::span<const MethodInfo* const> findMethods(std::string_view name) const noexcept;

    // Internal to the registry.
    ClassInfo() = default;

private:
    template <class T, class Base>
    friend class ClassBuilder;
    friend struct detail::ClassRegistry;

    std::string name_;
    std::string fullName_;
    const ClassInfo* base_ = nullptr;
    const TypeInfo* referenceType_ = nullptr;
    const std::type_info* cppType_ = nullptr;
    bool described_ = false;
    int depth_ = 0;
    Object* (*factory_)() = nullptr;
    CopyFunction copy_ = nullptr;
    void* (*cast_)(Object*) = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<FieldInfo> properties_;
    std::vector<MethodInfo> methods_;
    std::vector<const FieldInfo*> allFields_;
    std::vector<const FieldInfo*> allProperties_;
    std::vector<const MethodInfo*> allMethods_;
    std::vector<const ClassInfo*> required_;
    std::map<std::string, std::vector<const MethodInfo*>, std::less<>> methodsByName_;
};

// The class of that name, short ("Transform") or with namespaces; null when no described or
// used class has it. Classes enter the registry when first used or through Register<T>().
const ClassInfo* FindClass(std::string_view name);
// The exact run-time class of an object. A class that never described itself gets a
// description of its own then, with the nearest described class as its base.
const ClassInfo& ClassOf(const Object& object);
std::vector<const ClassInfo*> AllClasses();

// The description of T, built on first use; see ClassBuilder.h.
template <class T>
const ClassInfo& ClassOf();
// Enters T (and its bases) into the registry, so that FindClass knows it by name.
template <class... Ts>
void Register() {
    (ClassOf<Ts>(), ...);
}

namespace detail {
template <class T>
inline constexpr char kStorageTag = 0;
}  // namespace detail

template <class T>
T* FieldInfo::address(Object* target) const {
    if (!address_ || storageTag_ != &detail::kStorageTag<T>) return nullptr;
    const void* s = kind_ == Kind::Static ? nullptr : self(target);
    if (kind_ != Kind::Static && !s) return nullptr;
    return static_cast<T*>(address_(*this, const_cast<void*>(s)));
}

}  // namespace engine::reflection

// ClassOf<T>() is defined with the builder.
#include "engine/reflection/Value.h"
