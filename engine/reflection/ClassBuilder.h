#pragma once
// How a class publishes its description: one static bind function beside the class,
//
//     class Door : public MonoBehaviour {
//     public:
//         static void Describe(reflection::ClassBuilder<Door, MonoBehaviour>& c);
//         float speed = 1.0f;
//         void Open(int stage);
//     };
//     void Door::Describe(reflection::ClassBuilder<Door, MonoBehaviour>& c) {
//         c.field("speed", &Door::speed);
//         c.method("Open", &Door::Open).parameterNames({"stage"});
//     }
//
// The builder's second argument names the base class. Members are listed in declaration
// order. The function must be public. A class that declares none is still known (by its C++
// name, with the nearest described class as its base) but publishes no members. Classes whose
// header cannot take the function are described through ExternalDescription<T> instead.
// ClassOf<T>() builds a description once, the first time it is asked for.

#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/Value.h"

namespace engine {
class Behaviour;
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::reflection {

// Descriptions of classes whose headers do not declare a bind function.
template <class T>
struct ExternalDescription {};
template <>
struct ExternalDescription<Object> {
    static void Describe(ClassBuilder<Object, void>& c);
};
template <>
struct ExternalDescription<Behaviour> {
    static void Describe(ClassBuilder<Behaviour, Component>& c);
};
template <>
struct ExternalDescription<Transform> {
    static void Describe(ClassBuilder<Transform, Component>& c);
};

// Options of the member just added.
class MemberOptions {
public:
    explicit MemberOptions(FieldInfo* field) noexcept : field_(field) {}
    explicit MemberOptions(MethodInfo* method) noexcept : method_(method) {}
    // Published as not public (the default is public).
    MemberOptions& nonPublic() noexcept;
    MemberOptions& parameterNames(std::initializer_list<std::string_view> names);

private:
    FieldInfo* field_ = nullptr;
    MethodInfo* method_ = nullptr;
};

namespace detail {

template <class F>
struct FunctionTraits;
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> {
    using Result = R;
    using Class = C;
    using Args = std::tuple<A...>;
    static constexpr bool member = true;
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class... A>
struct FunctionTraits<R (*)(A...)> {
    using Result = R;
    using Class = void;
    using Args = std::tuple<A...>;
    static constexpr bool member = false;
};
template <class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};

// The signature a typed caller uses: each parameter as a const reference, the result by value.
template <class R, class... A>
inline constexpr char kSignatureTag = 0;
template <class R, class... A>
const void* SignatureTagOf() {
    return &kSignatureTag<std::remove_cvref_t<R>, std::remove_cvref_t<A>...>;
}

template <class A>
constexpr bool IsPassable =
    !std::is_rvalue_reference_v<A> && (!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>);

// Values of a field's type: a copy where the type can be copied, else a borrowed view.
template <class M>
Value FieldValue(const M& value) {
    if constexpr (std::is_copy_constructible_v<M>)
        return Value(value);
    else
        return Value::Borrow(value);
}

// Rewriting the references held in a field of type M (Ref<T>, T*, and vectors of them).
template <class M>
struct ReferenceRemap {
    static constexpr bool holds = false;
};
template <class T>
struct ReferenceRemap<Ref<T>> {
    static constexpr bool holds = true;
    static void apply(Ref<T>& ref, const ObjectRemap& remap) {
        if (Object* original = const_cast<std::remove_cv_t<T>*>(ref.get()))
            if (Object* copy = remap(original); copy != original) ref = dynamic_cast<T*>(copy);
    }
};
template <class T>
requires std::is_base_of_v<Object, std::remove_cv_t<T>>
struct ReferenceRemap<T*> {
    static constexpr bool holds = true;
    static void apply(T*& pointer, const ObjectRemap& remap) {
        if (!pointer) return;
        if (Object* copy = remap(const_cast<std::remove_cv_t<T>*>(pointer)); copy != pointer)
            pointer = dynamic_cast<T*>(copy);
    }
};
template <class E, class A>
struct ReferenceRemap<std::vector<E, A>> {
    static constexpr bool holds = ReferenceRemap<E>::holds;
    static void apply(std::vector<E, A>& list, const ObjectRemap& remap) {
        for (E& element : list) ReferenceRemap<E>::apply(element, remap);
    }
};

// Wrapped in type_identity, so that an abstract class can be named as what a function returns.
template <class T, class B>
std::type_identity<T> DescribedSelf(void (*)(ClassBuilder<T, B>&));
template <class T, class B>
std::type_identity<B> DescribedBase(void (*)(ClassBuilder<T, B>&));

template <class T>
concept InClassDescription = requires {
    DescribedSelf(&T::Describe);
}
&&std::is_same_v<typename decltype(DescribedSelf(&T::Describe))::type, T>;
template <class T>
concept ExternalDescribed = requires {
    DescribedSelf(&ExternalDescription<T>::Describe);
};

// The nearest known class above an undescribed one: the owner of the bind function it
// inherits, or a deeper one of the engine's classes that describe themselves elsewhere or are
// named before they are defined (so that Collider sits between BoxCollider and Component even
// while Collider publishes nothing).
template <class T>
struct InheritedOwner {
    using type = Object;
};
template <class T>
requires requires { DescribedSelf(&T::Describe); }
struct InheritedOwner<T> {
    using type = typename decltype(DescribedSelf(&T::Describe))::type;
};

template <class T, class Current, class... Candidates>
struct Deepest {
    using type = Current;
};
template <class T, class Current, class First, class... Rest>
struct Deepest<T, Current, First, Rest...> {
    // First qualifies when T derives from it and it lies below the current answer; tested
    // lazily, as First is complete only when T derives from it.
    static constexpr bool deeper = std::conjunction_v<std::negation<std::is_same<First, T>>, std::is_base_of<First, T>,
                                                      std::is_base_of<Current, First>>;
    using type = typename Deepest<T, std::conditional_t<deeper, First, Current>, Rest...>::type;
};

template <class T>
using NearestDescribed =
    typename Deepest<T, typename InheritedOwner<T>::type, Behaviour, Collider, Collider2D, RenderTexture>::type;

ClassInfo& BeginClass(const std::type_info& type, std::string_view fullName, const ClassInfo* base,
                      const TypeInfo* referenceType, bool described);
const ClassInfo& PublishClass(ClassInfo& info);

template <class T, class Base>
const ClassInfo& BuildClass(void (*describe)(ClassBuilder<T, Base>&));

}  // namespace detail

template <class T, class Base>
class ClassBuilder {
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "the described base must be a base class");

public:
    using Self = T;

    // Data members, in declaration order. The member may be declared by a base of T.
    template <class M, class C>
    MemberOptions field(std::string_view name, M C::*member);
    // A class-wide variable.
    template <class V>
    MemberOptions staticField(std::string_view name, V* variable);
    // A getter with an optional setter, both member functions.
    template <class G>
    MemberOptions property(std::string_view name, G getter);
    template <class G, class S>
    MemberOptions property(std::string_view name, G getter, S setter);
    // A member function (of T or a base of T), or a static function.
    template <class F>
    MemberOptions method(std::string_view name, F function);
    // The component class R must be on the object too: adding T adds an R first when there is none.
    template <class R>
    void requireComponent() {
        info_.required_.push_back(&ClassOf<R>());
    }

private:
    template <class U, class B>
    friend const ClassInfo& detail::BuildClass(void (*)(ClassBuilder<U, B>&));

    explicit ClassBuilder(ClassInfo& info);

    template <class F, class R, class... A, std::size_t... I>
    static Value Call(F function, void* self, std::span<const Value> args, std::index_sequence<I...>);
    template <class F, class R, class... A>
    static std::remove_cvref_t<R> TypedCall(void* self, const detail::FunctionKey& key,
                                            const std::remove_cvref_t<A>&... args);
    template <class F, class R, class... A>
    void addMethod(std::string_view name, F function, std::tuple<A...>*);

    ClassInfo& info_;
};

// ---------------------------------------------------------------------------------------------

template <class T, class Base>
ClassBuilder<T, Base>::ClassBuilder(ClassInfo& info) : info_(info) {
    info_.cast_ = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info_.factory_ = []() -> Object* { return new T(); };
    // GameObjects are copied as whole trees by Instantiate, never one by one.
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T> && !std::is_same_v<T, GameObject>)
        info_.copy_ = [](const Object& original) -> Object* { return new T(static_cast<const T&>(original)); };
}

