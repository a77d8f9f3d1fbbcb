#pragma once
// The soldier's barks, as the agent core uses them: the alert line when it becomes alerted. The
// weighted clip sets of every category and their chances are filled in here by the voice's work.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentVoice : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentVoice, engine::MonoBehaviour>& c);

    virtual void PlayAlert() {}
};

}  // namespace ai
