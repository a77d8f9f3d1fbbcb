/*
 * Holds the events in five groups and gives each message a one-line handler that invokes the
 * matching event. A message comes in under the name registered in Describe, its handler takes the
 * argument by value or as a pointer, and Invoke passes it to the listeners. The handlers share no
 * state and rely on no order, so an end is passed on even if no start was heard.
 */
#pragma once
// Inspector events for the dialogue engine's messages: on a conversation participant, a bark's
// speaker or listener, a sequence's participant or the Dialogue Manager's object, each message
// that reaches the object invokes exactly its event with the message's argument.

#include <string>
#include <vector>

#include "dialogue/core/conversation/Response.h"
#include "dialogue/core/conversation/Subtitle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace engine {
class Transform;
}

namespace dialogue {

// Each argument type gets a named class of its own, so the groups below can declare members
// without spelling out the template. The classes add no behaviour to UnityEvent.
class TransformEvent : public engine::UnityEvent<engine::Transform*> {};
class SubtitleEvent : public engine::UnityEvent<Subtitle> {};
class ResponsesEvent : public engine::UnityEvent<std::vector<Response>> {};
class StringEvent : public engine::UnityEvent<std::string> {};

// Everything one conversation can report. Cancelled and ended are separate events, for the whole
// conversation as for a single line, and neither handler invokes the other's event.
struct ConversationEvents {
    TransformEvent onConversationStart;
    TransformEvent onConversationEnd;
    TransformEvent onConversationCancelled;
    SubtitleEvent onConversationLine;
    SubtitleEvent onConversationLineEnd;
    SubtitleEvent onConversationLineCancelled;
    ResponsesEvent onConversationResponseMenu;
    // A timeout carries no argument, so the plain event type serves.
    engine::UnityEvent<> onConversationTimeout;
    TransformEvent onLinkedConversationStart;
};

// Start and end carry a transform, which the handlers below name as the listener; the line itself
// arrives as a subtitle.
struct BarkEvents {
    TransformEvent onBarkStart;
    TransformEvent onBarkEnd;
    SubtitleEvent onBarkLine;
};

struct SequenceEvents {
    TransformEvent onSequenceStart;
    TransformEvent onSequenceEnd;
};

// The three string events carry the value their handlers name quest. The tracker update carries
// nothing, so a listener has to look up for itself what changed.
struct QuestEvents {
    StringEvent onQuestStateChange;
    StringEvent onQuestTrackingEnabled;
    StringEvent onQuestTrackingDisabled;
    engine::UnityEvent<> onUpdateQuestTracker;
};

struct PauseEvents {
    engine::UnityEvent<> onDialoguePause;
    engine::UnityEvent<> onDialogueUnpause;
};

// The component itself: public event groups to attach listeners to, and handlers that do no
// filtering. In particular they do not test enabled(), unlike PauseGameOnConversation, which does
// so for starts.
class DialogueEvents : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DialogueEvents, engine::MonoBehaviour>& c);

    // Held by value: no event is ever missing.
    ConversationEvents conversationEvents;
    BarkEvents barkEvents;
    SequenceEvents sequenceEvents;
    QuestEvents questEvents;
    PauseEvents pauseEvents;

    void OnConversationStart(engine::Transform* actor) { conversationEvents.onConversationStart.Invoke(actor); }
    void OnConversationEnd(engine::Transform* actor) { conversationEvents.onConversationEnd.Invoke(actor); }
    void OnConversationCancelled(engine::Transform* actor) { conversationEvents.onConversationCancelled.Invoke(actor); }
    // The subtitle is this handler's own copy and is moved into the event, which saves a second
    // copy. Do not read it after the Invoke; the same holds for the response list and the quest
    // strings below.
    void OnConversationLine(Subtitle subtitle) { conversationEvents.onConversationLine.Invoke(std::move(subtitle)); }
    void OnConversationLineEnd(Subtitle subtitle) { conversationEvents.onConversationLineEnd.Invoke(std::move(subtitle)); }
    void OnConversationLineCancelled(Subtitle subtitle) {
        conversationEvents.onConversationLineCancelled.Invoke(std::move(subtitle));
    }
    void OnConversationResponseMenu(std::vector<Response> responses) {
        conversationEvents.onConversationResponseMenu.Invoke(std::move(responses));
    }
    void OnConversationTimeout() { conversationEvents.onConversationTimeout.Invoke(); }
    void OnLinkedConversationStart(engine::Transform* actor) { conversationEvents.onLinkedConversationStart.Invoke(actor); }
    void OnBarkStart(engine::Transform* listener) { barkEvents.onBarkStart.Invoke(listener); }
    void OnBarkEnd(engine::Transform* listener) { barkEvents.onBarkEnd.Invoke(listener); }
    void OnBarkLine(Subtitle subtitle) { barkEvents.onBarkLine.Invoke(std::move(subtitle)); }
    void OnSequenceStart(engine::Transform* listener) { sequenceEvents.onSequenceStart.Invoke(listener); }
    void OnSequenceEnd(engine::Transform* listener) { sequenceEvents.onSequenceEnd.Invoke(listener); }
    void OnQuestStateChange(std::string quest) { questEvents.onQuestStateChange.Invoke(std::move(quest)); }
    void OnQuestTrackingEnabled(std::string quest) { questEvents.onQuestTrackingEnabled.Invoke(std::move(quest)); }
    void OnQuestTrackingDisabled(std::string quest) { questEvents.onQuestTrackingDisabled.Invoke(std::move(quest)); }
    // The one handler named without On; Describe binds it to TrackerUpdateMessage and it invokes
    // onUpdateQuestTracker.
    void UpdateTracker() { questEvents.onUpdateQuestTracker.Invoke(); }
    void OnDialoguePause() { pauseEvents.onDialoguePause.Invoke(); }
    void OnDialogueUnpause() { pauseEvents.onDialogueUnpause.Invoke(); }
};

}  // namespace dialogue
