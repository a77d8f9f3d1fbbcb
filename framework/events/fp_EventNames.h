#pragma once
// Fixed texts that components, hubs and registries must agree on. Changing one breaks every
// component that names its handlers after it; docs/decisions.md lists them.

#include <array>
#include <string_view>

namespace fp::names {

// Method-name prefixes that bind a component's methods to a hub's events. Each ends with its
// only underscore at or after the fifth character (a lead-in of up to three characters and an
// underscore is passed over), so the prefix rule recovers it from a method name.
inline constexpr std::string_view kMessagePrefix = "Receive_";
inline constexpr std::string_view kStartConditionPrefix = "AllowStart_";
inline constexpr std::string_view kStopConditionPrefix = "AllowStop_";
inline constexpr std::string_view kStartCallbackPrefix = "Started_";
inline constexpr std::string_view kStopCallbackPrefix = "Stopped_";
inline constexpr std::string_view kAttemptPrefix = "Attempt_";
inline constexpr std::string_view kGetterPrefix = "get_Value_";
inline constexpr std::string_view kSetterPrefix = "set_Value_";
inline constexpr std::string_view kFailStartPrefix = "StartFailed_";
inline constexpr std::string_view kFailStopPrefix = "StopFailed_";

// In the hub's order.
inline constexpr std::array<std::string_view, 10> kSupportedPrefixes = {
    kMessagePrefix, kStartConditionPrefix, kStopConditionPrefix, kStartCallbackPrefix, kStopCallbackPrefix,
    kAttemptPrefix, kGetterPrefix,         kSetterPrefix,        kFailStartPrefix,     kFailStopPrefix,
};

// A method whose name contains this never enters a hub's method cache.
inline constexpr std::string_view kExclusionMarker = "_NoBind";

// Names of the default handlers the event kinds install; the event dump leaves them out.
inline constexpr std::string_view kNoOpName = "NoOp";
inline constexpr std::string_view kAlwaysTrueName = "AlwaysTrue";

// The target registry's signature suffix: a name already holding callbacks of another
// signature stores the next one under name + suffix (and + suffix + suffix, ...).
inline constexpr std::string_view kSignatureSuffix = "~";

// Leading texts of the framework's logged warnings and errors.
inline constexpr std::string_view kWarningPrefix = "Warning: ";
inline constexpr std::string_view kErrorPrefix = "Error: ";

// The state-aware hub between the hub base and the player hubs: its fields and the base's are
// never turned into events.
inline constexpr std::string_view kStateEventHandlerClass = "fp_StateEventHandler";

}  // namespace fp::names
