#pragma once
// The target event registry: callbacks by target object and event name, process-wide. A
// component registers a method on some object (most often its own Transform) under a name;
// other code sends the event to that object, with zero to three arguments and optionally a
// result, without knowing who answers. SendUpwards climbs the target's hierarchy to the nearest
// level with a receiver. One name can carry callbacks of several signatures on one target:
// each further signature is stored under the name plus a suffix.
//
//     fp_TargetEvent<Vector3>::Register(transform(), "ForceImpact", engine::Delegate<void(Vector3)>::Method(this,
//     &X::AddForce)); fp_TargetEvent<Vector3>::Send(player->transform()->root(), "ForceImpact", force);
//
// Eight kinds, each a namespace of its own: fp_TargetEvent<> to fp_TargetEvent<T, U, V>
// (kinds 0 to 3) and fp_TargetEventReturn<R> to fp_TargetEventReturn<T, U, V, R> (kinds 4 to
// 7, the last type argument being the result). The registry raises nothing: bad registrations
// are refused with a warning, a missing receiver is logged only when required. Entries are not
// removed when objects are destroyed; a destroyed callback target is skipped.

#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Delegate.h"
#include "framework/events/fp_EventNames.h"
#include "framework/events/fp_GlobalEvent.h"

namespace fp {

enum class fp_TargetSendOptions : int {
    ReceiverOptional = 1,   // no effect of its own
    ReceiverRequired = 2,   // log an error when no receiver is found
    IgnoreActiveState = 4,  // skip the active and enabled tests of the targets
};
constexpr fp_TargetSendOptions operator|(fp_TargetSendOptions a, fp_TargetSendOptions b) {
    return static_cast<fp_TargetSendOptions>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(fp_TargetSendOptions options, fp_TargetSendOptions flag) {
    return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

class fp_TargetEventStore {
public:
    // One callback chain under one name, of exactly one callback type.
    struct ChainBase {
        virtual ~ChainBase() = default;
        const void* type = nullptr;
        virtual int count() const = 0;
        virtual int removeTarget(const engine::Object* target) = 0;
        // The dump's lines for this chain's entries.
        virtual std::vector<std::string> describeEntries() const = 0;
    };
    template <class Sig>
    struct Chain;

    struct TargetEntry {
        engine::Ref<engine::Object> target;
        std::string text;  // the target's text form when it registered
        std::map<std::string, std::unique_ptr<ChainBase>, std::less<>> names;
    };
    // Per kind: target instance id -> its names.
    using KindMap = std::map<int, TargetEntry>;
    static constexpr int kKindCount = 8;

    // The table, created on first use.
    static std::vector<KindMap>& Table();
    // Discards the table; the next operation makes a new, empty one.
    static void Reset();

    template <class Sig>
    static void Register(engine::Object* target, std::string_view name, const engine::Delegate<Sig>& callback, int kind,
                         std::source_location where);
    // One callback under one name (also under the name's suffixed forms), in every kind; with
    // neither a name nor a callback, the whole target.
    template <class Sig>
    static void Unregister(engine::Object* target, std::string_view name, const engine::Delegate<Sig>& callback);
    // Every registration of the target, in every kind.
    static void Unregister(engine::Object* target);
    // The same within one kind.
    template <class Sig>
    static void RemoveFromKind(engine::Object* target, int kind, std::string_view name,
                               const engine::Delegate<Sig>& callback);
    static void RemoveFromKind(engine::Object* target, int kind);
    // The component's own registrations, and its callbacks on its Transform, in every kind.
    static void UnregisterComponent(engine::Component* component);
    static void RemoveComponentFromKind(int kind, engine::Component* component);

    static ChainBase* GetCallback(engine::Object* target, std::string_view name, bool upwards, int kind,
                                  fp_TargetSendOptions options);
    static void ReportMissingReceiver(std::string_view name, fp_TargetSendOptions options, std::source_location where);

    template <class R, class... A>
    static R Send(engine::Object* target, std::string_view name, bool upwards, int kind, fp_TargetSendOptions options,
                  std::source_location where, const A&... args);

    static std::string Dump();

    template <class Sig>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }

private:
    static bool RefuseRegistration(engine::Object* target, std::string_view name, bool callbackEmpty,
                                   bool callbackAnonymous, std::source_location where);
    // Takes a name out of a name map; later suffixed names move down one step so that they
    // stay reachable from the base name.
    static void EraseName(std::map<std::string, std::unique_ptr<ChainBase>, std::less<>>& names, std::string name);
    static void PruneEmpty(std::map<std::string, std::unique_ptr<ChainBase>, std::less<>>& names);
    static std::string DescribeEntry(const std::string& className, const engine::reflection::TypeInfo& result,
                                     const std::string& functionName,
                                     const std::vector<const engine::reflection::TypeInfo*>& parameters,
                                     const std::vector<std::string>& parameterNames);
};

template <class R, class... A>
struct fp_TargetEventStore::Chain<R(A...)> : ChainBase {
    engine::Delegate<R(A...)> callbacks;
    Chain() { type = TypeTag<R(A...)>(); }
    int count() const override { return callbacks.count(); }
    int removeTarget(const engine::Object* target) override { return callbacks.removeTarget(target); }
    std::vector<std::string> describeEntries() const override {
        std::vector<std::string> out;
        const std::vector<const engine::reflection::TypeInfo*> parameters{&engine::reflection::TypeOf<A>()...};
        for (const auto& e : callbacks.entries()) {
            std::vector<std::string> names;
            if (e.method()) names = e.method()->parameterNames();
            out.push_back(
                DescribeEntry(e.className(), engine::reflection::TypeOf<R>(), e.functionName(), parameters, names));
        }
        return out;
    }
};

namespace detail {

template <class R, class Tuple>
class TargetEventKind;
template <class R, class... A>
class TargetEventKind<R, std::tuple<A...>> {
public:
    using Callback = engine::Delegate<R(A...)>;
    static constexpr int Kind = (std::is_void_v<R> ? 0 : 4) + static_cast<int>(sizeof...(A));

    static void Register(engine::Object* target, std::string_view name, const Callback& callback,
                         std::source_location where = std::source_location::current()) {
        fp_TargetEventStore::Register(target, name, callback, Kind, where);
    }
    static void Unregister(engine::Object* target, std::string_view name, const Callback& callback) {
        fp_TargetEventStore::Unregister(target, name, callback);
    }
    static void Unregister(engine::Object* target) { fp_TargetEventStore::Unregister(target); }
    // The kinds without arguments also remove a component's registrations.
    static void Unregister(engine::Component* component) requires(sizeof...(A) == 0) {
        fp_TargetEventStore::UnregisterComponent(component);
    }
    // To the target itself.
    static R Send(engine::Object* target, std::string_view name, const A&... args,
                  fp_TargetSendOptions options = fp_TargetSendOptions::ReceiverOptional,
                  std::source_location where = std::source_location::current()) {
        return fp_TargetEventStore::Send<R, A...>(target, name, false, Kind, options, where, args...);
    }
    // To the target or the nearest level above it that has a receiver.
    static R SendUpwards(engine::Object* target, std::string_view name, const A&... args,
                         fp_TargetSendOptions options = fp_TargetSendOptions::ReceiverOptional,
                         std::source_location where = std::source_location::current()) {
        return fp_TargetEventStore::Send<R, A...>(target, name, true, Kind, options, where, args...);
    }
};

}  // namespace detail

template <class... A>
class fp_TargetEvent : public detail::TargetEventKind<void, std::tuple<A...>> {
    static_assert(sizeof...(A) <= 3, "target events take up to three arguments");
};

// The last type argument is the result.
template <class... Ts>
class fp_TargetEventReturn : public detail::TargetEventKind<typename detail::SplitLast<Ts...>::Result,
                                                            typename detail::SplitLast<Ts...>::Args> {
    static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 4, "target events take up to three arguments and a result");
};

// ---------------------------------------------------------------------------------------------

template <class Sig>
void fp_TargetEventStore::Register(engine::Object* target, std::string_view name, const engine::Delegate<Sig>& callback,
                                   int kind, std::source_location where) {
    const bool anonymous = !callback.empty() && callback.entries().back().isAnonymous();
    if (RefuseRegistration(target, name, callback.empty(), anonymous, where)) return;
    KindMap& map = Table()[static_cast<std::size_t>(kind)];
    auto [it, added] = map.try_emplace(target->GetInstanceID());
    if (added) {
        it->second.target = target;
        it->second.text = target->ToString();
    }
    auto& nameMap = it->second.names;
    std::string n(name);
    for (;;) {
        auto found = nameMap.find(n);
        if (found == nameMap.end()) {
            auto chain = std::make_unique<Chain<Sig>>();
            chain->callbacks = callback;
            nameMap.emplace(std::move(n), std::move(chain));
            return;
        }
        if (found->second->type == TypeTag<Sig>()) {
            static_cast<Chain<Sig>&>(*found->second).callbacks += callback;
            return;
        }
        n += names::kSignatureSuffix;
    }
}

template <class Sig>
void fp_TargetEventStore::Unregister(engine::Object* target, std::string_view name,
                                     const engine::Delegate<Sig>& callback) {
    // Neither given: the whole target; only one of them: nothing.
    if (name.empty() && callback.empty()) return Unregister(target);
    if (!target || name.empty() || callback.empty()) return;
    for (int kind = 0; kind < kKindCount; ++kind) RemoveFromKind(target, kind, name, callback);
}

template <class Sig>
void fp_TargetEventStore::RemoveFromKind(engine::Object* target, int kind, std::string_view name,
                                         const engine::Delegate<Sig>& callback) {
    if (!target) return;
    KindMap& map = Table()[static_cast<std::size_t>(kind)];
    auto entry = map.find(target->GetInstanceID());
    if (entry == map.end() || entry->second.names.empty()) return;
    auto& nameMap = entry->second.names;
    // The callback sits in the one chain of its type: under the name or a suffixed form.
    for (std::string n(name); nameMap.contains(n); n += names::kSignatureSuffix) {
        ChainBase& chain = *nameMap.find(n)->second;
        if (chain.type != TypeTag<Sig>()) continue;
        static_cast<Chain<Sig>&>(chain).callbacks -= callback;
        if (chain.count() == 0) EraseName(nameMap, n);
        break;
    }
    if (nameMap.empty()) map.erase(entry);
}

template <class R, class... A>
R fp_TargetEventStore::Send(engine::Object* target, std::string_view name, bool upwards, int kind,
                            fp_TargetSendOptions options, std::source_location where, const A&... args) {
    using Sig = R(A...);
    std::string suffixed;
    std::string_view n = name;
    for (;;) {
        ChainBase* chain = GetCallback(target, n, upwards, kind, options);
        if (!chain) {
            ReportMissingReceiver(n, options, where);
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        // Only the type is tested: what a receiver raises reaches the sender.
        if (chain->type == TypeTag<Sig>()) {
            // A copy: receivers may change the table while the chain runs.
            const engine::Delegate<Sig> callbacks = static_cast<Chain<Sig>*>(chain)->callbacks;
            return callbacks(args...);
        }
        suffixed = std::string(n) + std::string(names::kSignatureSuffix);
        n = suffixed;
    }
}

}  // namespace fp
