#pragma once
// The dialogue engine's log level. Every dialogue message is guarded by the matching check
// before its text is built: nothing is logged at level 0 or in a release build.

#include <string_view>

namespace dialogue {

enum class DebugLevel : int { None = 0, Error = 1, Warning = 2, Info = 3 };

// The text most dialogue log messages begin with.
inline constexpr std::string_view LogPrefix = "Dialogue:";

class DialogueDebug {
public:
    static DebugLevel Level();
    static void setLevel(DebugLevel level);

    // The level allows the kind, and the engine reports a debug build.
    static bool LogErrors();
    static bool LogWarnings();
    static bool LogInfo();

    // Back to Warning; part of the stand-in's reset.
    static void Reset();
};

}  // namespace dialogue
