#pragma once
// A named state of an fp_Component: an optional preset text whose values the state applies
// while it is enabled, and the indices of the states it blocks while enabled. States are
// inspector data; the component's fp_StateManager switches them and rebuilds the values.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/TextAsset.h"

namespace fp {

class fp_ComponentPreset;
class fp_StateManager;

class fp_State {
public:
    fp_State(std::string typeName, std::string name, engine::TextAsset* textAsset = nullptr);
    // A fresh copy of the inspector data (names, text, blocking list): no manager, no parsed
    // preset, disabled, no blockers.
    std::shared_ptr<fp_State> CloneSetup() const;

    // Set by the manager's constructor; null until then.
    fp_StateManager* StateManager = nullptr;
    std::string TypeName;
    std::string Name;
    engine::Ref<engine::TextAsset> PresetText;
    // The parsed preset; made by the manager (or the component for its default state).
    std::shared_ptr<fp_ComponentPreset> Preset;
    // Indices into the component's state list of the states this one blocks while enabled.
    std::vector<int> BlockedStates;

    bool Enabled() const noexcept { return enabled_; }
    // With a manager, enabling imposes this state's blocking list and disabling relaxes it.
    void setEnabled(bool value);

    // The enabled states that currently block this one.
    std::vector<fp_State*>& Blockers() noexcept { return blockers_; }
    const std::vector<fp_State*>& Blockers() const noexcept { return blockers_; }
    bool IsBlocked() const noexcept { return !blockers_.empty(); }
    int BlockerCount() const noexcept { return static_cast<int>(blockers_.size()); }
    void AddBlocker(fp_State* blocker);
    void RemoveBlocker(fp_State* blocker);

private:
    bool enabled_ = false;
    std::vector<fp_State*> blockers_;
};

// The states of one component, in priority order (index 0 highest, the default state last).
using fp_StateList = std::vector<std::shared_ptr<fp_State>>;

}  // namespace fp