template <class T, class Base>
template <class M, class C>
MemberOptions ClassBuilder<T, Base>::field(std::string_view name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to the described class or a base of it");
    using Member = M C::*;
    FieldInfo f;
    f.name_ = std::string(name);
    f.type_ = &TypeOf<M>();
    f.declaringClass_ = &info_;
    f.kind_ = FieldInfo::Kind::Field;
    f.storageTag_ = &detail::kStorageTag<std::remove_cv_t<M>>;
    static_assert(sizeof(Member) <= sizeof f.storage_);
    std::memcpy(f.storage_, &member, sizeof member);
    f.get_ = [](const FieldInfo& fi, const void* self) -> Value {
        Member m;
        std::memcpy(&m, fi.storage_, sizeof m);
        return detail::FieldValue(static_cast<const T*>(self)->*m);
    };
    if constexpr (!std::is_const_v<M> && std::is_copy_assignable_v<M>) {
        f.set_ = [](const FieldInfo& fi, void* self, const Value& value) {
            Member m;
            std::memcpy(&m, fi.storage_, sizeof m);
            static_cast<T*>(self)->*m = value.get<M>();
        };
    }
    f.address_ = [](const FieldInfo& fi, void* self) -> void* {
        Member m;
        std::memcpy(&m, fi.storage_, sizeof m);
        return const_cast<std::remove_cv_t<M>*>(&(static_cast<T*>(self)->*m));
    };
    if constexpr (detail::ReferenceRemap<std::remove_cv_t<M>>::holds && !std::is_const_v<M>) {
        f.remap_ = [](const FieldInfo& fi, void* self, const ObjectRemap& remap) {
            Member m;
            std::memcpy(&m, fi.storage_, sizeof m);
            detail::ReferenceRemap<M>::apply(static_cast<T*>(self)->*m, remap);
        };
    }
    info_.fields_.push_back(std::move(f));
    return MemberOptions(&info_.fields_.back());
}

