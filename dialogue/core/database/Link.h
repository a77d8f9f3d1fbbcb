#pragma once
// A link between dialogue entries, named by conversation and entry ids on both ends, so that a
// link may lead into another conversation; and the priority of entries and links.

#include <cstdint>

#include "dialogue/core/OptionalText.h"

namespace dialogue {

struct ChatMapperLink;

// The conversation model tries links from Highest down to Lowest.
enum class ConditionPriority : std::int32_t { Lowest = 0, Low = 1, Normal = 2, High = 3, Highest = 4 };

class ConditionPriorityTools {
public:
    // The imported priority words read as Highest, High, Low and Lowest; anything else as Normal.
    static ConditionPriority ParsePriority(OptionalText word);
};

class Link {
public:
    std::int32_t originConversationID = 0;
    std::int32_t originDialogueID = 0;
    std::int32_t destinationConversationID = 0;
    std::int32_t destinationDialogueID = 0;
    bool isConnector = false;
    ConditionPriority priority = ConditionPriority::Normal;

    Link() = default;
    Link(std::int32_t originConversationID, std::int32_t originDialogueID, std::int32_t destinationConversationID,
         std::int32_t destinationDialogueID);
    Link(const Link&) = default;
    Link& operator=(const Link&) = default;
    // A conversation id of 0 on either end reads as the id of the conversation the link belongs
    // to, when that is positive.
    explicit Link(const ChatMapperLink* imported);

    friend bool operator==(const Link&, const Link&) = default;
};

}  // namespace dialogue
