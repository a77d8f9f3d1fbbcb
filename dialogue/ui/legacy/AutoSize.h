#pragma once
// Asks a visible control to fit its rect to its text, within maximums.

#include "dialogue/ui/legacy/ScaledValue.h"
#include "engine/math/Rect.h"

namespace dialogue {

struct AutoSize {
    bool autoSizeWidth = false;
    bool autoSizeHeight = false;
    ScaledValue maxWidth = ScaledValue::max;
    ScaledValue maxHeight = ScaledValue::max;
    engine::RectOffset padding;

    bool IsEnabled() const { return autoSizeWidth || autoSizeHeight; }
};

}  // namespace dialogue
