#pragma once
// The Animator trigger names a panel is shown and hidden with; empty means no animation.

#include <string>

#include "dialogue/ui/engineui/EngineUITexts.h"

namespace dialogue {

struct AnimationTransitions {
    std::string showTrigger;
    std::string hideTrigger;

    AnimationTransitions() = default;
    AnimationTransitions(std::string show, std::string hide) : showTrigger(std::move(show)), hideTrigger(std::move(hide)) {}
    // The default pair of the animated panels.
    static AnimationTransitions Default() {
        return {std::string(EngineUITexts::DefaultShowTrigger), std::string(EngineUITexts::DefaultHideTrigger)};
    }
};

}  // namespace dialogue
