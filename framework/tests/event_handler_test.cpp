// The event hub: building the event table from a hub's fields, binding components' methods by
// prefix and exact signature, pending registrations, unregistering, and the dump.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_Activity.h"
#include "framework/events/fp_Attempt.h"
#include "framework/events/fp_EventDump.h"
#include "framework/events/fp_EventHandler.h"
#include "framework/events/fp_Message.h"
#include "framework/events/fp_Value.h"

namespace fp {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::reflection::ClassBuilder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests how a hub turns its published fields into events and binds component methods to them by
// name prefix and exact signature. TestHub declares the events, Player answers them and logs its
// callbacks and messages, and Misfit offers methods with wrong signatures. A test usually makes a
// hub and a component on separate objects, calls Register by hand and then fires events to see who
// answers. Registering comes first, since an event without a handler falls back to its default
// answer.
class TestHub : public fp_EventHandler {
public:
    static void Describe(ClassBuilder<TestHub, fp_EventHandler>& c) {
        EventField(c, "Jump", &TestHub::Jump);
        EventField(c, "Fire", &TestHub::Fire);
        EventField(c, "UseItem", &TestHub::UseItem);
        EventField(c, "Stop", &TestHub::Stop);
        EventField(c, "HudText", &TestHub::HudText);
        EventField(c, "GetCount", &TestHub::GetCount);
        EventField(c, "Health", &TestHub::Health);
    }
    // The slots are filled when the hub wakes. Their template arguments fix what a handler must
    // look like: fp_Message<std::string, int> takes a string and returns an int, while
    // fp_Attempt<> takes nothing and returns a bool.
    fp_EventSlot<fp_Activity<>> Jump;
    fp_EventSlot<fp_Attempt<>> Fire;
    fp_EventSlot<fp_Attempt<std::string>> UseItem;
    fp_EventSlot<fp_Message<>> Stop;
    fp_EventSlot<fp_Message<std::string>> HudText;
    fp_EventSlot<fp_Message<std::string, int>> GetCount;
    fp_EventSlot<fp_Value<float>> Health;
};

// A more derived hub: its own fields come first.
class DerivedHub : public TestHub {
public:
    static void Describe(ClassBuilder<DerivedHub, TestHub>& c) {
        EventField(c, "Crouch", &DerivedHub::Crouch);
        c.field("Broken", &DerivedHub::Broken);  // not published as an event: cannot be created
    }
    fp_EventSlot<fp_Activity<int>> Crouch;
    int Broken = 0;
};

// Answers several events, one method per prefix.
class Player : public engine::MonoBehaviour {
public:
    static void Describe(ClassBuilder<Player, engine::MonoBehaviour>& c) {
        c.method("Started_Jump", &Player::Started_Jump);
        c.method("Stopped_Jump", &Player::Stopped_Jump);
        c.method("AllowStart_Jump", &Player::AllowStart_Jump);
        c.method("Attempt_Fire", &Player::Attempt_Fire);
        c.method("Attempt_UseItem", &Player::Attempt_UseItem);
        c.method("Receive_Stop", &Player::Receive_Stop);
        c.method("Receive_HudText", &Player::Receive_HudText);
        c.method("Receive_GetCount", &Player::Receive_GetCount);
        c.method("get_Value_Health", &Player::get_Value_Health);
        c.method("set_Value_Health", &Player::set_Value_Health);
        c.method("Started_Nothing", &Player::Started_Nothing);  // no such event: ignored
        c.method("MyStarted_Jump", &Player::Started_Nothing);   // prefix inside: cached, never bound
        c.method("Started_Jump_NoBind", &Player::Started_Nothing);
    }
    void Started_Jump() { log.push_back(name() + ".jump"); }
    void Stopped_Jump() { log.push_back(name() + ".land"); }
    bool AllowStart_Jump() { return allowJump; }
    bool Attempt_Fire() { return false; }
    bool Attempt_UseItem(std::string item) { return item == "key"; }
    void Receive_Stop() { log.push_back(name() + ".stop"); }
    // The const reference still fits an event declared with std::string. Receive_GetCount takes
    // its string by value and is bound just as well.
    void Receive_HudText(const std::string& text) { log.push_back(name() + ".hud " + text); }
    int Receive_GetCount(std::string) { return 5; }
    float get_Value_Health() const { return health; }
    void set_Value_Health(float value) { health = value; }
    void Started_Nothing() { log.push_back("never"); }

