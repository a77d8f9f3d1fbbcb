// The body temperature: the deepest zone's pull, the clamp, the Changed event, the screen
// effect's switch and the damage each frame; the zones, the warming pickup and the thermometer.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/UIProgressBar.h"
#include "engine/widgetkit/UIWidget.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "shell/rules/TemperatureZones.h"
#include "shell/rules/tests/RulesFixture.h"

namespace game::testing {
namespace {

using namespace engine;

// Collects the Changed values while it lives.
struct ChangedLog : MonoBehaviour {
    std::vector<float> values;
    void OnChanged(float t) { values.push_back(t); }
    // The handler list belongs to the class and outlasts the object, so OnDestroy has to take this
    // entry out again.
    void Awake() override { TemperatureController::AddChangedHandler(Handler()); }
    void OnDestroy() override { TemperatureController::RemoveChangedHandler(Handler()); }
    // Adding and removing both build the handler here, so that the two name the same object and
    // method.
    TemperatureController::ChangedHandler Handler() {
        return TemperatureController::ChangedHandler::Method(this, &ChangedLog::OnChanged);
    }
};

// Sets up a player with a controller, a recorder of Damage messages and a log of Changed values,
// at 0.1 s a frame so that one frame covers 1% of the way to a zone's temperature. Most tests
// enter and leave zones by calling the trigger methods, then step and compare with Toward().
class TemperatureTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        Runtime::setFrameDelta(0.1f);
        player = Body("Player");
        recorder = player->gameObject()->AddComponent<DamageRecorder>();
        controller = Controller(player->gameObject());
        changed = GameObject::Create("Log")->AddComponent<ChangedLog>();
        Runtime::step();  // started at 36.6
        // Drops whatever the start announced, so the tests count just the events they cause.
        changed->values.clear();
    }
    // The player has no Rigidbody unless a test adds one, so tests register a zone by calling
    // OnTriggerEnter. The parent decides the depth by which zones are ranked.
    static TemperatureZone* Zone(float value, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Zone");
        if (parent) go->transform()->SetParent(parent);
        go->AddComponent<BoxCollider>()->setIsTrigger(true);
        auto* zone = go->AddComponent<TemperatureZone>();
        zone->Temperature = value;
        return zone;
    }
    // One frame of the approach at dt 0.1 and rate 0.1.
    static float Toward(float from, float target) { return from + (target - from) * 0.01f; }

    Collider* player = nullptr;
    DamageRecorder* recorder = nullptr;
    TemperatureController* controller = nullptr;
    ChangedLog* changed = nullptr;
};

TEST_F(TemperatureTest, TheDeepestZoneWinsAndLeavingItFallsBackToItsParent) {
    Transform* level = GameObject::Create("Level")->transform();
    TemperatureZone* a = Zone(10.0f, level);
    TemperatureZone* b = Zone(-10.0f, a->transform());
    // Depth counts the parents above: Level has none, A has one and B two, so B outranks A.
    ASSERT_EQ(TemperatureController::HierarchyDepth(a->transform()), 1);
    ASSERT_EQ(TemperatureController::HierarchyDepth(b->transform()), 2);

    a->OnTriggerEnter(player);
    Runtime::step();
    float expected = Toward(36.6f, 10.0f);
    EXPECT_NEAR(controller->Temperature, expected, 1e-4f);
    b->OnTriggerEnter(player);  // listed after A, sorted first
    Runtime::step();
    // 36.334 toward -10 gives about 35.871, then leaving B turns it toward 10 again and gives
    // about 35.612.
    expected = Toward(expected, -10.0f);
    EXPECT_NEAR(controller->Temperature, expected, 1e-4f);
    b->OnTriggerExit(player);
    Runtime::step();
    expected = Toward(expected, 10.0f);
    EXPECT_NEAR(controller->Temperature, expected, 1e-4f);
    EXPECT_EQ(changed->values.size(), 3u);
}

TEST_F(TemperatureTest, ZonesOfEqualDepthKeepTheFirstEnteredFirst) {
    TemperatureZone* first = Zone(0.0f);
    TemperatureZone* second = Zone(40.0f);
    first->OnTriggerEnter(player);
    second->OnTriggerEnter(player);
    Runtime::step(3);
    // Had the zone of 40 won, the temperature would have risen. Sorting by depth must therefore
    // leave zones of equal depth in the order they were entered.
    EXPECT_LT(controller->Temperature, 36.6f);
    EXPECT_EQ(controller->Zones.front().get(), first);
}