template <class T, class Base>
template <class V>
MemberOptions ClassBuilder<T, Base>::staticField(std::string_view name, V* variable) {
    FieldInfo f;
    f.name_ = std::string(name);
    f.type_ = &TypeOf<V>();
    f.declaringClass_ = &info_;
    f.kind_ = FieldInfo::Kind::Static;
    f.storageTag_ = &detail::kStorageTag<std::remove_cv_t<V>>;
    std::memcpy(f.storage_, &variable, sizeof variable);
    f.get_ = [](const FieldInfo& fi, const void*) -> Value {
        V* v;
        std::memcpy(&v, fi.storage_, sizeof v);
        return detail::FieldValue(*v);
    };
    if constexpr (!std::is_const_v<V> && std::is_copy_assignable_v<V>) {
        f.set_ = [](const FieldInfo& fi, void*, const Value& value) {
            V* v;
            std::memcpy(&v, fi.storage_, sizeof v);
            *v = value.get<V>();
        };
    }
    f.address_ = [](const FieldInfo& fi, void*) -> void* {
        V* v;
        std::memcpy(&v, fi.storage_, sizeof v);
        return const_cast<std::remove_cv_t<V>*>(v);
    };
    info_.fields_.push_back(std::move(f));
    return MemberOptions(&info_.fields_.back());
}

template <class T, class Base>
template <class G>
MemberOptions ClassBuilder<T, Base>::property(std::string_view name, G getter) {
    return property(name, getter, nullptr);
}

template <class T, class Base>
template <class G, class S>
MemberOptions ClassBuilder<T, Base>::property(std::string_view name, G getter, S setter) {
    using GetterTraits = detail::FunctionTraits<G>;
    using Result = typename GetterTraits::Result;
    static_assert(GetterTraits::member && std::tuple_size_v<typename GetterTraits::Args> == 0,
                  "a property getter is a member function without parameters");
    FieldInfo f;
    f.name_ = std::string(name);
    f.type_ = &TypeOf<Result>();
    f.declaringClass_ = &info_;
    f.kind_ = FieldInfo::Kind::Property;
    static_assert(sizeof(G) + sizeof(S) <= sizeof f.storage_);
    std::memcpy(f.storage_, &getter, sizeof getter);
    f.get_ = [](const FieldInfo& fi, const void* self) -> Value {
        G g;
        std::memcpy(&g, fi.storage_, sizeof g);
        return detail::FieldValue((static_cast<T*>(const_cast<void*>(self))->*g)());
    };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
        using SetterTraits = detail::FunctionTraits<S>;
        static_assert(SetterTraits::member && std::tuple_size_v<typename SetterTraits::Args> == 1,
                      "a property setter is a member function with one parameter");
        using Parameter = std::tuple_element_t<0, typename SetterTraits::Args>;
        static_assert(std::is_same_v<std::remove_cvref_t<Parameter>, std::remove_cvref_t<Result>>,
                      "a property's setter takes what its getter returns");
        std::memcpy(f.storage_ + sizeof(G), &setter, sizeof setter);
        f.set_ = [](const FieldInfo& fi, void* self, const Value& value) {
            S s;
            std::memcpy(&s, fi.storage_ + sizeof(G), sizeof s);
            (static_cast<T*>(self)->*s)(value.get<Parameter>());
        };
    }
    info_.properties_.push_back(std::move(f));
    return MemberOptions(&info_.properties_.back());
}

