#pragma once
// The global event registry: callbacks by event name alone, process-wide. Any code registers
// under a name and any code sends by that name; every callback registered under it runs, in
// registration order. The classes differ in their number of arguments (none to three) and in
// whether a send returns a value (the last callback's); they share one table, in which a name
// belongs to the callback type of its first registration.
//
//     fp_GlobalEvent<Transform*>::Register("Respawn", fp_GlobalCallback<Transform*>::Method(this, &X::OnRespawn));
//     fp_GlobalEvent<Transform*>::Send("Respawn", transform());
//     bool touch = fp_GlobalEventReturn<bool>::Send("TouchControlsActive");
//
// Errors are raised: an empty name or a null callback (ArgumentNullException), a name of
// another callback type (InvalidCastException), unregistering under an unknown name
// (UnregisterError), a required receiver missing (MissingReceiverError). A send walks the list
// as it was when the send began, so receivers may register and unregister freely.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflection/Delegate.h"
#include "framework/utility/fp_Exceptions.h"

namespace fp {

enum class fp_GlobalSendMode : int { ReceiverOptional = 0, ReceiverRequired = 1 };

namespace detail {

template <class... Ts>
struct SplitLast;
template <class R>
struct SplitLast<R> {
    using Result = R;
    using Args = std::tuple<>;
};
template <class T, class... Rest>
struct SplitLast<T, Rest...> {
    using Result = typename SplitLast<Rest...>::Result;
    using Args =
        decltype(std::tuple_cat(std::declval<std::tuple<T>>(), std::declval<typename SplitLast<Rest...>::Args>()));
};

template <class R, class Tuple>
struct DelegateOf;
template <class R, class... A>
struct DelegateOf<R, std::tuple<A...>> {
    using type = engine::Delegate<R(A...)>;
};

// A checked or shared reference (Ref<T>, shared_ptr): null when it reads false.
template <class T>
concept ReferenceHandle = requires(const T& v) {
    v.get();
    static_cast<bool>(v);
};

// Arguments of object types (pointers and references to objects) that a send refuses when null.
template <class T>
bool IsNullArgument(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>)
        return value == nullptr;
    else if constexpr (ReferenceHandle<U>)
        return !static_cast<bool>(value);
    else
        return false;
}

template <class... A>
void CheckArguments(const A&... args) {
    [[maybe_unused]] int index = 0;
    (
        [&] {
            ++index;
            if (IsNullArgument(args)) throw ArgumentNullException("arg" + std::to_string(index));
        }(),
        ...);
}

}  // namespace detail

// The registry's callback types.
template <class... A>
using fp_GlobalCallback = engine::Delegate<void(A...)>;
// The last type argument is the result.
template <class... Ts>
using fp_GlobalCallbackReturn = typename detail::DelegateOf<typename detail::SplitLast<Ts...>::Result,
                                                            typename detail::SplitLast<Ts...>::Args>::type;

class fp_GlobalEventStore {
public:
    class UnregisterError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class MissingReceiverError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    static UnregisterError MakeUnregisterError(std::string_view name);
    static MissingReceiverError MakeMissingReceiverError(std::string_view name);

    // The callbacks of one name, all of one callback type. Copied on change: a send holds the
    // list it started with.
    struct ListBase {
        virtual ~ListBase() = default;
        const void* type = nullptr;
    };
    template <class Sig>
    struct List : ListBase {
        std::shared_ptr<const std::vector<engine::Delegate<Sig>>> callbacks =
            std::make_shared<const std::vector<engine::Delegate<Sig>>>();
    };
    template <class Sig>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }

    // The one table; an entry once made stays (an empty list after the last unregister).
    static std::map<std::string, std::unique_ptr<ListBase>, std::less<>>& Callbacks();
    // Empties the table (a new run).
    static void Reset();

    template <class R, class... A>
    static void Register(std::string_view name, const engine::Delegate<R(A...)>& callback);
    template <class R, class... A>
    static void Unregister(std::string_view name, const engine::Delegate<R(A...)>& callback);
    template <class R, class... A>
    static R Send(std::string_view name, fp_GlobalSendMode mode, const A&... args);

private:
    [[noreturn]] static void ThrowInvalidCast(std::string_view name);
};