    std::vector<std::string> log;
    bool allowJump = true;
    float health = 10.0f;
};

// Handlers whose signatures do not fit, beside one that does.
class Misfit : public engine::MonoBehaviour {
public:
    static void Describe(ClassBuilder<Misfit, engine::MonoBehaviour>& c) {
        c.method("AllowStart_Jump", &Misfit::AllowStart_Jump);
        c.method("Attempt_Fire", &Misfit::Attempt_Fire);
        c.method("Receive_HudText", &Misfit::Receive_HudText);
        c.method("get_Value_Health", &Misfit::get_Value_Health);
        c.method("Started_Jump", &Misfit::Started_Jump);
    }
    void AllowStart_Jump() {}                         // returns nothing, should return bool
    bool Attempt_Fire(std::string) { return false; }  // the attempt takes no argument
    void Receive_HudText(std::string, int) {}         // two parameters
    int get_Value_Health() { return 1; }              // int is not float
    void Started_Jump() { ++jumps; }
    int jumps = 0;
};

class EventHandlerTest : public engine::testing::EngineTest {
protected:
    // The new object is active, so the hub wakes within AddComponent and its events exist when
    // this returns.
    TestHub* MakeHub() { return engine::GameObject::Create("hub")->AddComponent<TestHub>(); }
    Player* MakePlayer(const char* name) { return engine::GameObject::Create(name)->AddComponent<Player>(); }
};

TEST_F(EventHandlerTest, WakingBuildsOneKeyPerPrefixOfEachEvent) {
    TestHub* hub = MakeHub();
    ASSERT_TRUE(hub->Initialized());
    ASSERT_TRUE(hub->Jump);
    EXPECT_EQ(hub->Jump->EventName(), "Jump");
    EXPECT_EQ(&hub->Health->ArgumentType(), &engine::reflection::TypeOf<float>());
    EXPECT_EQ(&hub->GetCount->ReturnType(), &engine::reflection::TypeOf<int>());
    const auto& events = hub->Events();
    // The sum follows the kinds of event: six keys for the activity Jump, one for each of the two
    // attempts, three for the three messages, and two for the value's getter and setter, 13 in
    // all.
    EXPECT_EQ(events.size(), 6u + 1 + 1 + 3 + 2);
    for (const char* key :
         {"Started_Jump", "Stopped_Jump", "AllowStart_Jump", "AllowStop_Jump", "StartFailed_Jump", "StopFailed_Jump"})
        EXPECT_EQ(events.at(key), hub->Jump.get()) << key;
    EXPECT_EQ(events.at("get_Value_Health"), hub->Health.get());
    EXPECT_EQ(events.at("set_Value_Health"), hub->Health.get());
}

TEST_F(EventHandlerTest, DerivedHubFieldsComeFirstAndAFieldThatIsNoEventIsReported) {
    LogCapture log;
    auto* hub = engine::GameObject::Create("hub")->AddComponent<DerivedHub>();
    std::vector<std::string> names;
    // The fields of the most derived class come first, then those of its base, each group in the
    // order in which Describe lists them.
    for (const auto* f : fp_EventHandler::GetFields(*hub)) names.push_back(f->name());
    EXPECT_THAT(names,
                ElementsAre("Crouch", "Broken", "Jump", "Fire", "UseItem", "Stop", "HudText", "GetCount", "Health"));
    // The field that is no event costs one error and nothing more: the hub finishes waking and the
    // events beside it are made.
    EXPECT_TRUE(hub->Initialized());
    EXPECT_TRUE(hub->Crouch);
    ASSERT_EQ(log.count(LogType::Error), 1);
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("'Broken'"));
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("DerivedHub"));
}

