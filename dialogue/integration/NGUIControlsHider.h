#pragma once
// Hides up to three control groups of a widget-kit dialogue UI at once (a scene event calls
// HideAll). A group is a plain object owned by its UI component; it is held with that owner, so
// a group whose UI was destroyed counts as none.

#include <array>

#include "dialogue/core/ui/AbstractUIControls.h"
#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace dialogue {

struct ControlsGroupRef {
    engine::Ref<engine::Component> owner;
    AbstractUIControls* controls = nullptr;

    ControlsGroupRef() = default;
    ControlsGroupRef(engine::Component* owningUI, AbstractUIControls* group) : owner(owningUI), controls(group) {}
    // None when unset or when the owning UI is gone.
    AbstractUIControls* get() const { return owner ? controls : nullptr; }
};

class NGUIControlsHider : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIControlsHider, engine::MonoBehaviour>& c);

    std::array<ControlsGroupRef, 3> groups;

    void HideAll();
};

}  // namespace dialogue
