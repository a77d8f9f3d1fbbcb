#pragma once
// The bark engine: picks one valid line of a conversation, shows it on the speaker's bark UI,
// tells the participants, plays its sequence and waits until both are done.

#include <memory>
#include <string>
#include <string_view>

#include "dialogue/core/conversation/Subtitle.h"
#include "dialogue/quests/BarkHistory.h"
#include "dialogue/quests/IBarkUI.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace dialogue {

class DialogueDatabase;
class DialogueEntry;
class Sequencer;

class BarkController {
public:
    // A null database means the merged one; a null history picks at random and remembers nothing.
    static engine::IEnumerator Bark(std::string conversationTitle, engine::Transform* speaker,
                                    engine::Transform* listener, std::shared_ptr<BarkHistory> history,
                                    DialogueDatabase* database = nullptr, bool stopAtFirstValid = false);
    // A line already built; speaker and listener are those of its character records.
    static engine::IEnumerator BarkSubtitle(Subtitle subtitle, bool skipSequence);
    // A line already built, on the given bark UI (none allowed).
    static engine::IEnumerator BarkSubtitle(Subtitle subtitle, engine::Transform* speaker,
                                            engine::Transform* listener, IBarkUI* barkUI);

    static Sequencer* LastSequencer();
    static void setLastSequencer(Sequencer* sequencer);

    // Keyed by the speaker's instance id; a destroyed speaker's entry is dropped.
    static int GetSpeakerCurrentBarkPriority(engine::Transform* speaker);
    static void SetSpeakerCurrentBarkPriority(engine::Transform* speaker, int priority);
    static int GetEntryBarkPriority(const DialogueEntry* entry);
    static bool CheckDontBarkDuringConversation();

    static void InformParticipants(std::string_view message, engine::Transform* speaker, engine::Transform* listener);
    static void InformParticipantsLine(std::string_view message, engine::Transform* speaker, const Subtitle& subtitle);

    // The first bark UI on the speaker or its active children.
    static IBarkUI* FindBarkUI(engine::Transform* speaker);

    // Back to no priorities and no sequencer; part of the stand-in's reset.
    static void Reset();

    static constexpr std::string_view BarkStartMessage = "OnBarkStart";
    static constexpr std::string_view BarkLineMessage = "OnBarkLine";
    static constexpr std::string_view BarkEndMessage = "OnBarkEnd";
    static constexpr std::string_view PriorityField = "Priority";

    // Log texts; {0} the log prefix, then speaker, listener and the title or line.
    static constexpr std::string_view NoTitleLog = "{0} Bark by '{1}' to '{2}' has no conversation title.";
    static constexpr std::string_view NoSpeakerWarning = "{0} Bark by '{1}' to '{2}' in '{3}': no speaker.";
    static constexpr std::string_view NoBarkUIWarning = "{0} '{1}' has no bark UI to bark to '{2}' ('{3}').";
    static constexpr std::string_view NoFirstStateWarning = "{0} Bark by '{1}' to '{2}': '{3}' has no valid entry.";
    static constexpr std::string_view NoLinesWarning = "{0} Bark by '{1}' to '{2}': '{3}' has no valid lines.";
    static constexpr std::string_view NoEntryWarning = "{0} Bark by '{1}' to '{2}': a line of '{3}' has no entry.";
    static constexpr std::string_view LowerPriorityInfo =
        "{0} Bark by '{1}' to '{2}' ('{3}') skipped: a bark of higher priority is playing.";
    static constexpr std::string_view NoLineStateWarning = "{0} Bark by '{1}' to '{2}': no state for the line of '{3}'.";
    static constexpr std::string_view BarkingInfo = "{0} '{1}' barks to '{2}': '{3}'";
    static constexpr std::string_view UIMissingOrDisabledWarning =
        "{0} '{1}' has no enabled bark UI; the line to '{2}' is not shown: '{3}'";
};

}  // namespace dialogue
