#pragma once
// An event through which a value of type V is read and written: one component answers it with
// a getter and a setter (a later binding replaces an earlier one). Unregistering leaves both
// bound, so a living component keeps answering; a destroyed one is skipped, and a value
// without a getter answers V's default (a setter without one does nothing).

#include <string>
#include <vector>

#include "engine/reflection/Delegate.h"
#include "framework/events/fp_Event.h"
#include "framework/events/fp_EventNames.h"

namespace fp {

template <class V>
class fp_Value : public fp_Event {
public:
    using Getter = engine::Delegate<V()>;
    using Setter = engine::Delegate<void(V)>;

    explicit fp_Value(std::string name)
        : fp_Event(std::move(name), engine::reflection::TypeOf<V>(), engine::reflection::TypeOf<void>()) {
        const auto* v = &engine::reflection::TypeOf<V>();
        const auto* none = &engine::reflection::TypeOf<void>();
        SetFields({{"Get", none, v, names::kGetterPrefix, {}}, {"Set", v, none, names::kSetterPrefix, {}}});
    }
    std::string_view KindName() const noexcept override { return "Value"; }

    Getter Get;
    Setter Set;

    void Register(engine::Object* target, std::string_view methodName, int variant) override {
        if (methodName.empty()) return;
        if (variant == 0)
            BindReplacing(target, Get, methodName);
        else
            BindReplacing(target, Set, methodName);
        OnBindingChanged();
    }
    // No default handlers: the getter and setter stay bound as they were.
    void Unregister(engine::Object*) override { OnBindingChanged(); }
    std::vector<fp_BoundEntry> BoundEntries(int index) const override {
        if (index == 0) return EntriesOf(Get);
        if (index == 1) return EntriesOf(Set);
        return {};
    }
};

}  // namespace fp
