#pragma once
// The two multiplayer flags. In a single-player game IsMaster is always true.

namespace fp {

class fp_Gameplay {
public:
    // Whether the game runs networked.
    static inline bool IsMultiplayer = false;

    // True whenever IsMultiplayer is false, else the stored flag.
    static bool IsMaster();
    // Stored only while IsMultiplayer is true; ignored otherwise.
    static void setIsMaster(bool value);

    // Back to single player with the stored flag true (the global reset runs it).
    static void Reset();

private:
    static void EnsureResetHook();
    static inline bool isMaster_ = true;
};

}  // namespace fp
