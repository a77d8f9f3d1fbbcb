#pragma once
// A delegate: an ordered chain of entries, each a function plus its target object (none for a
// static function). Calling it runs the entries in order on the chain as it was when the call
// began, and yields the last entry's result (the result type's default when none ran). Targets
// are held through checked references: an entry whose target was destroyed is skipped.
//
// A delegate is a value; adding and removing make a new chain, so copies never change under
// one another, as with the platform's immutable delegates.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/FunctionKey.h"
#include "engine/reflection/Value.h"

namespace engine {

// Names of anonymous functions begin with this text: "<Enclosing>lambda", or "<lambda>".
inline constexpr std::string_view kAnonymousFunctionPrefix = "<";

namespace detail {
inline constexpr char kLambdaKind = 0;
inline std::uint64_t NextLambdaId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
    static_assert(!std::is_reference_v<R>, "delegates return values");

public:
    class Entry {
    public:
        // The target, or null for a static function or a target that was destroyed.
        Object* target() const noexcept { return hasTarget_ ? target_.get() : nullptr; }
        bool isStatic() const noexcept { return !hasTarget_; }
        bool targetDestroyed() const noexcept { return hasTarget_ && !target_.get(); }
        int targetInstanceId() const noexcept { return targetId_; }
        const std::string& functionName() const noexcept { return name_; }
        // The class that declares the function; empty for a static function given without one.
        const std::string& className() const noexcept { return className_; }
        // The described method the entry was made from, or null.
        const reflection::MethodInfo* method() const noexcept { return method_; }
        bool isAnonymous() const noexcept { return name_.starts_with(kAnonymousFunctionPrefix); }
        // Calls this entry alone (callers that stop at the first answer walk the entries).
        R invoke(Args... args) const { return call_(*this, args...); }

        // The same function on the same target.
        friend bool operator==(const Entry& a, const Entry& b) noexcept {
            return a.key_ == b.key_ && a.hasTarget_ == b.hasTarget_ && a.targetId_ == b.targetId_;
        }

    private:
        friend class Delegate;
        using Caller = R (*)(const Entry&, Args&...);

        Caller call_ = nullptr;
        void* self_ = nullptr;  // the target as the function's class
        Ref<Object> target_;
        int targetId_ = 0;
        bool hasTarget_ = false;
        reflection::detail::FunctionKey key_;
        std::shared_ptr<void> closure_;
        const reflection::MethodInfo* method_ = nullptr;
        std::string name_;
        std::string className_;
    };

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}

    // A member function on a target. Without a name, the one the class's description gives
    // that function is used.
    template <class C, class F>
    static Delegate Method(C* target, F function, std::string_view name = {});
    // A static (free) function.
    template <class F>
    static Delegate Function(F* function, std::string_view name, std::string_view className = {});
    // An anonymous function, optionally tied to a target: skipped once the target is destroyed.
    template <class F>
    static Delegate Lambda(F&& function, std::string_view enclosingName = {});
    template <class F>
    static Delegate Lambda(Object* target, F&& function, std::string_view enclosingName = {});
    // A described method whose parameter and result types are exactly this delegate's.
    static bool Fits(const reflection::MethodInfo& method);
    // Throws reflection::ArgumentError when the method does not fit or the target is not of its class.
    static Delegate FromMethod(Object* target, const reflection::MethodInfo& method);

    R operator()(Args... args) const { return invoke(args...); }
    R invoke(Args... args) const;

    std::span<const Entry> entries() const noexcept {
        return entries_ ? std::span<const Entry>(*entries_) : std::span<const Entry>();
    }
    int count() const noexcept { return entries_ ? static_cast<int>(entries_->size()) : 0; }
    bool empty() const noexcept { return count() == 0; }
    explicit operator bool() const noexcept { return !empty(); }

    // Appends the other chain's entries.
    Delegate& operator+=(const Delegate& other);
    // Removes the last occurrence of the other chain (as a run of equal entries); a chain that
    // does not occur leaves this one as it was.
    Delegate& operator-=(const Delegate& other);
    friend Delegate operator+(Delegate a, const Delegate& b) { return a += b; }
    friend Delegate operator-(Delegate a, const Delegate& b) { return a -= b; }
    // Removes the last entry equal to this one; false when there is none.
    bool remove(const Entry& entry);
    // Removes every entry on that target; answers how many went.
    int removeTarget(const Object* target);

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        auto x = a.entries();
        auto y = b.entries();
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return a.empty(); }

