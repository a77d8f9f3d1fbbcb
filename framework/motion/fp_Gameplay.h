#pragma once
// The two multiplayer flags. In a single-player game IsMaster is always true.

#include "framework/utility/fp_ResetField.h"

namespace fp {

class fp_Gameplay {
    // Adds Reset to the global reset, once; declared first because IsMultiplayer names it.
    static void EnsureResetHook();

public:
    // Whether the game runs networked.
    static inline fp_ResetField<bool, &fp_Gameplay::EnsureResetHook> IsMultiplayer{false};

    // True whenever IsMultiplayer is false, else the stored flag.
    static bool IsMaster();
    // Stored only while IsMultiplayer is true; ignored otherwise.
    static void setIsMaster(bool value);

    // Back to single player with the stored flag true (the global reset runs it).
    static void Reset();

private:
    static inline bool isMaster_ = true;
};

}  // namespace fp
