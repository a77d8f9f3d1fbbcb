#pragma once
// Swaps a text's colour on demand (a button's highlight events, say) and puts back the colour it
// had before the first swap since the last restore.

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
    engine::Color savedColor_ = engine::Color::white;
    bool applied_ = false;  // the text shows `color` since an ApplyColor
};

}  // namespace dialogue