TEST_F(EventHandlerTest, RegisteredComponentAnswersEveryKind) {
    TestHub* hub = MakeHub();
    Player* p = MakePlayer("p");
    LogCapture log;
    hub->Register(p);
    EXPECT_EQ(log.count(), 0) << "unknown event names and mid-name prefixes pass silently";

    EXPECT_TRUE(hub->Jump->TryStart());
    hub->Jump->Stop();
    // The false proves that the handler was bound, because an attempt that nobody answers returns
    // true.
    EXPECT_FALSE(hub->Fire->Try());
    EXPECT_TRUE(hub->UseItem->Try("key"));
    EXPECT_FALSE(hub->UseItem->Try("map"));
    hub->Stop->Send();
    hub->HudText->Send("hello");
    EXPECT_EQ(hub->GetCount->Send("ammo"), 5);
    // Both calls end in the player's health field: the setter stores 3 there and the getter reads
    // it back, replacing the initial 10.
    hub->Health->Set(3.0f);
    EXPECT_EQ(hub->Health->Get(), 3.0f);
    EXPECT_THAT(p->log, ElementsAre("p.jump", "p.land", "p.stop", "p.hud hello"));

    // Jump was stopped above, so the refusal that follows comes from the start condition and not
    // from a jump still running.
    p->allowJump = false;
    EXPECT_FALSE(hub->Jump->TryStart());
}

TEST_F(EventHandlerTest, MethodCacheTakesPrefixedNamesButNotExcludedOnes) {
    const auto& methods = fp_EventHandler::GetScriptMethods(*MakePlayer("p")).Methods;
    std::vector<std::string> names;
    for (const auto* m : methods) names.push_back(m->name());
    EXPECT_THAT(names, ::testing::Contains("MyStarted_Jump"));
    // The name begins with a valid prefix, but its _NoBind ending keeps it out of the cache.
    EXPECT_THAT(names, ::testing::Not(::testing::Contains("Started_Jump_NoBind")));
    EXPECT_THAT(names, ::testing::Not(::testing::Contains("Awake")));
    // Comparing addresses shows that two objects of one class share a single cached method list.
    EXPECT_EQ(&fp_EventHandler::GetScriptMethods(*MakePlayer("q")),
              &fp_EventHandler::GetScriptMethods(*MakePlayer("r")));
}

TEST_F(EventHandlerTest, PrefixRulePassesOverAnEarlyUnderscore) {
    struct Case {
        const char* name;
        const char* prefix;
    };
    // In get_Value_Health the underscore at index 3 is too early to end the prefix, so the cut
    // falls after the one at index 9. In a_b the only underscore is at index 1, which leaves an
    // empty prefix. AllowStart_Jump_Now is cut after index 10, and the later underscore stays in
    // the event name.
    for (const Case& c : {Case{"Started_Jump", "Started_"}, Case{"get_Value_Health", "get_Value_"},
                          Case{"set_Value_Health", "set_Value_"}, Case{"Jump", ""}, Case{"a_b", ""},
                          Case{"AllowStart_Jump_Now", "AllowStart_"}})
        EXPECT_EQ(fp_EventHandler::PrefixOf(c.name), c.prefix) << c.name;
    // Each supported prefix must come back whole, as a prefix cut at another place would not lead
    // to its event's key.
    for (std::string_view prefix : fp_EventHandler::SupportedPrefixes())
        EXPECT_EQ(fp_EventHandler::PrefixOf(std::string(prefix) + "Event"), prefix);
}