private:
    using List = std::vector<Entry>;
    static Delegate Single(Entry entry);
    void replace(List list);
    static void SetTarget(Entry& entry, Object* target);

    std::shared_ptr<const List> entries_;
};

// ---------------------------------------------------------------------------------------------

template <class R, class... Args>
void Delegate<R(Args...)>::SetTarget(Entry& entry, Object* target) {
    entry.hasTarget_ = true;
    entry.target_ = Ref<Object>(target);
    entry.targetId_ = target->GetInstanceID();
}

template <class R, class... Args>
Delegate<R(Args...)> Delegate<R(Args...)>::Single(Entry entry) {
    Delegate d;
    d.entries_ = std::make_shared<const List>(List{std::move(entry)});
    return d;
}

template <class R, class... Args>
template <class C, class F>
Delegate<R(Args...)> Delegate<R(Args...)>::Method(C* target, F function, std::string_view name) {
    using Traits = reflection::detail::FunctionTraits<F>;
    using Owner = typename Traits::Class;
    static_assert(Traits::member, "Method takes a member function; use Function for a static one");
    static_assert(std::is_base_of_v<Object, C>, "delegate targets are engine objects");
    static_assert(std::is_base_of_v<Owner, C>, "the function belongs to the target's class");
    if (!target) throw reflection::ArgumentError("A delegate to a member function needs a target.");
    Entry e;
    SetTarget(e, target);
    e.self_ = static_cast<Owner*>(target);
    e.key_ = reflection::detail::FunctionKey::Of(function);
    e.call_ = [](const Entry& entry, Args&... args) -> R {
        F fn = entry.key_.template as<F>();
        return (static_cast<Owner*>(entry.self_)->*fn)(args...);
    };
    const reflection::ClassInfo& info = reflection::ClassOf<C>();
    for (const reflection::MethodInfo* m : info.methods())
        if (m->key() == e.key_) {
            e.method_ = m;
            break;
        }
    e.name_ = !name.empty() ? std::string(name) : e.method_ ? e.method_->name() : std::string("?");
    if (e.method_)
        e.className_ = e.method_->declaringClass().name();
    else if constexpr (std::is_base_of_v<Object, Owner>)
        e.className_ = reflection::ClassOf<Owner>().name();
    else
        e.className_ = reflection::detail::ShortTypeName(reflection::detail::RawTypeName<Owner>());
    return Single(std::move(e));
}

template <class R, class... Args>
template <class F>
Delegate<R(Args...)> Delegate<R(Args...)>::Function(F* function, std::string_view name, std::string_view className) {
    static_assert(std::is_function_v<F>, "Function takes a free or static function");
    if (!function) throw reflection::ArgumentError("A delegate needs a function.");
    Entry e;
    e.key_ = reflection::detail::FunctionKey::Of(function);
    e.call_ = [](const Entry& entry, Args&... args) -> R { return entry.key_.template as<F*>()(args...); };
    e.name_ = std::string(name);
    e.className_ = std::string(className);
    return Single(std::move(e));
}

template <class R, class... Args>
template <class F>
Delegate<R(Args...)> Delegate<R(Args...)>::Lambda(F&& function, std::string_view enclosingName) {
    using Closure = std::decay_t<F>;
    Entry e;
    e.closure_ = std::make_shared<Closure>(std::forward<F>(function));
    e.key_.kind = &detail::kLambdaKind;
    const std::uint64_t id = detail::NextLambdaId();
    std::memcpy(e.key_.bytes.data(), &id, sizeof id);
    e.call_ = [](const Entry& entry, Args&... args) -> R {
        return (*static_cast<Closure*>(entry.closure_.get()))(args...);
    };
    e.name_ = std::string(kAnonymousFunctionPrefix) + std::string(enclosingName.empty() ? "lambda" : enclosingName) +
              (enclosingName.empty() ? ">" : ">lambda");
    return Single(std::move(e));
}

template <class R, class... Args>
template <class F>
Delegate<R(Args...)> Delegate<R(Args...)>::Lambda(Object* target, F&& function, std::string_view enclosingName) {
    Delegate d = Lambda(std::forward<F>(function), enclosingName);
    if (!target) return d;
    List list(d.entries().begin(), d.entries().end());
    SetTarget(list.front(), target);
    list.front().className_ = reflection::ClassOf(*target).name();
    d.replace(std::move(list));
    return d;
}

