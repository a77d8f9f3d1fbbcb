/*
 * Calls event methods such as OnConversationStart and OnBarkEnd directly on components that run
 * lists of actions, then checks what the actions did. The fixture loads two conversations and
 * hangs a Receiver on the manager, the player and a new character, so a test can tell which object
 * a message reached. Add puts the component under test on that character and sets its trigger. A
 * test then fills the component's start or end list, calls the event with the actor and reads the
 * ears, the captured log, Lua values or object states. Where an effect comes late, frames have to
 * be stepped before it shows.
 */
#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/BarkOnDialogueEvent.h"
#include "dialogue/quests/LuaOnDialogueEvent.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/quests/SendMessageOnDialogueEvent.h"
#include "dialogue/quests/SetActiveOnDialogueEvent.h"
#include "dialogue/quests/SetAnimationOnDialogueEvent.h"
#include "dialogue/quests/SetAnimatorStateOnDialogueEvent.h"
#include "dialogue/quests/SetBehaviourEnabledOnDialogueEvent.h"
#include "dialogue/quests/SetComponentEnabledOnDialogueEvent.h"
#include "dialogue/quests/SetQuestStateOnDialogueEvent.h"
#include "dialogue/quests/StartConversationOnDialogueEvent.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;

// Hears messages and notes them with their argument.
class Receiver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Receiver, engine::MonoBehaviour>& c) {
        // The casts pick the overload, since &Receiver::Ping alone is ambiguous. Both go under one
        // name, so a message sent without a text is noted as "ping()" and one with "hello" as
        // "ping(hello)".
        c.method("Ping", static_cast<void (Receiver::*)()>(&Receiver::Ping));
        c.method("Ping", static_cast<void (Receiver::*)(std::string)>(&Receiver::Ping));
        c.method(TrackerUpdateMessage, &Receiver::OnTracker);
        c.method(BarkController::BarkStartMessage, &Receiver::OnBark);
        c.method(ConversationController::ConversationStartMessage, &Receiver::OnConversation);
    }
    void Ping() { heard.push_back("ping()"); }
    void Ping(std::string text) { heard.push_back("ping(" + text + ")"); }
    void OnTracker() { heard.push_back("tracker"); }
    void OnBark(engine::Transform*) { heard.push_back("bark"); }
    void OnConversation(engine::Transform*) { heard.push_back("conversation"); }
    // Grows in order of arrival and is not emptied between events, so a test that counts from a
    // certain point has to clear it there.
    std::vector<std::string> heard;
};

class EventActions : public testing::ConversationFixture {
protected:
    void SetUp() override {
        // Has to come first: manager, ui and actor, used below, are not set in this class.
        ConversationFixture::SetUp();
        Conversation* barks = b.Conv(1, "Barks");
        DatabaseBuilder::Link(b.Entry(barks, 0, 1, ""), b.Entry(barks, 1, 2, "Hey"));
        Conversation* talk = b.Conv(3, "Talk");
        DatabaseBuilder::Link(b.Entry(talk, 0, 1, ""), b.Entry(talk, 1, 2, "Talking"));
        manager->AddDatabase(b.Finish());
        manager->setDialogueUI(ui);
        engine::Runtime::step();
        // The ears are added after the step, so nothing sent during setup is in their lists.
        managerEar = manager->gameObject()->AddComponent<Receiver>();
        playerEar = actor->gameObject()->AddComponent<Receiver>();
        character = engine::GameObject::Create("Character");
        characterEar = character->AddComponent<Receiver>();
    }

    // The default trigger is OnConversation; a test that calls a bark event must pass OnBark, or
    // the list does not run.
    template <class T>
    T* Add(DialogueEvent event = DialogueEvent::OnConversation) {
        T* c = character->AddComponent<T>();
        c->trigger = event;
        return c;
    }
    // Builds a condition from one Lua expression; Lua("false") never holds. Lua::Run still finds
    // the type inside the tests, because a name before :: is looked up with functions ignored.
    static Condition Lua(const char* text) {
        Condition c;
        c.luaConditions = {text};
        return c;
    }

    DatabaseBuilder b;
    Receiver* managerEar = nullptr;
    Receiver* playerEar = nullptr;
    Receiver* characterEar = nullptr;
    engine::GameObject* character = nullptr;
    // Built with the fixture, before SetUp, so it covers the whole test.
    engine::LogCapture log;
};

