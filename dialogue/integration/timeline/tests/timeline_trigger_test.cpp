// The timeline trigger: which event values fire it, the one-frame delay of start and enable, the
// track bindings, the condition with `once`, the scene teardown, a missing director and a
// disabled trigger.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/timeline/TimelineTrigger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collision2D.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TrackAsset.h"

namespace dialogue {
namespace {

using Event = DialogueTriggerEvent;

// A timeline of three tracks, one clip each, and a director for it on a "Cutscene" object apart
// from the trigger's own object (so that destroying the trigger leaves the director to look at).
class TimelineTriggers : public testing::ConversationFixture {
protected:
    // The base fixture is set up first, and the timeline is complete before the director receives
    // it. The loop makes tracks A, B and C in that order, which the binding test reads back as
    // output tracks 0, 1 and 2.
    void SetUp() override {
        ConversationFixture::SetUp();
        timeline = engine::ScriptableObject::CreateInstance<engine::TimelineAsset>();
        for (const char* name : {"A", "B", "C"}) timeline->CreateTrack(name)->CreateClip(
            engine::ScriptableObject::CreateInstance<engine::PlayableAsset>());
        director = engine::GameObject::Create("Cutscene")->AddComponent<engine::PlayableDirector>();
        director->setPlayableAsset(timeline);
        other = engine::GameObject::Create("Visitor");
        otherCollider = other->AddComponent<engine::BoxCollider>();
        otherCollider2D = engine::GameObject::Create("Visitor 2D")->AddComponent<engine::BoxCollider2D>();
    }

    // The object stays inactive while the fields are set, so that Awake and OnEnable first run
    // with the event and the director in place. With active false, the caller switches it on and
    // can look at the state right after.
    TimelineTrigger* Trigger(Event event, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create("Trigger");
        go->SetActive(false);
        auto* trigger = go->AddComponent<TimelineTrigger>();
        trigger->trigger = event;
        trigger->playableDirector = director;
        if (active) go->SetActive(true);
        return trigger;
    }
    bool Playing() const { return director->state() == engine::PlayState::Playing; }
    // Stops the shared director, so that a later Playing() reflects only what happened after this
    // call.
    void Reset() { director->Stop(); }

