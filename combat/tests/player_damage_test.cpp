// The player's damage handlers: health through the hub, fall damage, the jolt toward the side of
// a hit, one HUD record per accepted hit, death and its undoing by Reset.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/damage/fp_FirstPersonDamageHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Records what the damage handler tells the hub.
class HubRecorder : public engine::MonoBehaviour {
public:
    // The strings carry the kind of hub event and its name, such as Receive_ for messages,
    // set_Value_ for values and Started_ or Stopped_ for activities. A new callback needs an entry
    // here besides its method.
    static void Describe(engine::reflection::ClassBuilder<HubRecorder, engine::MonoBehaviour>& c) {
        c.method("Receive_HeadImpact", &HubRecorder::Receive_HeadImpact);
        c.method("Receive_HudDamage", &HubRecorder::Receive_HudDamage);
        c.method("set_Value_InputAllowed", &HubRecorder::set_Value_InputAllowed);
        c.method("Stopped_Run", &HubRecorder::Stopped_Run);
        c.method("Stopped_Jump", &HubRecorder::Stopped_Jump);
        c.method("Stopped_Crouch", &HubRecorder::Stopped_Crouch);
        c.method("Stopped_Zoom", &HubRecorder::Stopped_Zoom);
        c.method("Stopped_Attack", &HubRecorder::Stopped_Attack);
        c.method("Stopped_Reload", &HubRecorder::Stopped_Reload);
        c.method("Stopped_Climb", &HubRecorder::Stopped_Climb);
        c.method("Stopped_Interact", &HubRecorder::Stopped_Interact);
        c.method("Started_Dead", &HubRecorder::Started_Dead);
        c.method("Started_SetWeapon", &HubRecorder::Started_SetWeapon);
    }
    // The hub is looked up on the recorder's own object, so both must sit on the same one, and
    // SetUp adds the hub first.
    void OnEnable() override { GetComponent<fp_FirstPersonEventHandler>()->Register(this); }
    void Receive_HeadImpact(float v) { jolts.push_back(v); }
    // The record can be null: Reset sends an empty one to clear the display, so check an entry
    // before reading through it.
    void Receive_HudDamage(std::shared_ptr<fp_DamageInfo> info) { hud.push_back(std::move(info)); }
    void set_Value_InputAllowed(bool v) { inputAllowed = v; }
    void Stopped_Run() { order.push_back("Run"); }
    void Stopped_Jump() { order.push_back("Jump"); }
    void Stopped_Crouch() { order.push_back("Crouch"); }
    void Stopped_Zoom() { order.push_back("Zoom"); }
    void Stopped_Attack() { order.push_back("Attack"); }
    void Stopped_Reload() { order.push_back("Reload"); }
    void Stopped_Climb() { order.push_back("Climb"); }
    void Stopped_Interact() { order.push_back("Interact"); }
    void Started_Dead() { order.push_back("Dead"); }
    void Started_SetWeapon() { order.push_back("SetWeapon"); }

    std::vector<float> jolts;
    std::vector<std::shared_ptr<fp_DamageInfo>> hud;
    // Starts as true, so a false after a death shows that the handler really wrote the value.
    bool inputAllowed = true;
    // Starts and stops share one list, which lets a test compare the sequence across different
    // activities and count deaths by the entry "Dead".
    std::vector<std::string> order;
};

class PlayerDamageTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        // A fixed seed makes whatever is drawn from the engine's generator repeat from run to run.
        engine::Random::InitState(3);
        root = GameObject::Create("Player");
        root->SetActive(false);
        root->AddComponent<engine::AudioSource>();
        hub = root->AddComponent<fp_FirstPersonEventHandler>();
        handler = root->AddComponent<fp_FirstPersonDamageHandler>();
        recorder = root->AddComponent<HubRecorder>();
        // The collider sits on a child rather than on the player itself, so the death test also
        // shows that the handler reaches colliders further down the hierarchy.
        body = GameObject::Create("Body");
        body->setLayer(23);
        body->transform()->SetParent(root->transform());
        bodyCollider = body->AddComponent<engine::BoxCollider>();
        root->SetActive(true);
        engine::Runtime::step(1);
    }
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    engine::Collider* bodyCollider = nullptr;
    fp_FirstPersonEventHandler* hub = nullptr;
    fp_FirstPersonDamageHandler* handler = nullptr;
    HubRecorder* recorder = nullptr;
};

