#pragma once
// A diagnostic text of a hub's events and the methods bound to them, by kind. Nothing in the
// game calls it.

#include <string>
#include <string_view>
#include <vector>

namespace fp {

class fp_EventHandler;

class fp_EventDump {
public:
    // Kinds: any of "message", "attempt", "value", "activity" (others are ignored). Each kind
    // gets an upper-case heading, unless it is the only one asked for; then one line per event
    // with its bound handlers, default handlers left out.
    static std::string Dump(const fp_EventHandler& hub, const std::vector<std::string_view>& kinds);
};

}  // namespace fp
