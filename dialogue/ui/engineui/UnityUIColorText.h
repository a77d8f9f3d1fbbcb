#pragma once
// Swaps a text's colour on demand (a button's highlight events, say) and puts back the colour the
// label had when the highlight began. A highlight is over for good once the label shows another
// colour than the one this component put on it (a button hidden under the pointer hears no exit,
// and the next menu recolours its label): the next highlight starts from that colour.

#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace dialogue {

class UnityUIColorText : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIColorText, engine::MonoBehaviour>& c);

    engine::Color color = engine::Color::white;
    engine::Ref<engine::Text> text;  // this object's or a child's when unset

    void Awake() override;
    void ApplyColor();
    void RestoreColor();

private:
    // Whether the label still shows the highlight this component put on it.
    bool Highlighted(const engine::Text& label) const { return shown_ && label.color() == *shown_; }

    engine::Color savedColor_ = engine::Color::white;
    std::optional<engine::Color> shown_;  // put on the label by the last ApplyColor, until a restore
};

}  // namespace dialogue
