/*
 * Holds the one table behind the global event classes, empties it for a new run and builds errors
 * that the header's templates throw. Register, Unregister and Send reach the table through
 * Callbacks, so the first of them to get there creates it.
 */
#include "framework/events/fp_GlobalEvent.h"

#include "engine/runtime/FrameHooks.h"

namespace fp {

std::map<std::string, std::unique_ptr<fp_GlobalEventStore::ListBase>, std::less<>>& fp_GlobalEventStore::Callbacks() {
    static std::map<std::string, std::unique_ptr<ListBase>, std::less<>> table;
    // Initialised on the first call only, so the reset is hooked a single time however often the
    // table is asked for.
    static const bool hooked = [] {
        engine::detail::FrameHooks::AddReset(&fp_GlobalEventStore::Reset);
        return true;
    }();
    (void)hooked;
    return table;
}

// The callback types go with the entries, so a name may afterwards be registered with another
// signature.
void fp_GlobalEventStore::Reset() { Callbacks().clear(); }

fp_GlobalEventStore::UnregisterError fp_GlobalEventStore::MakeUnregisterError(std::string_view name) {
    return UnregisterError("Attempted to unregister the global event '" + std::string(name) +
                           "', which has never been registered.");
}

fp_GlobalEventStore::MissingReceiverError fp_GlobalEventStore::MakeMissingReceiverError(std::string_view name) {
    return MissingReceiverError("The global event '" + std::string(name) + "' was sent with a required receiver, " +
                                "but nothing has registered for it.");
}

void fp_GlobalEventStore::ThrowInvalidCast(std::string_view name) {
    throw InvalidCastException("The global event '" + std::string(name) +
                               "' is registered with callbacks of another signature.");
}

}  // namespace fp
