#pragma once
// Bounds the number of bullet marks: every mark is kept in one list, oldest first; beyond the
// solid count the oldest fade a step with every new mark, and the oldest goes once it has
// faded out (at most one per added mark). A static service for the whole run; the engine's
// reset restores its defaults and empties the list.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fp {

class fp_DecalManager {
public:
    static fp_DecalManager& Instance();

    static void Add(engine::GameObject* decal);
    static float Capacity();
    // Refused with an error when not a finite number; raised to FadingCount when below it.
    static void setCapacity(float value);
    static float FadingCount();
    // Refused with an error when not a finite number, below 0 or above Capacity.
    static void setFadingCount(float value);
    static float SolidCount();
    static float FadeStep();
    static void Recalculate();
    // Writes the number of marks, of fully opaque marks and of fading ones to the log.
    static void LogCounts();
    static const std::vector<engine::Ref<engine::GameObject>>& Decals();
    static void Reset();

    static constexpr const char* kFadingCountError =
        "fp_DecalManager: the fading count cannot be greater than the capacity; it was left unchanged.";
    static constexpr const char* kCountError =
        "fp_DecalManager: a count must be a finite number, and the fading count not below 0; it was left "
        "unchanged.";

private:
    static void FadeOldest();
};

}  // namespace fp
