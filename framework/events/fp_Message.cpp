/*
 * Equips the message without argument with its default handler and its binding operations.
 * Registering turns a target and a method name into a delegate, adds it to Send and then announces
 * the change through OnBindingChanged, which unregistering does too.
 */
#include "framework/events/fp_Message.h"

#include <stdexcept>

namespace fp {

using Message = fp_Message<void, void>;
using engine::reflection::TypeOf;

namespace {

const Message::Sender& NoOpDelegate() {
    static const Message::Sender d = Message::Sender::Function(&Message::NoOp, names::kNoOpName, "fp_Message");
    return d;
}

}  // namespace

Message::fp_Message(std::string name) : fp_Event(std::move(name), TypeOf<void>(), TypeOf<void>()) {
    SetFields({{"Send", &TypeOf<void>(), &TypeOf<void>(), names::kMessagePrefix, names::kNoOpName}});
    Send = NoOpDelegate();
}

// Sets no fields: the typed kinds call SetFields themselves with their own argument type.
Message::fp_Message(std::string name, const engine::reflection::TypeInfo& argumentType,
                    const engine::reflection::TypeInfo& returnType)
    : fp_Event(std::move(name), argumentType, returnType) {}

void Message::Register(engine::Object* target, std::string_view methodName, int variant) {
    std::optional<Sender> d = MakeDelegate<void()>(target, methodName);
    // Thrown before Send is touched, so a method that cannot be bound leaves the handlers as they
    // were and OnBindingChanged is not called.
    if (!d)
        throw std::invalid_argument("Message '" + EventName() + "': method '" + std::string(methodName) +
                                    "' cannot receive it.");
    Send += *d;
    OnBindingChanged();
}

void Message::Unregister(engine::Object* target) {
    UnbindTarget(target, Send, DelegateFieldNames()[0]);
    OnBindingChanged();
}

std::vector<fp_BoundEntry> Message::BoundEntries(int index) const {
    return index == 0 ? EntriesOf(Send) : std::vector<fp_BoundEntry>{};
}

}  // namespace fp