TEST_F(TemperatureTest, WithoutAZoneNothingMovesOrHurtsButTheEffectFollowsTheCurve) {
    // Would hurt at once if damage were sent outside a zone.
    controller->DamageCurve = AnimationCurve::Constant(-100, 100, 5.0f);
    controller->ScreenEffectCurve = AnimationCurve::Constant(-100, 100, 0.5f);
    Runtime::step(5);
    EXPECT_FLOAT_EQ(controller->Temperature, 36.6f);
    EXPECT_TRUE(recorder->amounts.empty());
    EXPECT_TRUE(changed->values.empty());
    EXPECT_TRUE(controller->ScreenEffect->enabled());
    EXPECT_FLOAT_EQ(controller->ScreenEffect->Intensity, 0.5f);
}

TEST_F(TemperatureTest, TheEffectIsOnOnlyAboveOneTenth) {
    struct Case {
        float intensity;
        bool on;
    };
    for (const Case c : {Case{0.1f, false}, Case{0.0f, false}, Case{0.1001f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.intensity);
        controller->ScreenEffectCurve = AnimationCurve::Constant(-100, 100, c.intensity);
        // The curve is applied in the controller's own frame, so a new one shows after a step.
        Runtime::step();
        EXPECT_EQ(controller->ScreenEffect->enabled(), c.on);
        EXPECT_FLOAT_EQ(controller->ScreenEffect->Intensity, c.intensity);  // written while off too
    }
}

TEST_F(TemperatureTest, APickupAboveTheClampIsKeptUntilAZoneClampsIt) {
    controller->Temperature = 44.0f;
    controller->AddDelta(5.0f);
    // AddDelta does not clamp: 44 + 5 stays 49, above the limit of 45 that zones impose.
    EXPECT_FLOAT_EQ(controller->Temperature, 49.0f);
    EXPECT_EQ(changed->values, std::vector<float>{49.0f});
    controller->AddDelta(0.0f);  // no change, no event
    EXPECT_EQ(changed->values.size(), 1u);

    Zone(40.0f)->OnTriggerEnter(player);
    Runtime::step();
    // The step toward 40 gives 49 - 0.09 = 48.91, which is then cut to 45.
    EXPECT_LE(controller->Temperature, 45.0f);
}

TEST_F(TemperatureTest, AZoneOutsideTheClampAnnouncesTheClampedValueEveryFrame) {
    Zone(50.0f)->OnTriggerEnter(player);
    controller->Temperature = 45.0f;
    Runtime::step(3);
    // Each frame steps from 45 to 45.05 and is cut back to 45. The event answers to the step, not
    // to the clamped result, so the same value is announced three times.
    EXPECT_EQ(changed->values, (std::vector<float>{45.0f, 45.0f, 45.0f}));

    // A target reached exactly stops the announcements.
    Zone(45.0f)->OnTriggerEnter(player);
    // Both zones have the same depth and the one of 50 came first, so it has to go before the one
    // of 45 can act.
    controller->Zones.erase(controller->Zones.begin());
    changed->values.clear();
    Runtime::step(2);
    EXPECT_TRUE(changed->values.empty());
}

TEST_F(TemperatureTest, DamageIsTheCurveTimesTheFrameAndNothingWhenEitherIsZero) {
    // Equal to the current temperature, so a zone is present, as damage needs, while the
    // temperature stays where it is.
    Zone(36.6f)->OnTriggerEnter(player);
    struct Case {
        float curve;
        float timeScale;
        std::vector<float> sent;
    };
    // A negative curve sends nothing, so it cannot heal, and a time scale of 0 makes the frame's
    // length 0. The last case sends 2 * 0.1 = 0.2 in each of its two frames.
    const std::vector<Case> cases{{0.0f, 1.0f, {}}, {-1.0f, 1.0f, {}}, {2.0f, 0.0f, {}}, {2.0f, 1.0f, {0.2f, 0.2f}}};
    for (const Case& c : cases) {
        // Gives each case its own label: 10, 9, 2 and 12.
        SCOPED_TRACE(c.curve + 10 * c.timeScale);
        recorder->amounts.clear();
        controller->DamageCurve = AnimationCurve::Constant(-100, 100, c.curve);
        Time::setTimeScale(c.timeScale);
        Runtime::step(2);
        // Stops here when the sizes differ, so the loop below does not index past the recorded
        // amounts.
        ASSERT_EQ(recorder->amounts.size(), c.sent.size());
        for (std::size_t i = 0; i < c.sent.size(); ++i) EXPECT_NEAR(recorder->amounts[i], c.sent[i], 1e-6f);
    }
    Time::setTimeScale(1.0f);

    // Without a receiver the message is an error.
    Object::DestroyImmediate(recorder);
    LogCapture log;
    Runtime::step();
    EXPECT_TRUE(log.contains(LogType::Error, "Damage"));
}

TEST_F(TemperatureTest, TheZoneListIsAListAndDropsDestroyedZones) {
    TemperatureZone* zone = Zone(0.0f);
    zone->OnTriggerEnter(player);
    zone->OnTriggerEnter(player);  // two colliders on the player
    zone->OnTriggerExit(player);
    // Two enters list the zone twice and one exit takes one entry away, so a player with a
    // collider still inside stays registered.
    EXPECT_EQ(controller->Zones.size(), 1u);
    Zone(5.0f)->OnTriggerExit(player);  // never entered
    EXPECT_EQ(controller->Zones.size(), 1u);

    // An object without a controller registers nowhere.
    zone->OnTriggerEnter(Body("Crate", "Untagged"));
    EXPECT_EQ(controller->Zones.size(), 1u);

    Object::Destroy(zone->gameObject());
    // Destruction is deferred; the second frame gives the controller a run with the zone already
    // gone.
    Runtime::step(2);
    EXPECT_TRUE(controller->Zones.empty());
}

// An inner zone switched off (the component or its object) while the player stands in it gives
// way to the outer one; switched on again it acts again while the player is still inside it, and
// not once the player has left it; leaving it afterwards ends it.
TEST_F(TemperatureTest, ASwitchedOffZoneActsOnlyOnceSwitchedOnWithThePlayerInside) {
    // With a body on the player, physics sends the enter and exit calls itself; being kinematic,
    // it moves only where the test puts it.
    auto* body = player->gameObject()->AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    struct Case {
        bool wholeObject, leaveWhileOff;
    };
    float x = 0.0f;
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "object " << c.wholeObject << ", left while off " << c.leaveWhileOff);
        // Moves each case 50 units on, well clear of the zones of the one before.
        x += 50.0f;
        TemperatureZone* outer = Zone(20.0f);
        outer->transform()->setPosition(Vector3(x, 0, 0));
        outer->GetComponent<BoxCollider>()->setSize(Vector3(6, 6, 6));
        TemperatureZone* inner = Zone(0.0f, outer->transform());
        inner->transform()->setLocalPosition(Vector3::zero);
        // Switches either the object, its collider included, or just the zone component, whose
        // collider stays active.
        auto switchInner = [&](bool on) {
            if (c.wholeObject)
                inner->gameObject()->SetActive(on);
            else
                inner->setEnabled(on);
        };
        auto stepToward = [&](float target) {
            // Worked out before the step, from the temperature the frame starts with.
            const float expected = Toward(controller->Temperature, target);
            Runtime::step();
            EXPECT_NEAR(controller->Temperature, expected, 1e-4f) << "toward " << target;
        };
        player->transform()->setPosition(Vector3(x, 0, 0));
        // Lets physics notice the player at the new place; the checks start with the frame after.
        Runtime::step();
        stepToward(0.0f);
        switchInner(false);
        stepToward(20.0f);
        stepToward(20.0f);
        // The outer box is 6 wide and reaches 3 from its centre, so two units over is still inside
        // it but clear of the inner zone.
        if (c.leaveWhileOff) player->transform()->setPosition(Vector3(x + 2, 0, 0));  // still in the outer zone
        stepToward(20.0f);
        switchInner(true);
        // The inner zone acts again from this very frame if the player is still in it; otherwise
        // the outer one keeps its pull.
        stepToward(c.leaveWhileOff ? 20.0f : 0.0f);
        player->transform()->setPosition(Vector3(x + 2, 0, 0));
        Runtime::step();
        stepToward(20.0f);
        stepToward(20.0f);
        // Looks in the list itself, since a leftover entry could be hidden by the outer zone's
        // pull.
        EXPECT_EQ(std::count_if(controller->Zones.begin(), controller->Zones.end(),
                                [inner](const Ref<TemperatureZone>& z) { return z.get() == inner; }),
                  0);
        // The inner zone is a child and goes with it.
        Object::Destroy(outer->gameObject());
        Runtime::step();
    }
}