template <class T, class Base>
template <class F>
MemberOptions ClassBuilder<T, Base>::method(std::string_view name, F function) {
    using Traits = detail::FunctionTraits<F>;
    if constexpr (Traits::member)
        static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method belongs to the class or a base");
    addMethod<F, typename Traits::Result>(name, function, static_cast<typename Traits::Args*>(nullptr));
    return MemberOptions(&info_.methods_.back());
}

template <class T, class Base>
template <class F, class R, class... A>
void ClassBuilder<T, Base>::addMethod(std::string_view name, F function, std::tuple<A...>*) {
    static_assert((detail::IsPassable<A> && ...),
                  "described methods take their parameters by value or by const reference");
    MethodInfo m;
    m.name_ = std::string(name);
    m.declaringClass_ = &info_;
    m.result_ = &TypeOf<R>();
    m.parameters_ = {&TypeOf<A>()...};
    m.parameterNames_.assign(sizeof...(A), std::string());
    m.static_ = !detail::FunctionTraits<F>::member;
    m.key_ = detail::FunctionKey::Of(function);
    m.invoke_ = [](const MethodInfo& mi, void* self, std::span<const Value> args) -> Value {
        return Call<F, R, A...>(mi.key().template as<F>(), self, args, std::index_sequence_for<A...>{});
    };
    if constexpr (detail::FunctionTraits<F>::member) {
        if constexpr (std::is_invocable_v<F, T*, const std::remove_cvref_t<A>&...>) {
            m.typedCall_ = reinterpret_cast<MethodInfo::ErasedFunction>(&TypedCall<F, R, A...>);
            m.typedSignature_ = detail::SignatureTagOf<R, A...>();
        }
    } else if constexpr (std::is_invocable_v<F, const std::remove_cvref_t<A>&...>) {
        m.typedCall_ = reinterpret_cast<MethodInfo::ErasedFunction>(&TypedCall<F, R, A...>);
        m.typedSignature_ = detail::SignatureTagOf<R, A...>();
    }
    info_.methods_.push_back(std::move(m));
}

template <class T, class Base>
template <class F, class R, class... A, std::size_t... I>
Value ClassBuilder<T, Base>::Call(F function, void* self, std::span<const Value> args, std::index_sequence<I...>) {
    auto run = [&]() -> decltype(auto) {
        if constexpr (detail::FunctionTraits<F>::member)
            return (static_cast<T*>(self)->*function)(args[I].template get<A>()...);
        else
            return function(args[I].template get<A>()...);
    };
    if constexpr (std::is_void_v<R>) {
        run();
        return Value();
    } else {
        return Value(run());
    }
}

template <class T, class Base>
template <class F, class R, class... A>
std::remove_cvref_t<R> ClassBuilder<T, Base>::TypedCall(void* self, const detail::FunctionKey& key,
                                                        const std::remove_cvref_t<A>&... args) {
    F function = key.as<F>();
    if constexpr (detail::FunctionTraits<F>::member)
        return (static_cast<T*>(self)->*function)(args...);
    else
        return function(args...);
}

namespace detail {

template <class T, class Base>
const ClassInfo& BuildClass(void (*describe)(ClassBuilder<T, Base>&)) {
    const ClassInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) base = &ClassOf<Base>();
    ClassInfo& info = BeginClass(typeid(T), RawTypeName<T>(), base, &TypeOf<T*>(), describe != nullptr);
    ClassBuilder<T, Base> builder(info);
    if (describe) describe(builder);
    return PublishClass(info);
}

template <class T>
const ClassInfo& DescribeClass() {
    if constexpr (InClassDescription<T>) {
        using Base = typename decltype(DescribedBase(&T::Describe))::type;
        return BuildClass<T, Base>(&T::Describe);
    } else if constexpr (ExternalDescribed<T>) {
        using Base = typename decltype(DescribedBase(&ExternalDescription<T>::Describe))::type;
        return BuildClass<T, Base>(&ExternalDescription<T>::Describe);
    } else {
        return BuildClass<T, NearestDescribed<T>>(nullptr);
    }
}

}  // namespace detail

template <class T>
const ClassInfo& ClassOf() {
    static_assert(std::is_base_of_v<Object, std::remove_cv_t<T>>, "only engine objects are described");
    if constexpr (std::is_const_v<T> || std::is_volatile_v<T>) {
        return ClassOf<std::remove_cv_t<T>>();
    } else {
        static const ClassInfo& info = detail::DescribeClass<T>();
        return info;
    }
}

}  // namespace engine::reflection