    engine::TimelineAsset* timeline = nullptr;
    engine::PlayableDirector* director = nullptr;
    engine::GameObject* other = nullptr;
    engine::BoxCollider* otherCollider = nullptr;
    engine::BoxCollider2D* otherCollider2D = nullptr;
    engine::LogCapture log;
};

// Pairs 14 messages with 7 trigger values, 98 runs, and expects a start only on the value listed
// with the message. The names do not map one to one: a 2D collision enter counts as
// OnTriggerEnter, a 3D one as OnCollisionEnter, and both collision exits count as OnTriggerExit.
TEST_F(TimelineTriggers, ContactAndDialogueEventsFireOnTheirValues) {
    engine::Collision hit;
    hit.collider = otherCollider;
    engine::Collision2D hit2D;
    hit2D.collider = otherCollider2D;
    struct Case {
        const char* what;
        std::function<void(TimelineTrigger*)> send;
        Event fires;
    };
    const std::vector<Case> cases = {
        {"trigger enter", [&](TimelineTrigger* t) { t->OnTriggerEnter(otherCollider); }, Event::OnTriggerEnter},
        {"trigger enter 2D", [&](TimelineTrigger* t) { t->OnTriggerEnter2D(otherCollider2D); }, Event::OnTriggerEnter},
        {"collision enter 2D", [&](TimelineTrigger* t) { t->OnCollisionEnter2D(hit2D); }, Event::OnTriggerEnter},
        {"collision enter", [&](TimelineTrigger* t) { t->OnCollisionEnter(hit); }, Event::OnCollisionEnter},
        {"trigger exit", [&](TimelineTrigger* t) { t->OnTriggerExit(otherCollider); }, Event::OnTriggerExit},
        {"trigger exit 2D", [&](TimelineTrigger* t) { t->OnTriggerExit2D(otherCollider2D); }, Event::OnTriggerExit},
        {"collision exit", [&](TimelineTrigger* t) { t->OnCollisionExit(hit); }, Event::OnTriggerExit},
        {"collision exit 2D", [&](TimelineTrigger* t) { t->OnCollisionExit2D(hit2D); }, Event::OnTriggerExit},
        {"use", [&](TimelineTrigger* t) { t->OnUse(other->transform()); }, Event::OnUse},
        {"use without argument", [](TimelineTrigger* t) { t->OnUse(); }, Event::OnUse},
        {"use with text", [](TimelineTrigger* t) { t->OnUse(std::string("hello")); }, Event::OnUse},
        {"bark end", [&](TimelineTrigger* t) { t->OnBarkEnd(other->transform()); }, Event::OnBarkEnd},
        {"conversation end", [&](TimelineTrigger* t) { t->OnConversationEnd(other->transform()); },
         Event::OnConversationEnd},
        {"sequence end", [&](TimelineTrigger* t) { t->OnSequenceEnd(other->transform()); }, Event::OnSequenceEnd},
    };
    const Event values[] = {Event::OnBarkEnd,       Event::OnConversationEnd, Event::OnSequenceEnd, Event::OnTriggerEnter,
                            Event::OnUse,           Event::OnTriggerExit,     Event::OnCollisionEnter};
    for (const Case& c : cases) {
        for (Event value : values) {
            TimelineTrigger* trigger = Trigger(value);
            // The step lets Start run before the message is sent, and the stop after it leaves the
            // message as the only thing that can start the director.
            engine::Runtime::step();
            Reset();
            c.send(trigger);
            EXPECT_EQ(Playing(), value == c.fires) << c.what << " with trigger " << static_cast<int>(value);
            // Destroyed at once, so the next pair does not meet this trigger. None of the values
            // is OnDestroy, so the removal is not an event under test.
            engine::Object::DestroyImmediate(trigger->gameObject());
        }
    }
}

// Start runs inside the first step, so that trigger plays in the second. OnEnable runs inside
// SetActive, outside a step, so a single step is enough there.
TEST_F(TimelineTriggers, StartAndEnablePlayOneFrameLater) {
    Trigger(Event::OnStart);
    engine::Runtime::step();  // Start runs in this frame
    EXPECT_FALSE(Playing());
    engine::Runtime::step();
    EXPECT_TRUE(Playing());

    // The director still plays from the first half and would spoil the checks that follow.
    Reset();
    TimelineTrigger* onEnable = Trigger(Event::OnEnable, false);
    onEnable->gameObject()->SetActive(true);
    EXPECT_FALSE(Playing());
    engine::Runtime::step();
    EXPECT_TRUE(Playing());
}

// Four entries meet three tracks: a, null and c go to tracks 0, 1 and 2, while extra at index 3
// has no track and must be passed over without an error in the log.
TEST_F(TimelineTriggers, EntryIGoesToTrackIEmptiesAndEntriesPastTheTracksAreSkipped) {
    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* c = engine::GameObject::Create("c");
    engine::GameObject* extra = engine::GameObject::Create("extra");
    TimelineTrigger* trigger = Trigger(Event::OnUse);
    trigger->bindings = {a, nullptr, c, extra};
    trigger->OnUse();
    EXPECT_TRUE(Playing());
    EXPECT_EQ(director->GetGenericBinding(timeline->GetOutputTrack(0)), a);
    EXPECT_EQ(director->GetGenericBinding(timeline->GetOutputTrack(1)), nullptr);
    EXPECT_EQ(director->GetGenericBinding(timeline->GetOutputTrack(2)), c);
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
}

// A failed condition must not use up the single firing: the first OnUse neither plays nor removes
// the component, the second plays and then removes it.
TEST_F(TimelineTriggers, OnceWithAFailingConditionKeepsListeningUntilItPasses) {
    TimelineTrigger* trigger = Trigger(Event::OnUse);
    trigger->once = true;
    trigger->condition.emplace();
    trigger->condition->luaConditions = {"Variable[\"Open\"] == true"};
    // A Ref turns null when its object is destroyed, so it can still be asked once the raw pointer
    // is no longer usable.
    const engine::Ref<TimelineTrigger> alive(trigger);
    trigger->OnUse();
    engine::Runtime::step();
    EXPECT_FALSE(Playing());
    // ASSERT rather than EXPECT, because the lines below dereference the trigger.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(trigger->IsFiring());
    DialogueLua::SetVariable("Open", true);
    trigger->OnUse();
    EXPECT_TRUE(Playing());
    // The component is looked at after a step, which gives a deferred removal time to happen.
    engine::Runtime::step();
    EXPECT_FALSE(alive) << "once: removed after the firing that passed";
}

TEST_F(TimelineTriggers, DestroyFiresButNotWhileTheLevelUnloads) {
    Trigger(Event::OnDestroy);
    // Finding it by name works because this is the only object called Trigger so far.
    engine::GameObject* first = engine::GameObject::Find("Trigger");
    engine::Object::DestroyImmediate(first);
    EXPECT_TRUE(Playing());

    Reset();
    TimelineTrigger* unloading = Trigger(Event::OnDestroy);
    engine::Runtime::step();
    // The event and the way of destroying are the same as above; the unload message makes the
    // difference by turning AcceptsDisableAndDestroy off.
    unloading->gameObject()->SendMessage(LevelWillBeUnloadedMessage);
    EXPECT_FALSE(unloading->AcceptsDisableAndDestroy());
    engine::Object::DestroyImmediate(unloading->gameObject());
    EXPECT_FALSE(Playing());
}

TEST_F(TimelineTriggers, WithoutADirectorItReportsAnErrorAndStaysArmed) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    bare->SetActive(false);
    auto* trigger = bare->AddComponent<TimelineTrigger>();
    trigger->once = true;
    bare->SetActive(true);
    const engine::Ref<TimelineTrigger> alive(trigger);
    // The event was left at its default, so the error expected below also relies on that default
    // answering to OnUse.
    trigger->OnUse();
    // Gives a deferred removal time to happen, so that a live Ref afterwards shows that once was
    // not used up.
    engine::Runtime::step();
    EXPECT_TRUE(log.contains(engine::LogType::Error, "no Playable Director"));
    EXPECT_TRUE(alive);
    EXPECT_FALSE(trigger->IsFiring());

