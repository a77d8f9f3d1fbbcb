#pragma once
// An event that notifies every bound handler, in binding order: without argument
// (fp_Message<>), with an argument (fp_Message<V>), or with an argument and a result
// (fp_Message<V, R>, which answers the last handler's result). Only the plain message has a
// default handler; the typed ones start empty, and sending through an empty one does nothing
// and answers R's default.

#include <string>
#include <vector>

#include "engine/reflection/Delegate.h"
#include "framework/events/fp_Event.h"
#include "framework/events/fp_EventNames.h"

namespace fp {

template <class V = void, class R = void>
class fp_Message;

template <>
class fp_Message<void, void> : public fp_Event {
public:
    using Sender = engine::Delegate<void()>;

    explicit fp_Message(std::string name);
    std::string_view KindName() const noexcept override { return "Message"; }

    // Call it to send. Empty in the typed kinds, which have their own.
    Sender Send;

    // Appends the handler. A method that cannot be bound raises std::invalid_argument.
    void Register(engine::Object* target, std::string_view methodName, int variant) override;
    void Unregister(engine::Object* target) override;
    std::vector<fp_BoundEntry> BoundEntries(int index) const override;

    static void NoOp() {}

protected:
    fp_Message(std::string name, const engine::reflection::TypeInfo& argumentType,
               const engine::reflection::TypeInfo& returnType);
};

namespace detail {

// The typed kinds: one typed Send field of signature R(V), no default handler.
template <class V, class R>
class TypedMessage : public fp_Message<void, void> {
public:
    using Sender = engine::Delegate<R(V)>;

    // Hides the untyped Send, which stays empty here.
    Sender Send;

    void Register(engine::Object* target, std::string_view methodName, int variant) override {
        if (methodName.empty()) return;
        BindAdding(target, Send, methodName);
        OnBindingChanged();
    }
    void Unregister(engine::Object* target) override {
        UnbindTarget(target, Send, DelegateFieldNames()[0]);
        OnBindingChanged();
    }
    std::vector<fp_BoundEntry> BoundEntries(int index) const override {
        return index == 0 ? EntriesOf(Send) : std::vector<fp_BoundEntry>{};
    }

protected:
    TypedMessage(std::string name, const engine::reflection::TypeInfo& returnType)
        : fp_Message<void, void>(std::move(name), engine::reflection::TypeOf<V>(), returnType) {
        SetFields(
            {{"Send", &engine::reflection::TypeOf<V>(), &engine::reflection::TypeOf<R>(), names::kMessagePrefix, {}}});
    }
};

}  // namespace detail

template <class V>
class fp_Message<V, void> : public detail::TypedMessage<V, void> {
public:
    explicit fp_Message(std::string name)
        : detail::TypedMessage<V, void>(std::move(name), engine::reflection::TypeOf<void>()) {}
};

template <class V, class R>
class fp_Message : public detail::TypedMessage<V, R> {
public:
    explicit fp_Message(std::string name)
        : detail::TypedMessage<V, R>(std::move(name), engine::reflection::TypeOf<R>()) {}
};

}  // namespace fp
