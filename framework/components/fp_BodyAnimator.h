#pragma once
// A retired component: scenes and prefabs may still carry it, but it has no effect. When the
// engine wakes it, it logs one error and removes itself (not its object), so it is gone before
// it could be enabled. The first-person body animator derives from it and keeps this wake-up.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_BodyAnimator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_BodyAnimator, engine::MonoBehaviour>& c);

    // The two texts around the component's description in the retirement error; shared by every
    // retired component.
    static constexpr std::string_view kRetiredOpening = "Retired component ";
    static constexpr std::string_view kRetiredClosing =
        " has no effect in this game and removes itself; take it off the scene or prefab.";

    // Logs the retirement error for the component and destroys it at once.
    static void Retire(engine::MonoBehaviour* component);
    // The error text for a component: opening, its description (object name and type), closing.
    static std::string RetiredMessage(const engine::MonoBehaviour& component);

    void Awake() override;
};

}  // namespace fp