template <class R, class... Args>
bool Delegate<R(Args...)>::Fits(const reflection::MethodInfo& method) {
    if (&method.resultType() != &reflection::TypeOf<R>()) return false;
    const std::array<const reflection::TypeInfo*, sizeof...(Args)> wanted{&reflection::TypeOf<Args>()...};
    const auto& have = method.parameterTypes();
    return std::equal(have.begin(), have.end(), wanted.begin(), wanted.end());
}

template <class R, class... Args>
Delegate<R(Args...)> Delegate<R(Args...)>::FromMethod(Object* target, const reflection::MethodInfo& method) {
    const std::string qualified = method.declaringClass().name() + "." + method.name();
    if (!Fits(method)) throw reflection::ArgumentError(qualified + " does not have the delegate's signature.");
    Entry e;
    if (!method.isStatic()) {
        e.self_ = method.castTarget(target);
        if (!e.self_) throw reflection::ArgumentError(qualified + " needs a target of its class.");
        SetTarget(e, target);
    }
    e.key_ = method.key();
    e.method_ = &method;
    e.name_ = method.name();
    e.className_ = method.declaringClass().name();
    if (method.typedSignature() == reflection::detail::SignatureTagOf<R, Args...>()) {
        e.call_ = [](const Entry& entry, Args&... args) -> R {
            using Typed = R (*)(void*, const reflection::detail::FunctionKey&, const std::remove_cvref_t<Args>&...);
            return reinterpret_cast<Typed>(entry.method_->typedCall())(entry.self_, entry.key_, args...);
        };
    } else {
        // Same described types, another C++ spelling (a Ref<T> parameter for a T*): by values.
        e.call_ = [](const Entry& entry, Args&... args) -> R {
            std::array<reflection::Value, sizeof...(Args)> values{reflection::Value::Borrow(args)...};
            reflection::Value result = entry.method_->invoke(entry.target(), values);
            if constexpr (!std::is_void_v<R>) return result.template take<R>();
        };
    }
    return Single(std::move(e));
}

template <class R, class... Args>
R Delegate<R(Args...)>::invoke(Args... args) const {
    const std::shared_ptr<const List> snapshot = entries_;
    if constexpr (std::is_void_v<R>) {
        if (!snapshot) return;
        for (const Entry& e : *snapshot)
            if (!e.targetDestroyed()) e.call_(e, args...);
    } else {
        R result{};
        if (!snapshot) return result;
        for (const Entry& e : *snapshot)
            if (!e.targetDestroyed()) result = e.call_(e, args...);
        return result;
    }
}

template <class R, class... Args>
void Delegate<R(Args...)>::replace(List list) {
    if (list.empty())
        entries_.reset();
    else
        entries_ = std::make_shared<const List>(std::move(list));
}

template <class R, class... Args>
Delegate<R(Args...)>& Delegate<R(Args...)>::operator+=(const Delegate& other) {
    if (other.empty()) return *this;
    List list(entries().begin(), entries().end());
    list.insert(list.end(), other.entries().begin(), other.entries().end());
    replace(std::move(list));
    return *this;
}

template <class R, class... Args>
Delegate<R(Args...)>& Delegate<R(Args...)>::operator-=(const Delegate& other) {
    const auto mine = entries();
    const auto theirs = other.entries();
    if (theirs.empty() || theirs.size() > mine.size()) return *this;
    for (std::size_t start = mine.size() - theirs.size() + 1; start-- > 0;) {
        if (!std::equal(theirs.begin(), theirs.end(), mine.begin() + static_cast<std::ptrdiff_t>(start))) continue;
        List list(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(start));
        list.insert(list.end(), mine.begin() + static_cast<std::ptrdiff_t>(start + theirs.size()), mine.end());
        replace(std::move(list));
        break;
    }
    return *this;
}

template <class R, class... Args>
bool Delegate<R(Args...)>::remove(const Entry& entry) {
    const auto mine = entries();
    for (std::size_t i = mine.size(); i-- > 0;) {
        if (!(mine[i] == entry)) continue;
        List list(mine.begin(), mine.end());
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        replace(std::move(list));
        return true;
    }
    return false;
}

template <class R, class... Args>
int Delegate<R(Args...)>::removeTarget(const Object* target) {
    if (!target) return 0;
    const int id = target->GetInstanceID();
    List list;
    for (const Entry& e : entries())
        if (!e.hasTarget_ || e.targetId_ != id) list.push_back(e);
    const int removed = count() - static_cast<int>(list.size());
    if (removed) replace(std::move(list));
    return removed;
}

}  // namespace engine