TEST_F(TemperatureTest, AControllerMissingAPartSaysWhichOnceAndDoesNotRun) {
    Zone(0.0f)->OnTriggerEnter(player);
    // Emptied after the controller has started, so the check has to work while it runs and not
    // just at the start.
    controller->DamageCurve = AnimationCurve();
    LogCapture log;
    Runtime::step(3);
    // Three frames give one message, and the zone of 0 does not move the temperature meanwhile.
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_TRUE(log.contains(LogType::Error, "DamageCurve"));
    EXPECT_FLOAT_EQ(controller->Temperature, 36.6f);
}

// ---- The pickup -----------------------------------------------------------------------------------

class PickupTest : public RulesTest {
protected:
    TemperaturePickup* Pickup() {
        GameObject* go = GameObject::Create("Warmth");
        go->AddComponent<BoxCollider>();
        go->AddComponent<AudioSource>();
        auto* pickup = go->AddComponent<TemperaturePickup>();
        pickup->RespawnDelay = 0.0f;
        return pickup;
    }
    // Has the event handler in both forms, so the controller is the one thing a refusal can turn
    // on.
    static Collider* Player(bool withController) {
        Collider* body = Body("Player");
        body->gameObject()->AddComponent<fp::fp_FirstPersonEventHandler>();
        if (withController) Controller(body->gameObject());
        return body;
    }
};

