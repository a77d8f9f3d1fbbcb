#include "ai/tactical/AgentVoice.h"

namespace ai {

void AgentVoice::Describe(engine::reflection::ClassBuilder<AgentVoice, engine::MonoBehaviour>& c) {
    c.method("PlayAlert", &AgentVoice::PlayAlert);
}

}  // namespace ai
