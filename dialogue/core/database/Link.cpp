/*
 * Turns imported link records into Link values and priority words into ConditionPriority. An
 * import fills the ids and the connector flag; priority stays Normal until LinkTools copies the
 * destination entry's.
 */
#include "dialogue/core/database/Link.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/ChatMapperRecords.h"

namespace dialogue {

ConditionPriority ConditionPriorityTools::ParsePriority(OptionalText word) {
    if (!word) return ConditionPriority::Normal;
    // Paired by position with PriorityWords, so both must keep one order, and a fifth word would
    // index past this array.
    constexpr ConditionPriority values[] = {ConditionPriority::Highest, ConditionPriority::High, ConditionPriority::Low,
                                            ConditionPriority::Lowest};
    for (std::size_t i = 0; i < PriorityWords.size(); ++i)
        if (*word == PriorityWords[i]) return values[i];
    return ConditionPriority::Normal;
}

Link::Link(std::int32_t originConversation, std::int32_t originDialogue, std::int32_t destinationConversation,
           std::int32_t destinationDialogue)
    : originConversationID(originConversation),
      originDialogueID(originDialogue),
      destinationConversationID(destinationConversation),
      destinationDialogueID(destinationDialogue) {}

Link::Link(const ChatMapperLink* imported) {
    if (!imported) return;
    // A negative owner becomes 0, so an end without its own id stays 0. With ConversationID 7,
    // OriginConvoID 0 and DestinationConvoID 3, the link runs from 7 to 3.
    const std::int32_t owner = imported->ConversationID > 0 ? imported->ConversationID : 0;
    originConversationID = imported->OriginConvoID != 0 ? imported->OriginConvoID : owner;
    destinationConversationID = imported->DestinationConvoID != 0 ? imported->DestinationConvoID : owner;
    originDialogueID = imported->OriginDialogID;
    destinationDialogueID = imported->DestinationDialogID;
    isConnector = imported->IsConnector;
}

}  // namespace dialogue
