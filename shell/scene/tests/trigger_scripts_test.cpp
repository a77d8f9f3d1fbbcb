// The trigger scripts: the object switches acting once for the player and removing themselves,
// the presence trigger, and the one push.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "shell/rules/RuleNames.h"
#include "shell/scene/TriggerScripts.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {
namespace {

using namespace engine;

class TriggerScriptsTest : public ShellTest {
protected:
    // The tests hand this collider straight to the trigger's handlers, so no physical overlap is
    // needed; the tag is what tells a player from a crate.
    static Collider* Body(const std::string& name, std::string_view tag) {
        GameObject* go = GameObject::Create(name);
        go->setTag(std::string(tag));
        return go->AddComponent<BoxCollider>();
    }
};

TEST_F(TriggerScriptsTest, OneShotSwitchesActOnceForTwoPlayersInAFrameAndRemoveThemselves) {
    // States of the objects, one digit each, at three moments: as created, after the trigger's
    // first frame, and after a player has entered.
    struct Case {
        const char* member;
        std::function<TriggerObjectSwitch*()> make;
        std::string start, started, entered;
    };
    // The type travels as an empty type_identity value from which T is read back. The inner lambda
    // creates the trigger only when called, so each case gets its own inside the loop.
    auto make = [](auto tag) {
        using T = typename decltype(tag)::type;
        return []() -> TriggerObjectSwitch* { return GameObject::Create("Trigger")->AddComponent<T>(); };
    };
    // RevealTwo and HideThree put their objects into the opposite state when they start, which is
    // why started differs from start for them. RevealThree also hides a fourth object, hence
    // "0001" to "1110".
    const std::vector<Case> cases{
        {"RevealThree", make(std::type_identity<TriggerRevealThree>{}), "0001", "0001", "1110"},
        {"HideOne", make(std::type_identity<TriggerHideOne>{}), "1", "1", "0"},
        {"RevealTwo", make(std::type_identity<TriggerRevealTwo>{}), "10", "00", "11"},
        {"RevealOne", make(std::type_identity<TriggerRevealOne>{}), "0", "0", "1"},
        {"HideThree", make(std::type_identity<TriggerHideThree>{}), "000", "111", "000"},
        {"Swap", make(std::type_identity<TriggerSwap>{}), "10", "10", "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The trigger removes itself during the case, so the last check needs a reference that
        // notices this; a raw pointer would dangle.
        Ref<TriggerObjectSwitch> trigger = c.make();
        auto objects = Objects(c.start);
        // Assigned before the first step, as some switches already change their objects when they
        // start.
        trigger->Objects = objects;
        Runtime::step();
        EXPECT_EQ(States(objects), c.started);
        trigger->OnTriggerEnter(Body("Crate", "Untagged"));
        EXPECT_EQ(States(objects), c.started);
        EXPECT_FALSE(trigger->triggered);

        trigger->OnTriggerEnter(Body("Player1", rule_names::PlayerTag));
        EXPECT_EQ(States(objects), c.entered);
        // Removal waits for the next step, so the trigger is still there for the second player and
        // only its triggered flag can stop it. Flipping the first object makes a second action
        // visible: it would flip the object back and add to the log.
        SwitchRecorder::log.clear();
        objects[0]->SetActive(!objects[0]->activeSelf());
        trigger->OnTriggerEnter(Body("Player2", rule_names::PlayerTag));  // same frame
        EXPECT_EQ(SwitchRecorder::log.size(), 1u);  // only the test's own switch
        Runtime::step();
        EXPECT_FALSE(trigger);
    }
}

TEST_F(TriggerScriptsTest, PresenceShowsItsObjectEachTimeThePlayerIsInside) {
    auto* trigger = GameObject::Create("Trigger")->AddComponent<TriggerPresence>();
    auto objects = Objects("1");
    trigger->Objects = objects;
    Runtime::step();
    EXPECT_EQ(States(objects), "0");
    Collider* player = Body("Player", rule_names::PlayerTag);
    // Each round adds the state and flag after entering, then after leaving: "1i" and "0o". Two
    // rounds show that this trigger, unlike the one-shot switches, works again and again.
    std::string seen;
    for (int i = 0; i < 2; ++i) {
        trigger->OnTriggerEnter(player);
        seen += States(objects) + (trigger->playerInside ? "i" : "o");
        trigger->OnTriggerExit(Body("Crate", "Untagged"));
        trigger->OnTriggerExit(player);
        seen += States(objects) + (trigger->playerInside ? "i" : "o");
    }
    EXPECT_EQ(seen, "1i0o1i0o");
    Runtime::step();
    EXPECT_TRUE(trigger);
}

TEST_F(TriggerScriptsTest, AnEmptyObjectStopsTheSwitchWithTheTriggerMarked) {
    auto* trigger = GameObject::Create("Trigger")->AddComponent<TriggerRevealThree>();
    auto objects = Objects("000");
    // The empty slot comes third: the first two objects are revealed, then the switch throws
    // before reaching objects[2] in the fourth slot.
    trigger->Objects = {objects[0], objects[1], nullptr, objects[2]};
    EXPECT_THROW(trigger->OnTriggerEnter(Body("Player", rule_names::PlayerTag)), NullReferenceException);
    EXPECT_EQ(States(objects), "110");
    // The flag is already set when the exception comes, so marking happens before the objects are
    // switched.
    EXPECT_TRUE(trigger->triggered);
}

TEST_F(TriggerScriptsTest, ThePushPlaysItsSoundPushesOnceAndIsGone) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<AudioSource>();
    auto* body = box->AddComponent<Rigidbody>();
    // Without gravity the body's motion comes from the push alone.
    body->setUseGravity(false);
    box->AddComponent<BoxCollider>();
    Ref<TriggerPush> push = GameObject::Create("Push")->AddComponent<TriggerPush>();
    push->pushSound = AudioClip::Create("thud", 0.4f);
    push->pushTarget = body;
    push->force = Vector3(0, 0, 500);
    Runtime::step();
    // Drops whatever was logged during start-up, so the count below covers only the entries.
    AudioLog::Clear();

    push->OnTriggerEnter(Body("Crate", "Untagged"));
    Collider* player = Body("Player", rule_names::PlayerTag);
    // Both entries come before any step, while the trigger still exists; one sound in the log
    // means the second was ignored.
    push->OnTriggerEnter(player);
    push->OnTriggerEnter(player);
    EXPECT_TRUE(push->pushed);
    EXPECT_EQ(AudioLog::ForClip("thud").size(), 1u);
    Runtime::step();
    EXPECT_FALSE(push);
    // Read after the step in which the force takes effect. The amount is not predicted, only that
    // it is above zero and stays the same over five more steps, as it would not under a force
    // applied every frame.
    const float speed = body->velocity().z;
    EXPECT_GT(speed, 0.0f);
    Runtime::step(5);
    EXPECT_NEAR(body->velocity().z, speed, 1e-3f);  // no further push
}

}  // namespace
}  // namespace game::testing
