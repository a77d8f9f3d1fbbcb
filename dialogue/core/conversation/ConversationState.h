#pragma once
// One step of a conversation: the line to say now and the responses that may follow it.

#include <vector>

#include "dialogue/core/conversation/Response.h"
#include "dialogue/core/conversation/Subtitle.h"

namespace dialogue {

class ConversationState {
public:
    Subtitle subtitle;
    std::vector<Response> npcResponses;
    std::vector<Response> pcResponses;
    bool isGroup = false;

    ConversationState(Subtitle subtitle, std::vector<Response> npcResponses, std::vector<Response> pcResponses,
                      bool isGroup)
        : subtitle(std::move(subtitle)),
          npcResponses(std::move(npcResponses)),
          pcResponses(std::move(pcResponses)),
          isGroup(isGroup) {}

    bool HasAnyResponse() const { return HasNPCResponse() || HasPCResponses(); }
    bool HasNPCResponse() const { return !npcResponses.empty(); }
    const Response* FirstNPCResponse() const { return HasNPCResponse() ? &npcResponses.front() : nullptr; }
    bool HasPCResponses() const { return !pcResponses.empty(); }
    // Exactly one PC response, and its text does not force a menu.
    bool HasPCAutoResponse() const { return pcResponses.size() == 1 && !pcResponses.front().formattedText.forceMenu; }
    const Response* PCAutoResponse() const { return HasPCAutoResponse() ? &pcResponses.front() : nullptr; }
    bool IsGroup() const { return isGroup; }
};

}  // namespace dialogue