TEST_F(EventActions, ListsRunInOrderPassingOverFalseConditions) {
    auto* lua = Add<LuaOnDialogueEvent>();
    LuaOnDialogueEvent::LuaAction first, skipped, last, empty;
    // An unset variable is nil, and joining nil to a text is an error in Lua, hence the "or ''" in
    // the first action. The later ones rely on it having run.
    first.luaCode = "Variable['Trace'] = (Variable['Trace'] or '') .. 'a'";
    skipped.condition = Lua("false");
    skipped.luaCode = "Variable['Trace'] = Variable['Trace'] .. 'x'";
    last.luaCode = "Variable['Trace'] = Variable['Trace'] .. 'b'";
    lua->onStart = {first, skipped, last, empty};
    lua->OnConversationStart(actor);
    EXPECT_EQ(DialogueLua::GetVariable("Trace").AsString(), "ab");
    // Every action that ran, the empty one too, had the tracker updated.
    EXPECT_EQ(std::count(managerEar->heard.begin(), managerEar->heard.end(), "tracker"), 3);

    lua->OnBarkStart(actor);  // another event: nothing
    lua->setEnabled(false);
    // A direct call reaches the method even on a disabled component, so the component has to check
    // this itself. Another run would have made the trace "abab".
    lua->OnConversationStart(actor);  // disabled: nothing
    EXPECT_EQ(DialogueLua::GetVariable("Trace").AsString(), "ab");
}

TEST_F(EventActions, SendMessageWithAndWithoutParameterAndOnceAfterTheEnd) {
    auto* send = Add<SendMessageOnDialogueEvent>();
    send->once = true;
    SendMessageOnDialogueEvent::SendMessageAction bare, withText;
    // With no target set, the message goes to the component's own object, the character.
    bare.methodName = "Ping";
    withText.methodName = "Ping";
    withText.parameter = "hello";
    withText.target = actor;
    send->onStart = {bare, withText};
    send->onEnd = {bare};
    // Turns false once the component is gone, which the raw pointer cannot show.
    engine::Ref<SendMessageOnDialogueEvent> ref(send);
    send->OnConversationStart(actor);
    // Stepping before the check would also expose a removal that takes effect late.
    engine::Runtime::step();
    EXPECT_TRUE(static_cast<bool>(ref));  // the start alone never removes it
    EXPECT_EQ(characterEar->heard, std::vector<std::string>{"ping()"});
    EXPECT_EQ(playerEar->heard, std::vector<std::string>{"ping(hello)"});
    send->OnConversationEnd(actor);
    engine::Runtime::step();
    EXPECT_FALSE(static_cast<bool>(ref));
    // One ping from the start list and one from the end list. The outer parentheses keep the comma
    // in the braces from splitting the macro's arguments.
    EXPECT_EQ(characterEar->heard, (std::vector<std::string>{"ping()", "ping()"}));
}

TEST_F(EventActions, BarkReactionBarksAtTheEventsActor) {
    auto* bark = Add<BarkOnDialogueEvent>();
    BarkOnDialogueEvent::BarkAction action;
    action.conversation = "Barks";
    // Only the speaker is named, so the bark heard at the player comes from the actor passed to
    // the event.
    action.speaker = conversant;
    bark->onEnd = {action};
    bark->OnConversationEnd(actor);
    EXPECT_EQ(std::count(playerEar->heard.begin(), playerEar->heard.end(), "bark"), 1);
}

TEST_F(EventActions, SetActiveFlipsAndQuestStateShowsItsAlertThenUpdatesTheTracker) {
    engine::GameObject* door = engine::GameObject::Create("Door");
    door->SetActive(false);
    auto* active = Add<SetActiveOnDialogueEvent>();
    SetActiveOnDialogueEvent::SetActiveAction flip;
    flip.target = door->transform();
    // Flip goes by the door's present state: inactive, then active after the first event, then
    // inactive again after the second.
    flip.state = Toggle::Flip;
    active->onStart = {flip};
    active->OnConversationStart(actor);
    EXPECT_TRUE(door->activeSelf());
    active->OnConversationStart(actor);
    EXPECT_FALSE(door->activeSelf());

    // Starts as unassigned, so Success further down has to come from the action.
    Lua::Run("Item['Gate'] = { Name = 'Gate', State = 'unassigned' }");
    auto* quest = Add<SetQuestStateOnDialogueEvent>();
    SetQuestStateOnDialogueEvent::SetQuestStateAction set, blank;
    set.questName = "Gate";
    set.questState = QuestState::Success;
    set.alertMessage = "Gate done";
    // The blank action names no quest and stands first, to show that the list goes on past it.
    quest->onEnd = {blank, set};
    // Cleared so that the count below covers the end event alone.
    managerEar->heard.clear();
    quest->OnConversationEnd(actor);
    EXPECT_EQ(QuestLog::GetQuestState("Gate"), QuestState::Success);
    EXPECT_EQ(ui->alert.message, "Gate done");
    EXPECT_EQ(std::count(managerEar->heard.begin(), managerEar->heard.end(), "tracker"), 2);  // the quest's and the action's
}

