// The cold on the landed first-person player, walked by injected keys at 60 fps: a zone of
// -20 degrees draws the temperature below 30 on the frame the exponential approach gives, the
// damage curve then drains the player's damage handler until the player is dead, and a warming
// pickup on the way warms once.

#include <cmath>
#include <vector>

#include "combat/damage/fp_PlayerDamageHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonInput.h"
#include "player/input/fp_InputManager.h"
#include "shell/rules/TemperatureZones.h"
#include "shell/rules/tests/RulesFixture.h"

namespace game::testing {
namespace {

using namespace engine;

// Builds a walking player whose health is tiny and whose controller hurts below 30 degrees, lets
// it settle on a floor, then drives it with injected keys. Physics, controller and damage handler
// all run as in play: a zone registers itself with the controller when the player enters, the
// controller moves the temperature, and the damage curve's result reaches the handler as health
// lost. The tests call no trigger method themselves, so they cover the wiring as well as the
// arithmetic.
class ColdPlayerTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        Runtime::setFrameDelta(1.0f / 60.0f);
        fp::fp_InputManager::AddEngineLookAxes();
        if (fp::fp_InputManager* bindings = fp::fp_InputManager::Instance()) {
            bindings->AddButton("ToggleView", KeyCode::V);
            bindings->UpdateDictionaries();
        }
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0 and the player, placed
        // at 0.1, drops a short way onto it.
        floor->transform()->setPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->setSize(Vector3(200, 1, 200));

        player = GameObject::Create("Player");
        player->setTag(std::string(rule_names::PlayerTag));
        // Kept inactive while it is put together, so that the camera, the health and the curves
        // are in place before the components begin to run.
        player->SetActive(false);
        player->transform()->setPosition(Vector3(0, 0.1f, 0));
        hub = player->AddComponent<fp::fp_FirstPersonEventHandler>();
        player->AddComponent<CharacterController>()->setHeight(1.8f);
        player->AddComponent<fp::fp_FirstPersonController>();
        player->AddComponent<fp::fp_FirstPersonInput>();
        GameObject* eye = GameObject::Create("Camera");
        eye->setTag("MainCamera");
        eye->transform()->SetParent(player->transform());
        eye->AddComponent<Camera>();
        eye->AddComponent<fp::fp_FirstPersonCamera>();
        health = player->AddComponent<fp::fp_PlayerDamageHandler>();
        // Small enough to be spent quickly: at 0.05 per second a 60 fps frame takes about 0.00083,
        // so 0.01 lasts about twelve frames.
        health->MaxHealth = 0.01f;
        controller = Controller(player);
        // Takes the place of the frost effect that Controller() put on the player; this one sits
        // on the camera's object.
        controller->ScreenEffect = eye->AddComponent<FrostEffect>();
        // 0.05 per second below 30 degrees, none from 30 up.
        controller->DamageCurve = AnimationCurve::Linear(29.999f, 0.05f, 30.0f, 0.0f);
        player->SetActive(true);
        Runtime::step(30);  // settled on the floor
    }
    // The trigger reaches half of `size` to either side of `centre`, and the player's own movement
    // is what enters it.
    static TemperatureZone* Zone(float value, Vector3 centre, Vector3 size) {
        GameObject* go = GameObject::Create("Zone");
        go->transform()->setPosition(centre);
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        auto* zone = go->AddComponent<TemperatureZone>();
        zone->Temperature = value;
        return zone;
    }

    GameObject* player = nullptr;
    fp::fp_FirstPersonEventHandler* hub = nullptr;
    fp::fp_PlayerDamageHandler* health = nullptr;
    TemperatureController* controller = nullptr;
};

TEST_F(ColdPlayerTest, WalkingIntoTheColdCrossesThirtyOnTheFrameTheApproachGivesAndDrainsThePlayer) {
    Zone(-20.0f, Vector3(0, 1, 52), Vector3(40, 4, 100));  // from z = 2 on
    InputInjection::PressKey(KeyCode::W);
    int inside = 0, crossedAt = 0;
    std::vector<float> healthWhileHurt;
    // Ends at the death, or after 600 frames (ten seconds) so that a player who never dies fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 600 && !hub->Dead->Active(); ++frame) {
        Runtime::step();
        // Counts frames spent in the zone, not frames walked, so the expected 75 does not depend
        // on the walking speed.
        if (!controller->Zones.empty()) ++inside;
        // Zero means not crossed yet, so the first frame below 30 is kept and later ones do not
        // overwrite it.
        if (!crossedAt && controller->Temperature < 30.0f) crossedAt = inside;
        // The crossing frame is sampled too, after its step, so the first entry already lacks one
        // frame's damage.
        if (crossedAt) healthWhileHurt.push_back(health->CurrentHealth);
    }
    InputInjection::ReleaseKey(KeyCode::W);

    // 36.6 -> -20 at (1 - 0.1/60) a frame: 50 / 56.6 is passed after 75 frames.
    EXPECT_EQ(crossedAt, 75);
    ASSERT_TRUE(hub->Dead->Active());
    // Makes front() and back() valid and gives the loop below at least one pair to compare.
    ASSERT_GE(healthWhileHurt.size(), 2u);
    // Each frame lowers it until it reaches 0; the death (after its delay) follows.
    for (std::size_t i = 1; i < healthWhileHurt.size() && healthWhileHurt[i - 1] > 0.0f; ++i)
        EXPECT_LT(healthWhileHurt[i], healthWhileHurt[i - 1]);
    EXPECT_LE(healthWhileHurt.back(), 0.0f);
    EXPECT_NEAR(healthWhileHurt.front(), 0.01f - 0.05f / 60.0f, 1e-6f);
}

TEST_F(ColdPlayerTest, AWarmingPickupOnTheWayWarmsOnce) {
    GameObject* go = GameObject::Create("Warmth");
    go->transform()->setPosition(Vector3(0, 1, 3));
    go->AddComponent<BoxCollider>()->setSize(Vector3(2, 2, 1));
    go->AddComponent<AudioSource>();
    auto* pickup = go->AddComponent<TemperaturePickup>();
    pickup->RespawnDelay = 0.0f;
    std::vector<float> changes;
    TemperatureController::AddChangedHandler(TemperatureController::ChangedHandler::Lambda([&](float t) { changes.push_back(t); }));
    // Walking back meets the pickup a second time; had it warmed again, the list would also hold
    // 46.6.
    for (KeyCode key : {KeyCode::W, KeyCode::S}) {  // across it and back
        InputInjection::PressKey(key);
        Runtime::step(150);
        InputInjection::ReleaseKey(key);
    }
    // 36.6 + 5 = 41.6, announced once. No zone is about, so nothing else moves the temperature or
    // adds an event.
    EXPECT_EQ(changes, std::vector<float>{41.6f});
    EXPECT_FLOAT_EQ(controller->Temperature, 41.6f);
}

}  // namespace
}  // namespace game::testing
