// The player hubs: their event tables, the activity settings made at wake-up, and the states
// that the state-carrying activities switch in the actor's components.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/TextAsset.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_Component.h"
#include "framework/components/fp_State.h"
#include "framework/events/fp_EventHandler.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Runtime;

// Field, kind, argument type, return type (as the type descriptions name them).
struct EventRow {
    // One expected event. The strings are compared exactly with the names the hub reports.
    const char* name;
    const char* kind;
    const char* argument;
    // Compared for rows of kind "Message" only, so just the messages that return something need to
    // fill it in.
    const char* result = "void";
};

// The order is part of the expectation: ExpectEvents compares row i with field i, so a new event
// must be inserted at the place where the hub lists its field.
const std::vector<EventRow> kFirstPersonEvents = {
    {"HudDamage", "Message", "shared_ptr<fp::fp_DamageInfo>"},
    {"HudText", "Message", "string"},
    {"Crosshair", "Value", "Texture"},
    {"CurrentAmmoIcon", "Value", "Texture2D"},
    {"InputSmoothLook", "Value", "Vector2"},
    {"InputRawLook", "Value", "Vector2"},
    {"InputGetButton", "Message", "string", "bool"},
    {"InputGetButtonUp", "Message", "string", "bool"},
    {"InputGetButtonDown", "Message", "string", "bool"},
    {"InputAllowed", "Value", "bool"},
    {"Pause", "Value", "bool"},
    {"CameraLookDirection", "Value", "Vector3"},
    {"CameraToggleView", "Message", "void"},
    {"CameraVerticalJolt", "Message", "float"},
    {"CameraExplosionShake", "Message", "float"},
    {"CameraShakeForce", "Value", "Vector3"},
    {"CameraShake", "Activity", "Vector3"},
    {"CurrentWeaponClipType", "Value", "string"},
    {"AddAmmo", "Attempt", "Value"},
};

// Also used after the table above for the first-person hub, whose own fields come first, so both
// hub tests depend on the order of these rows.
const std::vector<EventRow> kPlayerEvents = {
    {"IsFirstPerson", "Value", "bool"},
    {"IsLocal", "Value", "bool"},
    {"AllowRemoteFire", "Value", "bool"},
    {"Health", "Value", "float"},
    {"MaxHealth", "Value", "float"},
    {"Position", "Value", "Vector3"},
    {"Rotation", "Value", "Vector2"},
    {"BodyYaw", "Value", "float"},
    {"LookPoint", "Value", "Vector3"},
    {"HeadLookDirection", "Value", "Vector3"},
    {"AimDirection", "Value", "Vector3"},
    {"MotorThrottle", "Value", "Vector3"},
    {"InputMoveVector", "Value", "Vector2"},
    {"InputClimb", "Value", "float"},
    {"Dead", "Activity", "void"},
    {"Run", "Activity", "void"},
    {"Jump", "Activity", "void"},
    {"Crouch", "Activity", "void"},
    {"Zoom", "Activity", "void"},
    {"Attack", "Activity", "void"},
    {"Reload", "Activity", "void"},
    {"Climb", "Activity", "void"},
    {"Interact", "Activity", "void"},
    {"SetWeapon", "Activity", "int"},
    {"OutOfControl", "Activity", "void"},
    {"Fire", "Attempt", "void"},
    {"SetPrevWeapon", "Attempt", "void"},
    {"SetNextWeapon", "Attempt", "void"},
    {"SetWeaponByName", "Attempt", "string"},
    {"CurrentWeaponIndex", "Value", "int"},
    {"CurrentWeaponName", "Value", "string"},
    {"CurrentWeaponWielded", "Value", "bool"},
    {"AutoReload", "Attempt", "void"},
    {"CurrentWeaponReloadDuration", "Value", "float"},
    {"GetItemCount", "Message", "string", "int"},
    {"RefillCurrentWeapon", "Attempt", "void"},
    {"CurrentWeaponAmmoCount", "Value", "int"},
    {"CurrentWeaponMaxAmmoCount", "Value", "int"},
    {"CurrentWeaponClipCount", "Value", "int"},
    {"CurrentWeaponType", "Value", "int"},
    {"CurrentWeaponPose", "Value", "int"},
    {"AddItem", "Attempt", "Value"},
    {"RemoveItem", "Attempt", "Value"},
    {"DepleteAmmo", "Attempt", "void"},
    {"Move", "Message", "Vector3"},
    {"Velocity", "Value", "Vector3"},
    {"SlopeLimit", "Value", "float"},
    {"StepOffset", "Value", "float"},
    {"Radius", "Value", "float"},
    {"Height", "Value", "float"},
    {"FallSpeed", "Value", "float"},
    {"FallImpact", "Message", "float"},
    {"HeadImpact", "Message", "float"},
    {"ForceImpact", "Message", "Vector3"},
    {"Stop", "Message", "void"},
    {"Platform", "Value", "Transform"},
    {"Interactable", "Value", "fp_Interactable"},
    {"CanInteract", "Value", "bool"},
    {"GroundTexture", "Value", "Texture"},
    {"SurfaceType", "Value", "fp_SurfaceType"},
};