TEST_F(PlayerDamageTest, HealthThroughTheHub) {
    hub->Health->Set(5.0f);
    EXPECT_FLOAT_EQ(hub->Health->Get(), 1.0f) << "a write above MaxHealth stores MaxHealth";
    hub->Health->Set(0.25f);
    EXPECT_FLOAT_EQ(handler->CurrentHealth, 0.25f);
    EXPECT_FLOAT_EQ(hub->MaxHealth->Get(), 1.0f);
}

// The threshold is exclusive: an impact of exactly 0.15 neither hurts nor sounds. Above it the
// whole impact is taken off, not just the excess, so 0.16 leaves 1 - 0.16 = 0.84.
TEST_F(PlayerDamageTest, FallImpacts) {
    handler->FallImpactSounds = {engine::AudioClip::Create("Thud", 0.3f)};
    hub->FallImpact->Send(0.15f);
    EXPECT_FLOAT_EQ(handler->CurrentHealth, 1.0f);
    EXPECT_EQ(engine::AudioLog::ForClip("Thud").size(), 0u);
    hub->FallImpact->Send(0.16f);
    EXPECT_NEAR(handler->CurrentHealth, 0.84f, 1e-6f);
    EXPECT_EQ(engine::AudioLog::ForClip("Thud").size(), 1u);
    ASSERT_EQ(recorder->hud.size(), 1u);
    EXPECT_EQ(recorder->hud[0]->Type, 2);
    EXPECT_EQ(recorder->hud[0]->Source.get(), root->transform());
    // Without this flag an impact of 0.2 would leave 0.84 - 0.2 = 0.64; with it the same impact is
    // lethal.
    handler->DeathOnFallImpactThreshold = true;
    hub->FallImpact->Send(0.2f);
    EXPECT_LE(handler->CurrentHealth, 0.0f) << "any impact above the threshold kills";
}

// A source on the left gives a positive jolt, one on the right a negative. Ten degrees off centre
// gives about a third of the strength and 31 degrees the full one, so the step lies between them.
// For 0.5 damage the full jolt is 0.5 * 0.02 = 0.01, and the source at -10 degrees gives 0.0033.
TEST_F(PlayerDamageTest, TheJoltFollowsTheSideOfTheHit) {
    struct Case {
        float degrees;  // of the source, right positive
        float factor;   // of the full jolt, sign included
    };
    const Case cases[] = {{-10.0f, 0.33f}, {10.0f, -0.33f}, {-31.0f, 1.0f}, {45.0f, -1.0f}};
    GameObject* source = GameObject::Create("Shooter");
    for (const Case& c : cases) {
        // Each hit takes half the health, so without a reset the second case would kill and the
        // third would be ignored as damage to the dead.
        handler->Reset();
        recorder->jolts.clear();
        const float rad = c.degrees * 3.14159265f / 180.0f;
        // Sine goes to x and cosine to z, so 0 degrees is straight ahead on +z and positive angles
        // lie to the right. At 45 degrees the source stands near (7.07, 0, 7.07).
        source->transform()->setPosition(Vector3(std::sin(rad), 0, std::cos(rad)) * 10.0f);
        handler->Damage(fp_DamageInfo(0.5f, source->transform(), 0));
        ASSERT_EQ(recorder->jolts.size(), 1u) << c.degrees;
        EXPECT_NEAR(recorder->jolts[0], 0.5f * 0.02f * c.factor, 1e-4f) << c.degrees;
    }
}

TEST_F(PlayerDamageTest, OneHudRecordPerAcceptedHit) {
    handler->Damage(0.25f);
    EXPECT_EQ(recorder->hud.size(), 1u);
    EXPECT_EQ(recorder->jolts.size(), 1u);
    // This damage names no source, so there is no side to expect and only the strength is
    // compared: 0.25 * 0.02 = 0.005.
    EXPECT_NEAR(std::abs(recorder->jolts[0]), 0.25f * 0.02f, 1e-6f);
    // Health goes from 0.75 to -0.25. The killing hit still counts as accepted and adds the second
    // record; the two hits after it, one through each form of Damage, add nothing.
    handler->Damage(1.0f);
    ASSERT_EQ(recorder->hud.size(), 2u);
    handler->Damage(1.0f);
    handler->Damage(fp_DamageInfo(1.0f, root->transform(), 0));
    EXPECT_EQ(recorder->hud.size(), 2u) << "damage to the dead is not shown";
    EXPECT_EQ(recorder->jolts.size(), 2u);
}

