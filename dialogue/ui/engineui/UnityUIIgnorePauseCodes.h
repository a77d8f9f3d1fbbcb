#pragma once
// Takes the typewriter's pause and instant codes out of a text shown without a typewriter, in
// the frame it is enabled and once more in the next (text written later in that frame too).

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/ui/Text.h"

namespace dialogue {

class UnityUIIgnorePauseCodes : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIIgnorePauseCodes, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override { CheckText(); }
    void OnEnable() override { CheckText(); }
    void CheckText();

private:
    engine::IEnumerator Clean();

    engine::Ref<engine::Text> text_;
};

}  // namespace dialogue