// Checks the hub's fields against the rows, in order, and that each became its event.
void ExpectEvents(const fp_EventHandler& hub, const std::vector<EventRow>& rows) {
    const auto fields = fp_EventHandler::GetFields(hub);
    // A different size ends the helper here, before fields[i] could run past the end. An ASSERT
    // leaves only this function, so the calling test still goes on with its next line.
    ASSERT_EQ(fields.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Adds the event's name to each failure in this pass; otherwise a mismatch would not show
        // which row it came from.
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(fields[i]->name(), rows[i].name);
        const std::string kind = rows[i].kind;
        const fp_Event* event = nullptr;
        // Looks the event up by its own name and ignores the table's key, so this finds the event
        // wherever it is stored. The field order was already checked through fields[i].
        for (const auto& [key, e] : hub.Events())
            if (e->EventName() == rows[i].name) event = e;
        // Stops before the null pointer is used when no event carries the row's name.
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->KindName(), kind);
        EXPECT_EQ(event->ArgumentType().name(), rows[i].argument);
        if (kind == "Message") {
            EXPECT_EQ(event->ReturnType().name(), rows[i].result);
        }
    }
}

// A state-aware component with the states the activities switch.
class Stateful : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<Stateful, fp_Component>&) {}
    Stateful() {
        // These states are made without a preset text, so the tests can watch them being switched
        // on and off without any field changing.
        for (const char* name : {"Crouch", "Attack", "Zoom"})
            States.push_back(std::make_shared<fp_State>("Stateful", name));
    }
};

class PlayerHubTest : public engine::testing::EngineTest {
protected:
    // The object is active when the component is added, so the hub has already woken up on return:
    // the tests use its events at once, without a frame in between.
    fp_FirstPersonEventHandler* MakeHub() {
        return GameObject::Create("Player")->AddComponent<fp_FirstPersonEventHandler>();
    }
};

TEST_F(PlayerHubTest, FirstPersonHubCreatesItsNineteenEventsBeforeTheSixtyPlayerEvents) {
    fp_FirstPersonEventHandler* hub = MakeHub();
    ASSERT_TRUE(hub->Initialized());
    std::vector<EventRow> all = kFirstPersonEvents;
    // Gives 19 + 60 = 79 rows, the first-person ones in front.
    all.insert(all.end(), kPlayerEvents.begin(), kPlayerEvents.end());
    ExpectEvents(*hub, all);
    // The last event of each table, checked through the hub's public members as well as through
    // reflection.
    EXPECT_TRUE(hub->AddAmmo);
    EXPECT_TRUE(hub->SurfaceType);
}

TEST_F(PlayerHubTest, PlayerHubAloneCreatesTheSixtyPlayerEvents) {
    auto* hub = GameObject::Create("Npc")->AddComponent<fp_PlayerEventHandler>();
    ASSERT_TRUE(hub->Initialized());
    ExpectEvents(*hub, kPlayerEvents);
}

TEST_F(PlayerHubTest, WakeUpSetsTheActivityTimeSettings) {
    fp_FirstPersonEventHandler* hub = MakeHub();
    EXPECT_FLOAT_EQ(hub->SetWeapon->AutoDuration(), 1.0f);
    EXPECT_FLOAT_EQ(hub->SetWeapon->MinPause(), 0.2f);
    EXPECT_FLOAT_EQ(hub->Reload->AutoDuration(), 1.0f);
    EXPECT_FLOAT_EQ(hub->Zoom->MinDuration(), 0.2f);
    EXPECT_FLOAT_EQ(hub->Crouch->MinDuration(), 0.5f);
    EXPECT_FLOAT_EQ(hub->Jump->MinPause(), 0.0f);
    // The others keep the defaults.
    EXPECT_FLOAT_EQ(hub->Attack->AutoDuration(), -1.0f);
    EXPECT_FLOAT_EQ(hub->Run->MinPause(), 0.0f);
    EXPECT_FLOAT_EQ(hub->CameraShake->AutoDuration(), -1.0f);
}