TEST_F(EventActions, AnimationActionsCrossFadeOrWarnAndTheListGoesOn) {
    engine::AnimationClip* clip = engine::AnimationClip::Create("Wave", 1.0f);
    auto* animation = character->AddComponent<engine::Animation>();
    animation->AddClip(clip, "Wave");
    auto* animate = Add<SetAnimationOnDialogueEvent>();
    SetAnimationOnDialogueEvent::SetAnimationAction elsewhere, wave;
    // Put first in the list, so wave playing afterwards proves that the warning did not stop the
    // run.
    elsewhere.target = actor;  // no Animation there
    elsewhere.animationClip = clip;
    wave.animationClip = clip;
    animate->onStart = {elsewhere, wave};
    animate->OnConversationStart(actor);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no Animation on Player"));
    EXPECT_TRUE(animation->IsPlaying("Wave"));

    // An Animator is not an Animation: the character has the second, and the warning is still due.
    auto* state = Add<SetAnimatorStateOnDialogueEvent>();
    SetAnimatorStateOnDialogueEvent::SetAnimatorStateAction run;
    run.stateName = "Run";
    state->onEnd = {run};
    state->OnConversationEnd(actor);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no Animator on Character"));
}

TEST_F(EventActions, StartConversationWithNoFieldsUsesTheCharacterAndTheEventsActor) {
    // With OnBark as trigger, the events of the conversation it starts do not run the list again.
    auto* start = Add<StartConversationOnDialogueEvent>(DialogueEvent::OnBark);
    StartConversationOnDialogueEvent::StartConversationAction action;
    action.conversation = "Talk";
    start->onEnd = {action};
    start->OnBarkEnd(actor);
    ASSERT_TRUE(DialogueManager::IsConversationActive());
    // The roles turn round: the component's own object becomes the actor, and the event's actor
    // becomes the conversant.
    EXPECT_EQ(DialogueManager::CurrentActor(), character->transform());
    EXPECT_EQ(DialogueManager::CurrentConversant(), actor);
}

TEST_F(EventActions, DelayedListsWaitAFrameOrTwoSecondsOfGameTime) {
    engine::GameObject* lamp = engine::GameObject::Create("Lamp");
    auto* light = lamp->AddComponent<Receiver>();
    auto* components = Add<SetComponentEnabledOnDialogueEvent>();
    SetComponentEnabledOnDialogueEvent::SetComponentEnabledAction off;
    off.target = light;
    off.state = Toggle::False;
    components->onStart = {off};
    components->waitOneFrameOnStart = true;
    components->OnConversationStart(actor);
    EXPECT_TRUE(light->enabled());
    engine::Runtime::step();  // the end of this frame, then the next
    engine::Runtime::step();
    EXPECT_FALSE(light->enabled());

    for (const float scale : {1.0f, 0.0f}) {
        auto* behaviours = Add<SetBehaviourEnabledOnDialogueEvent>();
        SetBehaviourEnabledOnDialogueEvent::SetBehaviourEnabledAction on;
        // The state is left at its default, which enables the target.
        on.target = light;
        behaviours->onEnd = {on};
        behaviours->waitOneFrameOnEnd = true;
        light->setEnabled(false);
        // Set before the event, so the whole wait runs at this scale. At 1 the light is still off
        // after 1.5 seconds and on after 2.5, past the two-second mark; at 0 game time stands
        // still and it stays off.
        engine::Time::setTimeScale(scale);
        behaviours->OnConversationEnd(actor);
        engine::Runtime::runFor(1.5f);
        EXPECT_FALSE(light->enabled());
        engine::Runtime::runFor(1.0f);
        EXPECT_EQ(light->enabled(), scale > 0) << scale;
        engine::Object::DestroyImmediate(behaviours);
    }
    // The scale is global and the last pass leaves it at 0, which would stall game-time waits in
    // later tests. The loop uses EXPECT, not ASSERT, so a failed check still gets here.
    engine::Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace dialogue
