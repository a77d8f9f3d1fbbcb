/*
 * Keeps one handler that answers a yes-or-no question. The untyped attempt starts with a shared
 * delegate that answers true, and Unregister puts it back, so Try can be called without a test for
 * empty.
 */
#include "framework/events/fp_Attempt.h"

#include <stdexcept>

#include "framework/events/fp_EventNames.h"

namespace fp {

using Attempt = fp_Attempt<void>;
using engine::reflection::TypeOf;

const Attempt::Tryer& Attempt::AlwaysTrueDelegate() {
    static const Tryer d = Tryer::Function(&Attempt::AlwaysTrue, names::kAlwaysTrueName, "fp_Attempt");
    return d;
}

Attempt::fp_Attempt(std::string name) : fp_Event(std::move(name), TypeOf<void>(), TypeOf<void>()) {
    SetFields({{"Try", &TypeOf<void>(), &TypeOf<bool>(), names::kAttemptPrefix, names::kAlwaysTrueName}});
    Try = AlwaysTrueDelegate();
}

// Sets no fields and leaves this class's Try empty, since the typed class describes and fills its
// own.
Attempt::fp_Attempt(std::string name, const engine::reflection::TypeInfo& argumentType)
    : fp_Event(std::move(name), argumentType, TypeOf<void>()) {}

// There is one field, so the variant is not used. The throw comes before the assignment, so a
// failed bind keeps the previous handler.
void Attempt::Register(engine::Object* target, std::string_view methodName, int variant) {
    std::optional<Tryer> d = MakeDelegate<bool()>(target, methodName);
    if (!d)
        throw std::invalid_argument("Attempt '" + EventName() + "': method '" + std::string(methodName) +
                                    "' cannot answer it.");
    Try = std::move(*d);
    OnBindingChanged();
}

void Attempt::Unregister(engine::Object*) {
    Try = AlwaysTrueDelegate();
    OnBindingChanged();
}

std::vector<fp_BoundEntry> Attempt::BoundEntries(int index) const {
    return index == 0 ? EntriesOf(Try) : std::vector<fp_BoundEntry>{};
}

}  // namespace fp