TEST_F(PlayerHubTest, SetWeaponWithNobodyAnsweringStopsAfterOneSecondAndThenPauses) {
    fp_FirstPersonEventHandler* hub = MakeHub();
    ASSERT_TRUE(hub->SetWeapon->TryStart(2));
    // The argument given to TryStart stays readable on the activity while it runs.
    EXPECT_EQ(hub->SetWeapon->ArgumentAs(), 2);
    Runtime::runFor(0.95f);
    EXPECT_TRUE(hub->SetWeapon->Active());
    Runtime::runFor(0.1f);
    ASSERT_FALSE(hub->SetWeapon->Active());
    EXPECT_FALSE(hub->SetWeapon->TryStart(3));
    Runtime::runFor(0.25f);
    EXPECT_TRUE(hub->SetWeapon->TryStart(3));
}

TEST_F(PlayerHubTest, MinimumDurationsAndJumpRestartingInTheFrameItStopped) {
    fp_FirstPersonEventHandler* hub = MakeHub();
    ASSERT_TRUE(hub->Crouch->TryStart());
    ASSERT_TRUE(hub->Zoom->TryStart());
    Runtime::runFor(0.25f);
    // At 0.25 s Zoom is past its minimum of 0.2 s, but Crouch has to last 0.5 s and refuses. After
    // 0.3 s more, at 0.55 s, Crouch may stop too.
    EXPECT_TRUE(hub->Zoom->TryStop());
    EXPECT_FALSE(hub->Crouch->TryStop());
    Runtime::runFor(0.3f);
    EXPECT_TRUE(hub->Crouch->TryStop());

    ASSERT_TRUE(hub->Jump->TryStart());
    Runtime::step();
    ASSERT_TRUE(hub->Jump->TryStop());
    // No frame passes between the stop and this start, so it succeeds only because Jump's minimum
    // pause is 0.
    EXPECT_TRUE(hub->Jump->TryStart());
}

// Root (hub, A) > child (B) > grandchild (C, D; and E disabled). Only A stands below no other
// state-aware component.
class PlayerHubStateTest : public PlayerHubTest {
protected:
    // The root stays inactive while the tree is built, so the hub wakes up only when all
    // components are in place. Waking it earlier would let it collect its state targets before the
    // children exist.
    void SetUp() override {
        PlayerHubTest::SetUp();
        GameObject* root = GameObject::Create("Player");
        root->SetActive(false);
        hub = root->AddComponent<fp_FirstPersonEventHandler>();
        a = root->AddComponent<Stateful>();
        GameObject* child = GameObject::Create("Arm");
        child->transform()->SetParent(root->transform());
        b = child->AddComponent<Stateful>();
        GameObject* grandchild = GameObject::Create("Hand");
        grandchild->transform()->SetParent(child->transform());
        c = grandchild->AddComponent<Stateful>();
        d = grandchild->AddComponent<Stateful>();
        e = grandchild->AddComponent<Stateful>();
        // Disabled before the root is activated, so e is already out of play when the hub wakes
        // up.
        e->setEnabled(false);
        root->SetActive(true);
        Runtime::step();  // past the components' Start, which resets their states
    }
    // Leaves out e, which is disabled and expected to stay unswitched; the tests that need it
    // check it by name.
    std::vector<Stateful*> All() const { return {a, b, c, d}; }

    fp_FirstPersonEventHandler* hub = nullptr;
    Stateful *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
};

TEST_F(PlayerHubStateTest, OnlyComponentsBelowNoStateAwareComponentAreTargets) {
    // One target is enough to reach the whole tree: b, c and d are switched through a, as the
    // tests below show. Listing them here as well would switch them more than once.
    ASSERT_EQ(hub->StateTargets.size(), 1u);
    EXPECT_EQ(hub->StateTargets[0].get(), a);
}

TEST_F(PlayerHubStateTest, CrouchSwitchesItsStateInTheTargetsAndBelow) {
    ASSERT_TRUE(hub->Crouch->TryStart());
    for (Stateful* s : All()) EXPECT_TRUE(s->StateEnabled("Crouch")) << s->gameObject()->name();
    // Only the state named like the activity changes; the other states of the same component stay
    // off.
    EXPECT_FALSE(a->StateEnabled("Attack"));
    EXPECT_FALSE(e->StateEnabled("Crouch"));  // disabled components are passed over

    // Crouch must last at least 0.5 s, so an earlier TryStop would be refused and the state would
    // stay on.
    Runtime::runFor(0.6f);
    ASSERT_TRUE(hub->Crouch->TryStop());
    for (Stateful* s : All()) EXPECT_FALSE(s->StateEnabled("Crouch")) << s->gameObject()->name();
}

