#pragma once
// Base of the event objects a hub holds (activities, attempts, messages, values). An event
// has a name (its hub field's), argument and return types, and parallel lists describing its
// delegate fields: their names, the handler signature each takes, the default handler each
// holds when nobody is bound, and a table from method-name prefix to field index. The hub
// binds component methods through Register (target, method name, field index) and removes a
// component's handlers through Unregister.
//
// Delegate entries hold checked targets: an entry whose component was destroyed is skipped.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/Delegate.h"
#include "engine/reflection/TypeInfo.h"

namespace fp {

// One bound handler as the hub and the dump see it.
struct fp_BoundEntry {
    engine::Object* target = nullptr;  // null for a static function or a destroyed target
    int targetInstanceId = 0;          // 0 for a static function
    bool isStatic = false;
    std::string functionName;
    std::string className;
};

class fp_Event {
public:
    fp_Event(const fp_Event&) = delete;
    fp_Event& operator=(const fp_Event&) = delete;
    virtual ~fp_Event() = default;

    const std::string& EventName() const noexcept { return eventName_; }
    // The first type argument of the concrete generic kind, void for the plain kinds.
    const engine::reflection::TypeInfo& ArgumentType() const noexcept { return *argumentType_; }
    // The second type argument of a kind with two, void otherwise.
    const engine::reflection::TypeInfo& ReturnType() const noexcept { return *returnType_; }
    // "Activity", "Attempt", "Message" or "Value".
    virtual std::string_view KindName() const noexcept = 0;

    // Binds the target's method of that name to delegate field `variant`.
    virtual void Register(engine::Object* target, std::string_view methodName, int variant) = 0;
    // Removes every handler of the target from this event.
    virtual void Unregister(engine::Object* target) = 0;

    int DelegateFieldCount() const noexcept { return static_cast<int>(fieldNames_.size()); }
    const std::vector<std::string>& DelegateFieldNames() const noexcept { return fieldNames_; }
    // Name of the static handler installed in each field when nobody is bound; empty where none.
    const std::vector<std::string>& DefaultMethods() const noexcept { return defaultMethods_; }
    const std::map<std::string, int, std::less<>>& PrefixTable() const noexcept { return prefixTable_; }
    // The field index a prefix binds to, 0 when the prefix is not in the table.
    int VariantOf(std::string_view prefix) const;

    // What a handler for field `variant` must take and return. A variant beyond the fields
    // logs an error; ParameterTypeOf then throws std::out_of_range, ReturnTypeOf answers null.
    const engine::reflection::TypeInfo& ParameterTypeOf(int variant) const;
    const engine::reflection::TypeInfo* ReturnTypeOf(int variant) const;

    // The handlers bound to field `index`, in call order (empty for an empty field).
    virtual std::vector<fp_BoundEntry> BoundEntries(int index) const = 0;
    bool HasTarget(int index, const engine::Object* target) const;

protected:
    fp_Event(std::string name, const engine::reflection::TypeInfo& argumentType,
             const engine::reflection::TypeInfo& returnType);

    // Filled by each kind's InitFields, in field order.
    struct DelegateField {
        std::string name;
        const engine::reflection::TypeInfo* parameterType;  // void: no parameter
        const engine::reflection::TypeInfo* resultType;
        std::string_view prefix;
        std::string_view defaultMethod;  // empty: no default handler
    };
    void SetFields(std::vector<DelegateField> fields);

    // An empty hook every kind but the typed attempt calls after binding changes.
    virtual void OnBindingChanged() {}

    // A delegate of the target's method of that name, when one with exactly the delegate's
    // signature exists in the target's class description.
    template <class Sig>
    static std::optional<engine::Delegate<Sig>> MakeDelegate(engine::Object* target, std::string_view methodName);

    // The field holds exactly the new handler; a failure logs an error and leaves it unchanged.
    template <class Sig>
    void BindReplacing(engine::Object* target, engine::Delegate<Sig>& field, std::string_view methodName);
    // Appends the new handler; an error is logged only when the field is left empty.
    template <class Sig>
    void BindAdding(engine::Object* target, engine::Delegate<Sig>& field, std::string_view methodName);
    // Removes every entry of the target; an empty field logs an error.
    template <class Sig>
    void UnbindTarget(engine::Object* target, engine::Delegate<Sig>& field, std::string_view fieldName);

    template <class Sig>
    static std::vector<fp_BoundEntry> EntriesOf(const engine::Delegate<Sig>& field);

    void LogBindError(const engine::Object* target, std::string_view methodName) const;
    void LogUnbindError(const engine::Object* target, std::string_view fieldName) const;

private:
    void CheckVariant(int variant) const;

    std::string eventName_;
    const engine::reflection::TypeInfo* argumentType_;
    const engine::reflection::TypeInfo* returnType_;
    std::vector<DelegateField> fields_;
    std::vector<std::string> fieldNames_;
    std::vector<std::string> defaultMethods_;
    std::map<std::string, int, std::less<>> prefixTable_;
};

// ---------------------------------------------------------------------------------------------

template <class Sig>
std::optional<engine::Delegate<Sig>> fp_Event::MakeDelegate(engine::Object* target, std::string_view methodName) {
    if (!target || methodName.empty()) return std::nullopt;
    const engine::reflection::ClassInfo& cls = engine::reflection::ClassOf(*target);
    for (const engine::reflection::MethodInfo* m : cls.findMethods(methodName))
        if (!m->isStatic() && engine::Delegate<Sig>::Fits(*m)) return engine::Delegate<Sig>::FromMethod(target, *m);
    return std::nullopt;
}

template <class Sig>
void fp_Event::BindReplacing(engine::Object* target, engine::Delegate<Sig>& field, std::string_view methodName) {
    std::optional<engine::Delegate<Sig>> d = MakeDelegate<Sig>(target, methodName);
    if (!d) {
        LogBindError(target, methodName);
        return;
    }
    field = std::move(*d);
}

template <class Sig>
void fp_Event::BindAdding(engine::Object* target, engine::Delegate<Sig>& field, std::string_view methodName) {
    if (std::optional<engine::Delegate<Sig>> d = MakeDelegate<Sig>(target, methodName)) field += *d;
    if (field.empty()) LogBindError(target, methodName);
}

template <class Sig>
void fp_Event::UnbindTarget(engine::Object* target, engine::Delegate<Sig>& field, std::string_view fieldName) {
    if (field.empty()) {
        LogUnbindError(target, fieldName);
        return;
    }
    field.removeTarget(target);
}

template <class Sig>
std::vector<fp_BoundEntry> fp_Event::EntriesOf(const engine::Delegate<Sig>& field) {
    std::vector<fp_BoundEntry> out;
    for (const auto& e : field.entries())
        out.push_back({e.target(), e.targetInstanceId(), e.isStatic(), e.functionName(), e.className()});
    return out;
}

}  // namespace fp