    // Given only a timeline asset, Awake makes the director on the trigger's object.
    engine::GameObject* withAsset = engine::GameObject::Create("With asset");
    withAsset->SetActive(false);
    auto* own = withAsset->AddComponent<TimelineTrigger>();
    // Set while the object is inactive, since Awake needs it on activation.
    own->timelineAsset = timeline;
    withAsset->SetActive(true);
    ASSERT_NE(own->playableDirector.get(), nullptr);
    EXPECT_EQ(own->playableDirector->gameObject(), withAsset);
    EXPECT_EQ(own->playableDirector->playableAsset(), timeline);
}

// Being disabled silences use and contact, but OnDisable fires from the switching off itself, and
// OnDestroy still fires on a component that was disabled earlier.
TEST_F(TimelineTriggers, ADisabledTriggerIgnoresUseAndContactButNotItsLifeEvents) {
    TimelineTrigger* use = Trigger(Event::OnUse);
    use->setEnabled(false);
    use->OnUse();
    use->OnTriggerEnter(otherCollider);
    EXPECT_FALSE(Playing());

    TimelineTrigger* disable = Trigger(Event::OnDisable);
    disable->setEnabled(false);
    EXPECT_TRUE(Playing());
    Reset();
    TimelineTrigger* destroy = Trigger(Event::OnDestroy);
    destroy->setEnabled(false);
    // Disabling is not the event chosen here, so only the destruction below may start the
    // director.
    EXPECT_FALSE(Playing());
    engine::Object::DestroyImmediate(destroy->gameObject());
    EXPECT_TRUE(Playing());
}

}  // namespace
}  // namespace dialogue