TEST_F(PlayerHubStateTest, AttackStateStaysOnAfterItStopsUntilTheStatesAreRefreshed) {
    ASSERT_TRUE(hub->Attack->TryStart());
    ASSERT_TRUE(hub->Zoom->TryStart());
    EXPECT_TRUE(c->StateEnabled("Attack"));
    // Unlike Crouch, whose state goes off with the activity, Attack leaves its state on here, in
    // the target as well as below it.
    hub->Attack->Stop();
    EXPECT_TRUE(a->StateEnabled("Attack"));
    EXPECT_TRUE(c->StateEnabled("Attack"));

    // Brings the states back in line with the activities: Attack has stopped, so its state goes
    // off, while Zoom is still running and keeps its own.
    hub->RefreshActivityStates();
    for (Stateful* s : All()) {
        EXPECT_FALSE(s->StateEnabled("Attack")) << s->gameObject()->name();
        EXPECT_TRUE(s->StateEnabled("Zoom")) << s->gameObject()->name();  // still running
    }
}

TEST_F(PlayerHubStateTest, HubWideSetAndResetReachEveryTarget) {
    // No activity is started here; the hub switches the state directly, and it still reaches the
    // components below the target.
    hub->SetState("Zoom", true, true);
    for (Stateful* s : All()) EXPECT_TRUE(s->StateEnabled("Zoom"));
    hub->ResetState();
    EXPECT_FALSE(a->StateEnabled("Zoom"));
}

// A component whose Crouch state lowers its height through a preset text.
class CrouchProbe : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<CrouchProbe, fp_Component>& c) {
        // The name must equal the word in the preset line "Height 1", since that is how the
        // preset's value finds this field.
        c.field("Height", &CrouchProbe::Height);
    }
    CrouchProbe() {
        // The preset is a small text: one line with the component type, then one line per field
        // with its value. Applying it sets Height to 1.
        States.push_back(std::make_shared<fp_State>(
            "CrouchProbe", "Crouch", engine::TextAsset::Create("ComponentType CrouchProbe\nHeight 1\n", "crouch")));
    }
    // The value that must come back when the state is switched off.
    float Height = 2.0f;
};

TEST_F(PlayerHubTest, CrouchAppliesTheStatePresetInTargetsAndBelowAndStoppingRestoresIt) {
    // Done before the first CrouchProbe is created, because its constructor already sets up a
    // preset that refers to the type by name.
    engine::reflection::Register<CrouchProbe>();
    GameObject* root = GameObject::Create("Player");
    // Kept inactive until Legs is attached, so that the hub wakes up with the whole tree present.
    root->SetActive(false);
    auto* hub = root->AddComponent<fp_FirstPersonEventHandler>();
    auto* body = root->AddComponent<CrouchProbe>();
    GameObject* child = GameObject::Create("Legs");
    child->transform()->SetParent(root->transform());
    auto* legs = child->AddComponent<CrouchProbe>();
    root->SetActive(true);
    // Lets the components' Start run first, since it resets their states and could otherwise undo
    // the crouch.
    Runtime::step();

    ASSERT_TRUE(hub->Crouch->TryStart());
    EXPECT_FLOAT_EQ(body->Height, 1.0f);
    // Legs is not a target itself, because body stands above it; it gets the preset through body.
    EXPECT_FLOAT_EQ(legs->Height, 1.0f);
    // Longer than Crouch's 0.5 s minimum, so that the stop is accepted.
    Runtime::runFor(0.6f);
    ASSERT_TRUE(hub->Crouch->TryStop());
    EXPECT_FLOAT_EQ(body->Height, 2.0f);
    EXPECT_FLOAT_EQ(legs->Height, 2.0f);
}

TEST_F(PlayerHubTest, BindingAMissingOrNamelessActivityLogsAnErrorNamingTheHub) {
    fp_FirstPersonEventHandler* hub = MakeHub();
    LogCapture log;
    hub->BindStateToActivityOnStart(nullptr);
    EXPECT_EQ(log.count(LogType::Error), 1);
    // The hub's object is called "Player", so the message shows which hub was given the bad
    // activity.
    EXPECT_TRUE(log.contains(LogType::Error, "Player"));
    fp_Activity<> nameless("");
    // Taken beforehand so that the last check holds however many callbacks a new activity starts
    // with.
    const int before = nameless.StartCallbacks.count();
    hub->BindStateToActivity(&nameless);
    // The count runs on from the null case: 1 before, and the single call with an empty name adds
    // 2.
    EXPECT_EQ(log.count(LogType::Error), 3);
    // The refused activity must be left as it was, with no start callback added.
    EXPECT_EQ(nameless.StartCallbacks.count(), before);
}

}  // namespace
}  // namespace fp
