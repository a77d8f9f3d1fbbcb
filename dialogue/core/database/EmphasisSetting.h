#pragma once
// The colour and style an emphasis tag of subtitle markup applies.

#include "dialogue/core/OptionalText.h"
#include "engine/math/Color.h"

namespace dialogue {

class EmphasisSetting {
public:
    engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    bool bold = false;
    bool italic = false;
    bool underline = false;

    EmphasisSetting() = default;
    EmphasisSetting(engine::Color color, bool bold, bool italic, bool underline);
    // From an imported web colour ("#rrggbb") and style code ('b', 'i', 'u' at positions 0, 1, 2).
    // Throws std::invalid_argument for a colour that is not one.
    EmphasisSetting(OptionalText colorCode, OptionalText styleCode);

    // Black (within the engine's colour equality) and no style.
    bool IsEmpty() const;
};

}  // namespace dialogue
