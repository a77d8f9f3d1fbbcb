#pragma once
// Switches the named states of one fp_Component and rebuilds its field values: the default
// state's preset (the component's own values) first, then the presets of the enabled,
// unblocked states from the bottom of the list to the top, so the state nearest index 0 wins.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/components/fp_State.h"

namespace fp {

class fp_Component;

class fp_StateManager {
public:
    // The name of the state that holds the component's own values.
    static constexpr std::string_view kDefaultStateName = "Default";

    // Takes the component's own list (not a copy): makes sure the default state stands last,
    // indexes the names and loads each state's preset text.
    fp_StateManager(fp_Component* component, fp_StateList& states);
    // States may outlive their component: they forget this manager.
    ~fp_StateManager();
    fp_StateManager(const fp_StateManager&) = delete;
    fp_StateManager& operator=(const fp_StateManager&) = delete;

    // An unknown name does nothing; the default state can't be disabled (warning).
    void SetState(std::string_view state, bool enabled = true);
    // Every state off but the default state, then a rebuild (no Refresh).
    void Reset();
    void CombineStates();
    // False for an unknown name.
    bool IsEnabled(std::string_view state);

    // Called by fp_State::setEnabled.
    void ApplyBlocks(fp_State* blocker);
    void ReleaseBlocks(fp_State* blocker);

    // Names compare exactly; a later state with a taken name is not in the table.
    const std::map<std::string, int, std::less<>>& IndexByName() const noexcept { return indexByName_; }
    int DefaultIndex() const noexcept { return defaultIndex_; }
    // The index found by the last name lookup.
    int TargetId() const noexcept { return targetId_; }
    fp_StateList& States() noexcept { return *states_; }

private:
    // The state at that index; null outside the list or for an empty slot.
    fp_State* At(int index) const;

    engine::Ref<fp_Component> component_;
    fp_StateList* states_ = nullptr;
    std::map<std::string, int, std::less<>> indexByName_;
    int defaultIndex_ = -1;
    int targetId_ = -1;
};

}  // namespace fp