TEST_F(PlayerDamageTest, DeathAndReset) {
    // All eight activities must be running first, since an activity that was never started would
    // have no stop to record.
    for (auto* a : {hub->Run.get(), hub->Jump.get(), hub->Crouch.get(), hub->Zoom.get(), hub->Attack.get(),
                    hub->Reload.get(), hub->Climb.get(), hub->Interact.get()})
        a->Start();
    handler->Die();
    EXPECT_TRUE(hub->Dead->Active());
    EXPECT_EQ(hub->SetWeapon->ArgumentAs(), std::optional<int>(0));
    // The weapon switch and the death start first, and the running activities stop after them in
    // this fixed order. Reordering the steps of a death breaks this comparison.
    EXPECT_EQ(recorder->order, (std::vector<std::string>{"SetWeapon", "Dead", "Run", "Jump", "Crouch", "Zoom", "Attack",
                                                          "Reload", "Climb", "Interact"}));
    EXPECT_FALSE(recorder->inputAllowed);
    EXPECT_FALSE(bodyCollider->enabled());
    EXPECT_TRUE(root->activeSelf()) << "the player is neither destroyed nor deactivated";

    // Written straight to the field, past the hub, so that Reset has to bring back a health below
    // zero as well as undo the death.
    handler->CurrentHealth = -1.0f;
    handler->Reset();
    EXPECT_FALSE(hub->Dead->Active());
    EXPECT_TRUE(recorder->inputAllowed);
    EXPECT_TRUE(bodyCollider->enabled());
    EXPECT_FLOAT_EQ(handler->CurrentHealth, 1.0f);
    // Guards the next line, because back() on an empty vector is undefined.
    ASSERT_FALSE(recorder->hud.empty());
    EXPECT_EQ(recorder->hud.back(), nullptr) << "the HUD's damage display is cleared";
}

// Hostile amounts, from health 0.5 of 1: NaN never lands, the infinities keep their meaning (a
// kill, a full heal), and a health written to 0 or below kills as a lethal hit does, once.
TEST_F(PlayerDamageTest, HostileAmountsOfDamageAndOfHealth) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One row serves two runs, the amount as damage and as written health. Each step is applied
    // twice, so a row's result must be one that a second application leaves unchanged.
    struct Case {
        const char* name;
        float amount;
        float afterHit;
        bool hitKills;
        float afterWrite;
        bool writeKills;
    };
    // Damage of -1 heals 0.5 to 1.5, which is cut to the maximum of 1. Damage of 1e30 leaves
    // -1e30, because the 0.5 is lost in float rounding. Written as health, both infinities are
    // ignored and leave 0.5, while 1e30 is cut to 1.
    const Case cases[] = {
        {"NaN", nan, 0.5f, false, 0.5f, false},   {"+inf", inf, -inf, true, 0.5f, false},
        {"-inf", -inf, 1.0f, false, 0.5f, false}, {"0", 0.0f, 0.5f, false, 0.0f, true},
        {"-1", -1.0f, 1.0f, false, -1.0f, true},  {"1e30", 1e30f, -1e30f, true, 1.0f, false},
    };
    auto deaths = [this] { return std::count(recorder->order.begin(), recorder->order.end(), "Dead"); };
    for (const Case& c : cases) {
        for (const bool write : {false, true}) {
            handler->Reset();
            // The frame comes before the lists are cleared, so that what Reset sends, such as its
            // null HUD record, is not counted for the case.
            engine::Runtime::step(1);
            recorder->order.clear();
            recorder->hud.clear();
            handler->CurrentHealth = 0.5f;
            // The second round shows that a dead player does not die again and that further damage
            // no longer moves the health.
            for (int twice = 0; twice < 2; ++twice) {
                if (write)
                    hub->Health->Set(c.amount);
                else
                    handler->Damage(fp_DamageInfo(c.amount, nullptr, 0));
                engine::Runtime::step(2);
            }
            const float expected = write ? c.afterWrite : c.afterHit;
            const bool kills = write ? c.writeKills : c.hitKills;
            const std::string what = std::string(write ? "health written " : "damage ") + c.name;
            // Exact comparison works here: equal infinities compare equal, and a NaN would fail
            // because it equals nothing, itself included.
            EXPECT_EQ(handler->CurrentHealth, expected) << what << " (applied twice)";
            if (!write && std::isnan(c.amount)) {
                EXPECT_TRUE(recorder->hud.empty()) << what << ": ignored, not shown";
            }
            EXPECT_FALSE(std::isnan(handler->CurrentHealth)) << what;
            EXPECT_EQ(deaths(), kills ? 1 : 0) << what;
            EXPECT_EQ(hub->Dead->Active(), kills) << what;
        }
    }
}

}  // namespace
}  // namespace fp::testing