TEST_F(PickupTest, AWarmingPickupAddsItsDegreesOnceAndIsUsedUp) {
    Collider* player = Player(true);
    TemperaturePickup* pickup = Pickup();
    Runtime::step();
    auto* controller = player->gameObject()->GetComponent<TemperatureController>();
    pickup->OnTriggerEnter(player);
    // Comes with no frame between, so the first call itself must use the pickup up; a second
    // helping would give 46.6.
    pickup->OnTriggerEnter(player);
    EXPECT_FLOAT_EQ(controller->Temperature, 41.6f);
    EXPECT_TRUE(pickup->Depleted);
}

TEST_F(PickupTest, APlayerWithoutAControllerIsRefusedAndThePickupStays) {
    Collider* player = Player(false);
    TemperaturePickup* pickup = Pickup();
    pickup->FailSound = AudioClip::Create("fail", 0.2f);
    Runtime::step();
    // Forgets anything played before, so the count below covers the two enters alone.
    AudioLog::Clear();
    pickup->OnTriggerEnter(player);
    pickup->OnTriggerEnter(player);
    EXPECT_FALSE(pickup->Depleted);
    // The second enter comes without an exit, so it belongs to the same stay and is silent.
    EXPECT_EQ(AudioLog::ForClip("fail").size(), 1u);  // the fail sound, once for the stay
    Runtime::step();
    EXPECT_TRUE(pickup);
}

// ---- The thermometer ------------------------------------------------------------------------------

class ThermometerTest : public RulesTest {
protected:
    // Makes a thermometer over 25 to 45 degrees with a blue-to-red tint and no controller, so no
    // change has reached it when a test begins.
    void SetUp() override {
        RulesTest::SetUp();
        GameObject* go = GameObject::Create("Thermometer");
        bar = go->AddComponent<UIProgressBar>();
        // A value the tests' temperatures do not produce, so it shows whether the display has
        // written to the bar.
        bar->setValue(0.25f);  // the editor's state
        display = go->AddComponent<ThermometerDisplay>();
        display->DisplayMin = 25.0f;
        display->DisplayMax = 45.0f;
        tint = GameObject::Create("Tint")->AddComponent<UIWidget>();
        display->TintWidget = tint;
        const GradientColorKey keys[] = {{Color::blue, 0.0f}, {Color::red, 1.0f}};
        display->ColourGradient.setColorKeys(keys);
        Runtime::step();
    }
    UIProgressBar* bar = nullptr;
    UIWidget* tint = nullptr;
    ThermometerDisplay* display = nullptr;
};

TEST_F(ThermometerTest, ItShowsNothingUntilTheFirstChangeThenFillsAndTints) {
    Runtime::step(3);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    GameObject* go = GameObject::Create("Player");
    TemperatureController* controller = Controller(go);
    Runtime::step();
    // Set without an event; the bar moves at the AddDelta that follows, within the call.
    controller->Temperature = 44.0f;
    controller->AddDelta(5.0f);  // 49
    // (49 - 25) / 20 = 1.2 is held at 1, and the tint takes the red end of the gradient.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(tint->color(), Color::red);
    controller->AddDelta(-14.0f);  // 35, half way
    // 49 - 14 = 35, and (35 - 25) / 20 = 0.5.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);

    display->setEnabled(false);
    controller->AddDelta(-10.0f);
    // A display switched off stops following: at 25 degrees it would have gone to 0.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(ThermometerTest, EqualBoundsFillAtOrAboveTheValueAndNeverGiveNaN) {
    // The span becomes 0, and at 30 degrees a plain division would be 0 / 0, which is NaN.
    display->DisplayMin = display->DisplayMax = 30.0f;
    struct Case {
        float temperature, fill;
    };
    for (const Case c : {Case{30.0f, 1.0f}, Case{31.0f, 1.0f}, Case{29.9f, 0.0f}}) {
        SCOPED_TRACE(c.temperature);
        display->OnTemperatureChanged(c.temperature);
        EXPECT_EQ(bar->value(), c.fill);
    }
}

TEST_F(ThermometerTest, WithoutItsTintWidgetItSaysSo) {
    // Taken away after the display has started, so the error must come when a change arrives, and
    // it names the field to fill in.
    display->TintWidget = nullptr;
    LogCapture log;
    display->OnTemperatureChanged(30.0f);
    EXPECT_TRUE(log.contains(LogType::Error, "TintWidget"));
}

}  // namespace
}  // namespace game::testing