TEST_F(EventHandlerTest, SignatureMismatchesAreReportedAndOnlyThoseMethodsSkipped) {
    TestHub* hub = MakeHub();
    auto* m = engine::GameObject::Create("m")->AddComponent<Misfit>();
    LogCapture log;
    hub->Register(m);
    const auto errors = log.messages(LogType::Error);
    // Four of the five methods do not fit, and each gives one error.
    ASSERT_EQ(errors.size(), 4u);
    // Contains is used instead of an index, so the test does not depend on the order in which the
    // methods are visited.
    EXPECT_THAT(errors, ::testing::Contains(AllOf(HasSubstr("AllowStart_Jump"), HasSubstr("returns void"),
                                                  HasSubstr("should return bool"))));
    EXPECT_THAT(errors, ::testing::Contains(AllOf(HasSubstr("parameter of type string"), HasSubstr("Attempt_Fire"),
                                                  HasSubstr("should be of type void"))));
    EXPECT_THAT(errors, ::testing::Contains(AllOf(HasSubstr("Receive_HudText"), HasSubstr("2 parameters"))));
    EXPECT_THAT(errors, ::testing::Contains(AllOf(HasSubstr("get_Value_Health"), HasSubstr("returns int"),
                                                  HasSubstr("should return float"))));
    EXPECT_TRUE(hub->Jump->TryStart()) << "the condition was not bound";
    EXPECT_EQ(m->jumps, 1) << "the component's fitting method was";
    // The handler with the extra argument would have returned false here too, but the result is
    // true because the attempt was left unanswered.
    EXPECT_TRUE(hub->Fire->Try());
}

TEST_F(EventHandlerTest, ComponentsRegisteredBeforeTheHubWakesAreBoundInReverseOrder) {
    auto* go = engine::GameObject::Create("hub");
    // An inactive object keeps the hub from waking, so there is no event table yet and Register
    // can only put the components on a waiting list.
    go->SetActive(false);
    auto* hub = go->AddComponent<TestHub>();
    ASSERT_FALSE(hub->Initialized());
    Player* a = MakePlayer("a");
    Player* b = MakePlayer("b");
    Player* c = MakePlayer("c");
    for (Player* p : {a, b, c}) hub->Register(p);
    hub->Unregister(b);  // before waking: the table is empty, nothing happens
    // Unregister left the waiting list alone, so b is still on it and is bound with the others
    // when the hub wakes.
    EXPECT_EQ(hub->PendingTargets().size(), 3u);
    // Waking works through the waiting list from its end and empties it, so a, b, c are bound as
    // c, b, a.
    go->SetActive(true);
    EXPECT_TRUE(hub->PendingTargets().empty());
    // Each player logs to its own list; the binding order shows in the chain's entries.
    std::vector<std::string> targets;
    for (const auto& e : hub->Stop->BoundEntries(0))
        if (e.target) targets.push_back(e.target->name());
    EXPECT_THAT(targets, ElementsAre("c", "b", "a"));
}

TEST_F(EventHandlerTest, UnregisterRemovesHandlersOfEveryPrefixAndTheAttemptAnswersTrueAgain) {
    TestHub* hub = MakeHub();
    Player* p = MakePlayer("p");
    Player* q = MakePlayer("q");
    hub->Register(q);
    hub->Register(p);  // answers the attempt: the later binding replaces q's
    LogCapture log;
    hub->Unregister(p);
    EXPECT_EQ(log.count(), 0);
    // Removing p does not bring back the handler of q that it replaced: the attempt returns to its
    // default, true, although q would answer false.
    EXPECT_TRUE(hub->Fire->Try());
    p->allowJump = false;
    // Only q's condition is left and it allows the jump, so p's refusal, set just above, no longer
    // counts.
    EXPECT_TRUE(hub->Jump->TryStart());
    hub->HudText->Send("x");
    EXPECT_THAT(p->log, ElementsAre());
    EXPECT_THAT(q->log, ElementsAre("q.jump", "q.hud x"));
    // Goes through every delegate field of the activity, as a leftover in any of them would still
    // call p.
    for (int i = 0; i < hub->Jump->DelegateFieldCount(); ++i) EXPECT_FALSE(hub->Jump->HasTarget(i, p));

    hub->Unregister(MakePlayer("stranger"));  // never registered: nothing, no report
    EXPECT_EQ(log.count(), 0);
}

TEST_F(EventHandlerTest, UnregisteringTheOnlyHandlerOfATypedMessageReportsNothing) {
    TestHub* hub = MakeHub();
    Player* p = MakePlayer("p");
    hub->Register(p);
    hub->Register(p);
    LogCapture log;
    // The player was bound twice, and this one call takes off both bindings, which leaves the
    // chain empty without a report.
    hub->Unregister(p);
    EXPECT_TRUE(hub->HudText->Send.empty());
    EXPECT_EQ(log.count(), 0);
}