template <class... A>
class fp_GlobalEvent {
public:
    using Callback = fp_GlobalCallback<A...>;
    static void Register(std::string_view name, const Callback& callback) {
        fp_GlobalEventStore::Register(name, callback);
    }
    static void Unregister(std::string_view name, const Callback& callback) {
        fp_GlobalEventStore::Unregister(name, callback);
    }
    static void Send(std::string_view name, const A&... args,
                     fp_GlobalSendMode mode = fp_GlobalSendMode::ReceiverOptional) {
        fp_GlobalEventStore::Send<void, A...>(name, mode, args...);
    }
};

namespace detail {
template <class R, class Tuple>
class GlobalEventReturn;
template <class R, class... A>
class GlobalEventReturn<R, std::tuple<A...>> {
public:
    using Callback = engine::Delegate<R(A...)>;
    static void Register(std::string_view name, const Callback& callback) {
        fp_GlobalEventStore::Register(name, callback);
    }
    static void Unregister(std::string_view name, const Callback& callback) {
        fp_GlobalEventStore::Unregister(name, callback);
    }
    // The last callback's result; R's default when nobody listens.
    static R Send(std::string_view name, const A&... args,
                  fp_GlobalSendMode mode = fp_GlobalSendMode::ReceiverOptional) {
        return fp_GlobalEventStore::Send<R, A...>(name, mode, args...);
    }
};
}  // namespace detail

// The last type argument is the result: fp_GlobalEventReturn<Object*, Vector3, Quaternion, Object*>.
template <class... Ts>
class fp_GlobalEventReturn : public detail::GlobalEventReturn<typename detail::SplitLast<Ts...>::Result,
                                                              typename detail::SplitLast<Ts...>::Args> {};

// ---------------------------------------------------------------------------------------------

template <class R, class... A>
void fp_GlobalEventStore::Register(std::string_view name, const engine::Delegate<R(A...)>& callback) {
    using Sig = R(A...);
    if (name.empty()) throw ArgumentNullException("name");
    if (callback.empty()) throw ArgumentNullException("callback");
    auto& table = Callbacks();
    auto it = table.find(name);
    if (it != table.end() && it->second->type != TypeTag<Sig>()) ThrowInvalidCast(name);
    if (it == table.end()) {
        auto list = std::make_unique<List<Sig>>();
        list->type = TypeTag<Sig>();
        it = table.emplace(std::string(name), std::move(list)).first;
    }
    auto& list = static_cast<List<Sig>&>(*it->second);
    auto next = std::make_shared<std::vector<engine::Delegate<Sig>>>(*list.callbacks);
    next->push_back(callback);
    list.callbacks = std::move(next);
}

template <class R, class... A>
void fp_GlobalEventStore::Unregister(std::string_view name, const engine::Delegate<R(A...)>& callback) {
    using Sig = R(A...);
    if (name.empty()) throw ArgumentNullException("name");
    if (callback.empty()) throw ArgumentNullException("callback");
    auto& table = Callbacks();
    auto it = table.find(name);
    if (it == table.end()) throw MakeUnregisterError(name);
    if (it->second->type != TypeTag<Sig>()) ThrowInvalidCast(name);
    auto& list = static_cast<List<Sig>&>(*it->second);
    const auto& current = *list.callbacks;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (!(current[i] == callback)) continue;
        auto next = std::make_shared<std::vector<engine::Delegate<Sig>>>(current);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list.callbacks = std::move(next);
        return;
    }
}

template <class R, class... A>
R fp_GlobalEventStore::Send(std::string_view name, fp_GlobalSendMode mode, const A&... args) {
    using Sig = R(A...);
    if (name.empty()) throw ArgumentNullException("name");
    detail::CheckArguments(args...);
    auto& table = Callbacks();
    auto it = table.find(name);
    if (it == table.end()) {
        if (mode == fp_GlobalSendMode::ReceiverRequired) throw MakeMissingReceiverError(name);
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    if (it->second->type != TypeTag<Sig>()) ThrowInvalidCast(name);
    // The list as it is now; receivers changing it affect later sends only.
    const std::shared_ptr<const std::vector<engine::Delegate<Sig>>> snapshot =
        static_cast<List<Sig>&>(*it->second).callbacks;
    auto allDestroyed = [](const engine::Delegate<Sig>& cb) {
        for (const auto& e : cb.entries())
            if (!e.targetDestroyed()) return false;
        return true;
    };
    if constexpr (std::is_void_v<R>) {
        for (const auto& cb : *snapshot)
            if (!allDestroyed(cb)) cb(args...);
    } else {
        R result{};
        for (const auto& cb : *snapshot)
            if (!allDestroyed(cb)) result = cb(args...);
        return result;
    }
}

}  // namespace fp
