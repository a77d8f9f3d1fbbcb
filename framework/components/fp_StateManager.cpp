/*
 * Maps state names to list positions and turns state switches into field values. SetState looks
 * the name up and flips the state, which calls back into ApplyBlocks or ReleaseBlocks;
 * CombineStates then writes the presets afresh. Names and blocking lists both lead to plain
 * indices, so the order of the list must stay as it was when the manager was built.
 */
#include "framework/components/fp_StateManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/components/fp_Component.h"
#include "framework/components/fp_ComponentPreset.h"

namespace fp {

fp_StateManager::fp_StateManager(fp_Component* component, fp_StateList& states)
    : component_(component), states_(&states) {
    // Runs before the loop because it may change the list: the default state has to be last for
    // states.back() below and for defaultIndex_.
    component->RefreshDefaultState();

    for (int i = 0; i < static_cast<int>(states.size()); ++i) {
        if (!states[static_cast<std::size_t>(i)]) {
            // An empty slot in the inspector list keeps its place (the blocking lists count on
            // the indices) but takes no part.
            engine::Debug::LogError("Error (" + component->RuntimeClass().name() + ") on '" +
                                        component->gameObject()->name() + "': the state at index " + std::to_string(i) +
                                        " is missing; it is ignored.",
                                    component);
            continue;
        }
        fp_State& state = *states[static_cast<std::size_t>(i)];
        state.StateManager = this;
        if (indexByName_.contains(state.Name)) {
            engine::Debug::LogWarning("Warning (" + component->RuntimeClass().name() + ") on '" +
                                          component->gameObject()->name() + "': there is more than one state named '" +
                                          state.Name + "'. Only the first one can be switched by name.",
                                      component);
            // The later state stays in the list but never contributes while the default state is on.
            states.back()->BlockedStates.push_back(i);
        } else {
            indexByName_.emplace(state.Name, i);
        }
        if (!state.Preset) state.Preset = std::make_shared<fp_ComponentPreset>();
        if (state.PresetText) state.Preset->LoadText(state.PresetText.get());
    }
    defaultIndex_ = static_cast<int>(states.size()) - 1;
}

fp_State* fp_StateManager::At(int index) const {
    if (!states_ || index < 0 || index >= static_cast<int>(states_->size())) return nullptr;
    return (*states_)[static_cast<std::size_t>(index)].get();
}

fp_StateManager::~fp_StateManager() {
    if (!states_) return;
    // Needs the list to be still alive. The comparison spares a state that another manager has
    // since taken over.
    for (const auto& state : *states_)
        if (state && state->StateManager == this) state->StateManager = nullptr;
}

void fp_StateManager::SetState(std::string_view state, bool enabled) {
    auto it = indexByName_.find(state);
    if (it == indexByName_.end()) return;
    targetId_ = it->second;
    fp_State* target = At(targetId_);
    if (!target) return;
    fp_Component* component = component_.get();
    if (targetId_ == defaultIndex_ && !enabled) {
        engine::Debug::LogWarning("Warning (" +
                                      (component ? component->RuntimeClass().name() : std::string("fp_Component")) +
                                      "): the state '" + std::string(kDefaultStateName) + "' can't be disabled.",
                                  component);
        return;
    }
    // The flag and the blocker lists must be settled before CombineStates reads them, and Refresh
    // comes last so that it follows the rebuilt values.
    target->setEnabled(enabled);
    CombineStates();
    if (component) component->Refresh();
}

void fp_StateManager::Reset() {
    fp_State* defaultState = At(defaultIndex_);
    if (!defaultState) return;
    // Going through setEnabled also takes each state off the blocker lists of others; enabling the
    // default state afterwards puts back the blocks it holds on states with repeated names.
    for (auto& state : *states_)
        if (state) state->setEnabled(false);
    defaultState->setEnabled(true);
    targetId_ = defaultIndex_;
    CombineStates();
}

void fp_StateManager::CombineStates() {
    fp_Component* component = component_.get();
    if (!component || !states_) return;
    // With two states above the default the order is 2, 1, 0: the default preset at 2 first
    // overwrites what a state now switched off had left in its fields, and a field set by both
    // others ends with the value from index 0.
    for (int i = static_cast<int>(states_->size()) - 1; i >= 0; --i) {
        const fp_State* slot = At(i);
        if (!slot) continue;
        const fp_State& state = *slot;
        // The default state is exempt, since its preset need not come from a text. A blocked state
        // stays enabled and contributes again once its last blocker is gone.
        if (i != defaultIndex_ && (!state.Enabled() || state.IsBlocked() || !state.PresetText)) continue;
        if (!state.Preset || !state.Preset->TargetClass()) continue;
        fp_ComponentPreset::Apply(component, state.Preset.get());
    }
}

bool fp_StateManager::IsEnabled(std::string_view state) {
    auto it = indexByName_.find(state);
    if (it == indexByName_.end()) return false;
    targetId_ = it->second;
    const fp_State* target = At(targetId_);
    return target && target->Enabled();
}

void fp_StateManager::ApplyBlocks(fp_State* blocker) {
    if (!blocker || blocker->BlockedStates.empty() || !states_) return;
    for (int index : blocker->BlockedStates)
        if (fp_State* state = At(index)) state->AddBlocker(blocker);
}

void fp_StateManager::ReleaseBlocks(fp_State* blocker) {
    if (!blocker || blocker->BlockedStates.empty() || !states_) return;
    // Reads the same list as ApplyBlocks, so an index taken out while the state is enabled would
    // leave its blocker behind.
    for (int index : blocker->BlockedStates)
        if (fp_State* state = At(index)) state->RemoveBlocker(blocker);
}

}  // namespace fp
