/*
 * Holds a state's enabled flag and its list of blockers. Switching the flag goes through the
 * manager, which calls AddBlocker or RemoveBlocker on the states this one lists; CombineStates
 * later reads both.
 */
#include "framework/components/fp_State.h"

#include <algorithm>

#include "framework/components/fp_StateManager.h"

namespace fp {

fp_State::fp_State(std::string typeName, std::string name, engine::TextAsset* textAsset)
    : TypeName(std::move(typeName)), Name(std::move(name)), PresetText(textAsset) {}

std::shared_ptr<fp_State> fp_State::CloneSetup() const {
    auto copy = std::make_shared<fp_State>(TypeName, Name, PresetText.get());
    copy->BlockedStates = BlockedStates;
    return copy;
}

void fp_State::setEnabled(bool value) {
    enabled_ = value;
    if (!StateManager) return;
    if (value)
        StateManager->ApplyBlocks(this);
    else
        StateManager->ReleaseBlocks(this);
}

void fp_State::AddBlocker(fp_State* blocker) {
    // One entry per blocker, so enabling a state twice still takes a single RemoveBlocker to undo.
    if (std::find(blockers_.begin(), blockers_.end(), blocker) == blockers_.end()) blockers_.push_back(blocker);
}

void fp_State::RemoveBlocker(fp_State* blocker) {
    auto it = std::find(blockers_.begin(), blockers_.end(), blocker);
    if (it != blockers_.end()) blockers_.erase(it);
}

}  // namespace fp
