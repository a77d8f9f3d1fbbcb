/*
 * Holds the networked flag and the master flag, and registers their common reset the first time
 * the master flag is read or written.
 */
#include "framework/motion/fp_Gameplay.h"

#include "engine/runtime/FrameHooks.h"

namespace fp {

void fp_Gameplay::EnsureResetHook() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::detail::FrameHooks::AddReset(&fp_Gameplay::Reset);
}

bool fp_Gameplay::IsMaster() {
    EnsureResetHook();
    return !IsMultiplayer || isMaster_;
}

void fp_Gameplay::setIsMaster(bool value) {
    EnsureResetHook();
    if (IsMultiplayer) isMaster_ = value;
}

void fp_Gameplay::Reset() {
    IsMultiplayer = false;
    isMaster_ = true;
}

}  // namespace fp
