#pragma once
// ToggleGroup: keeps at most one of its toggles on; with allowSwitchOff they may all be off.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : UIBehaviour(other), allowSwitchOff_(other.allowSwitchOff_) {}
    static void Describe(reflection::ClassBuilder<ToggleGroup, UIBehaviour>& c);

    bool allowSwitchOff() const noexcept { return allowSwitchOff_; }
    void setAllowSwitchOff(bool value) noexcept { allowSwitchOff_ = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off; a toggle of another group is refused with an error.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    // With switching off refused, turns the first toggle on when none is.
    void EnsureValidState();

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
