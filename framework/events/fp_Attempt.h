#pragma once
// An event that asks one yes-or-no question of a single bound handler; true while nobody
// answers. fp_Attempt<V> asks with an argument of type V.

#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/reflection/Delegate.h"
#include "framework/events/fp_Event.h"
#include "framework/events/fp_EventNames.h"

namespace fp {

template <class V = void>
class fp_Attempt;

template <>
class fp_Attempt<void> : public fp_Event {
public:
    using Tryer = engine::Delegate<bool()>;

    explicit fp_Attempt(std::string name);
    std::string_view KindName() const noexcept override { return "Attempt"; }

    // Call it and use its answer. Empty in a typed attempt, which has its own.
    Tryer Try;

    // Replaces whatever answered before. A method that cannot be bound raises
    // std::invalid_argument (the hub tests the signature first).
    void Register(engine::Object* target, std::string_view methodName, int variant) override;
    // Back to the default answer, whatever target is passed.
    void Unregister(engine::Object* target) override;
    std::vector<fp_BoundEntry> BoundEntries(int index) const override;

    static bool AlwaysTrue() { return true; }

protected:
    // For the typed kind, which sets up its own fields.
    fp_Attempt(std::string name, const engine::reflection::TypeInfo& argumentType);
    static const Tryer& AlwaysTrueDelegate();
};

template <class V>
class fp_Attempt : public fp_Attempt<void> {
public:
    using Tryer = engine::Delegate<bool(V)>;

    explicit fp_Attempt(std::string name) : fp_Attempt<void>(std::move(name), engine::reflection::TypeOf<V>()) {
        InitFields();
    }

    // The typed question; hides the untyped one, which stays empty here.
    Tryer Try;

    // Rebinding while another handler answers logs a warning naming the event.
    void Register(engine::Object* target, std::string_view methodName, int variant) override {
        if (!Try.empty() && Try.entries().back().functionName() != DefaultMethods()[0])
            engine::Debug::LogWarning("Attempt '" + EventName() + "' is already answered by '" +
                                      Try.entries().back().functionName() + "'; it is rebound to '" +
                                      std::string(methodName) + "'.");
        if (methodName.empty()) return;
        BindReplacing(target, Try, methodName);
    }
    void Unregister(engine::Object*) override { Try = TypedAlwaysTrue(); }
    std::vector<fp_BoundEntry> BoundEntries(int index) const override {
        return index == 0 ? EntriesOf(Try) : std::vector<fp_BoundEntry>{};
    }

    static bool AlwaysTrue(V) { return true; }

private:
    void InitFields() {
        SetFields({{"Try", &engine::reflection::TypeOf<V>(), &engine::reflection::TypeOf<bool>(), names::kAttemptPrefix,
                    names::kAlwaysTrueName}});
        Try = TypedAlwaysTrue();
    }
    static const Tryer& TypedAlwaysTrue() {
        static const Tryer d = Tryer::Function(&fp_Attempt::AlwaysTrue, names::kAlwaysTrueName, "fp_Attempt");
        return d;
    }
};

}  // namespace fp