TEST_F(EventHandlerTest, RegisteringTwiceRunsTheStartCallbackTwice) {
    TestHub* hub = MakeHub();
    Player* p = MakePlayer("p");
    hub->Register(p);
    // Registering does not look for an earlier binding of the same component. Start callbacks pile
    // up, so one start logs two entries, whereas an attempt's handler is replaced.
    hub->Register(p);
    hub->Jump->TryStart();
    EXPECT_THAT(p->log, ElementsAre("p.jump", "p.jump"));
}

TEST_F(EventHandlerTest, MissingTargetsAreReported) {
    TestHub* hub = MakeHub();
    LogCapture log;
    hub->Register(nullptr);
    hub->Unregister(nullptr);
    // One error for each of the two calls, and neither of them throws.
    EXPECT_EQ(log.count(LogType::Error), 2);
}

TEST_F(EventHandlerTest, DestroyedComponentIsSkippedByEveryEvent) {
    TestHub* hub = MakeHub();
    Player* p = MakePlayer("p");
    hub->Register(p);
    // The player is destroyed without being unregistered, so its bindings are still in the events
    // when they fire.
    engine::Object::DestroyImmediate(p->gameObject());
    EXPECT_TRUE(hub->Jump->TryStart());
    hub->HudText->Send("x");
    // With no live getter the value reads as 0 and not as the player's 10. The message with a
    // return value likewise gives 0 in place of 5.
    EXPECT_EQ(hub->Health->Get(), 0.0f);
    EXPECT_EQ(hub->GetCount->Send("a"), 0);
}

class EmptyHub : public fp_EventHandler {
public:
    static void Describe(ClassBuilder<EmptyHub, fp_EventHandler>&) {}
};

TEST_F(EventHandlerTest, HubWithoutEventFieldsIsReported) {
    LogCapture log;
    auto* hub = engine::GameObject::Create("empty")->AddComponent<EmptyHub>();
    // Having no events is only worth a warning, and the hub still counts as initialized.
    ASSERT_EQ(log.count(LogType::Warning), 1);
    EXPECT_THAT(log.messages(LogType::Warning)[0], HasSubstr("empty"));
    EXPECT_TRUE(hub->Initialized());
}

TEST_F(EventHandlerTest, InstantiatedHubMakesEventsOfItsOwn) {
    TestHub* original = MakeHub();
    original->Register(MakePlayer("p"));
    auto* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->Initialized());
    // If the copy shared the original's event objects, the handler of p would answer for both hubs
    // and the copy's attempt would be false as well.
    EXPECT_NE(copy->Jump.get(), original->Jump.get());
    EXPECT_TRUE(copy->Fire->Try()) << "the copy's attempt is unanswered";
    EXPECT_FALSE(original->Fire->Try());
}

TEST_F(EventHandlerTest, DumpListsBoundMethodsPerKindWithoutDefaults) {
    TestHub* hub = MakeHub();
    hub->Register(MakePlayer("p"));
    // Kinds are asked for in lower case and head their sections in upper case. The unknown kind
    // does not stop the two valid ones from being listed.
    const std::string all = fp_EventDump::Dump(*hub, {"activity", "value", "bogus"});
    EXPECT_THAT(all, HasSubstr("ACTIVITY\n"));
    EXPECT_THAT(all, HasSubstr("VALUE\n"));
    // The player has no stop condition, so that column stays empty instead of naming the default
    // delegate.
    EXPECT_THAT(all, HasSubstr("Jump | start condition: p (Player).AllowStart_Jump | stop condition:  | start: "));
    EXPECT_THAT(all, HasSubstr("Health | getter: p (Player).get_Value_Health | setter: p (Player).set_Value_Health"));
    EXPECT_THAT(all, ::testing::Not(HasSubstr("NoOp")));
    const std::string one = fp_EventDump::Dump(*hub, {"message"});
    // With a single kind asked for, the heading is left out and only the event lines remain.
    EXPECT_THAT(one, ::testing::Not(HasSubstr("MESSAGE")));
    EXPECT_THAT(one, HasSubstr("HudText | p (Player).Receive_HudText"));
}

}  // namespace
}  // namespace fp
