#pragma once
// The game's time scale within fixed bounds, with the physics step kept in proportion; a fade
// of the time scale frame by frame; pause and unpause by the time scale; and the factor by which
// controllers scale per-step forces so they act the same at any physics rate.

#include <string_view>

#include "framework/utility/fp_ResetField.h"

namespace fp {

class fp_TimeUtility {
    // Records the physics step and adds Reset to the global reset, once; declared first because
    // the fields below name it.
    static void EnsureInitialised();

public:
    // Bounds of SetTimeScale and FadeTimeScale. Writing a field counts as a first use.
    static inline fp_ResetField<float, &fp_TimeUtility::EnsureInitialised> MinTimeScale{0.1f};
    static inline fp_ResetField<float, &fp_TimeUtility::EnsureInitialised> MaxTimeScale{1.0f};
    // Saved by pausing, restored by unpausing.
    static inline fp_ResetField<float, &fp_TimeUtility::EnsureInitialised> TimeScaleBeforePause{1.0f};

    // The physics step that belongs to time scale 1: Time.fixedDeltaTime when the class was
    // first used (after a global reset, at its next use).
    static float InitialFixedDeltaTime();

    static float TimeScale();
    // Clamps to the bounds (warning when outside) and scales the physics step with it.
    static void SetTimeScale(float value);
    // 1 / (timeScale * (0.02 / fixedDeltaTime)): 1 at a 50 Hz physics step and time scale 1.
    // Infinite at time scale 0, when no physics step runs to use it.
    static float AdjustedTimeScale();
    // One step of a fade toward the target; call once per frame while fading.
    static void FadeTimeScale(float targetTimeScale, float fadeSpeed);

    static bool Paused();
    // Pausing sets the time scale to 0 directly (no clamp, no physics step change); unpausing
    // restores the saved scale.
    static void SetPaused(bool value);

private:
    static float ClampTimeScale(float value);
    static void Reset();
};

}  // namespace fp
