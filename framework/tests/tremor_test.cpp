// The tremor effect: one run per trigger window, what it does to the scene object, the sounds
// and the animator over its three seconds, the done message, and the restore on enable.

#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_TremorEffect.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Runtime;
using engine::Vector3;

// Counts done messages, so a test can tell one completed run from two.
class DoneReceiver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DoneReceiver, engine::MonoBehaviour>& c) {
        // Bound under the effect's own constant, so the message reaches this handler by the same
        // name the effect sends.
        c.method(fp_TremorEffect::kDoneMessage, &DoneReceiver::OnTremorDone);
    }
    void OnTremorDone() { ++done; }
    int done = 0;
};

class TremorTest : public engine::testing::EngineTest {
protected:
    // Builds the target with a rig below it and a separate quake object that carries the effect.
    // Without a player, hub stays null and must not be read. The target's position and colour are
    // set before the effect is added; they are the start state that the restore test expects back.
    void MakeScene(bool withPlayer) {
        if (withPlayer) {
            GameObject* player = GameObject::Create("Player");
            hub = player->AddComponent<fp_FirstPersonEventHandler>();
            player->AddComponent<engine::AudioSource>();
        }
        target = GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
        target->setName(std::string(fp_TremorEffect::kTargetName));
        target->transform()->setLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
        target->GetComponent<engine::Renderer>()->material()->setColor(engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
        GameObject* rig = GameObject::Create("Rig");
        rig->transform()->SetParent(target->transform());
        // The animator sits on a child of the target, not on the target itself.
        animator = rig->AddComponent<engine::Animator>();
        animator->setSpeed(1.0f);

        GameObject* quake = GameObject::Create("Quake");
        ownAudio = quake->AddComponent<engine::AudioSource>();
        receiver = quake->AddComponent<DoneReceiver>();
        tremor = quake->AddComponent<fp_TremorEffect>();
        // At 4 seconds the clip is longer than the three-second run.
        tremor->TremorSound = engine::AudioClip::Create("rumble", 4.0f);
    }
    // The target has no parent, so this local height is also its world height.
    float Y() const { return target->transform()->localPosition().y; }
    engine::Color TargetColor() const { return target->GetComponent<engine::Renderer>()->material()->color(); }

    fp_FirstPersonEventHandler* hub = nullptr;
    GameObject* target = nullptr;
    engine::Animator* animator = nullptr;
    engine::AudioSource* ownAudio = nullptr;
    DoneReceiver* receiver = nullptr;
    fp_TremorEffect* tremor = nullptr;
};

TEST_F(TremorTest, TriggerRunsForThreeSecondsAndIgnoresRepeats) {
    MakeScene(true);
    Runtime::step();
    tremor->gameObject()->SendMessage("Trigger");
    EXPECT_TRUE(tremor->Triggered());
    // The drop of 0.02 from 2.0 happens inside the trigger call, before another frame runs.
    EXPECT_NEAR(Y(), 1.98f, 1e-5f);
    EXPECT_EQ(engine::AudioLog::ForClip("rumble").size(), 1u);
    ASSERT_TRUE(hub->CameraShake->Active());
    EXPECT_EQ(hub->CameraShake->ArgumentAs(), Vector3(0.05f, 0.05f, 10.0f));

    Runtime::runFor(1.0f);
    // A second drop would give 1.96 and a second log entry; both checks below rule that out.
    tremor->Trigger();  // within the three seconds: nothing
    EXPECT_NEAR(Y(), 1.98f, 1e-5f);
    EXPECT_EQ(engine::AudioLog::ForClip("rumble").size(), 1u);
    EXPECT_FLOAT_EQ(animator->speed(), 2.5f);

    // Together with the first second this makes 3.1 s, just past the end of the run.
    Runtime::runFor(2.1f);
    EXPECT_FALSE(tremor->Triggered());
    EXPECT_EQ(receiver->done, 1);
    // The pitch starts at 1.0, so sinking by 1.05 leaves it slightly negative.
    EXPECT_NEAR(ownAudio->pitch(), -0.05f, 0.02f);  // sank by about 1.05
    // The colour went most of the way toward a fifth of its start.
    EXPECT_LT(TargetColor().r, 0.35f);
    // A fifth of the starting red of 1.0 is 0.2, so the colour nears that value without reaching
    // it.
    EXPECT_GT(TargetColor().r, 0.2f);

    // A new trigger carries on from where the last one left things.
    tremor->Trigger();
    // The second drop starts from 1.98, not from the original 2.0.
    EXPECT_NEAR(Y(), 1.96f, 1e-5f);
    Runtime::runFor(3.1f);
    EXPECT_EQ(receiver->done, 2);
}

TEST_F(TremorTest, EnablingAgainRestoresTheStartState) {
    MakeScene(true);
    Runtime::step();
    tremor->Trigger();
    Runtime::runFor(1.0f);
    // No frame runs between disabling and enabling, so the values checked below come from the
    // enabling itself and not from a later update.
    tremor->setEnabled(false);
    tremor->setEnabled(true);
    EXPECT_EQ(target->transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(TargetColor(), engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(ownAudio->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(ownAudio->volume(), 1.0f);
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
    EXPECT_TRUE(tremor->Triggered());  // the run goes on
}

TEST_F(TremorTest, WithoutPlayerOrReceiverTheRestStillRuns) {
    MakeScene(false);
    // The receiver pointer is dead from here on, and this test doesn't read it again.
    engine::Object::DestroyImmediate(receiver);
    Runtime::step();
    // Opened after the first step, so the count covers what is logged from the trigger onward.
    LogCapture log;
    tremor->Trigger();
    EXPECT_NEAR(Y(), 1.98f, 1e-5f);
    // The quake has its own audio source in this scene too, so a count of zero shows that the
    // rumble depends on the player.
    EXPECT_EQ(engine::AudioLog::ForClip("rumble").size(), 0u);
    Runtime::runFor(3.1f);
    EXPECT_FALSE(tremor->Triggered());
    EXPECT_EQ(log.count(LogType::Error), 1);  // the done message found no receiver
    EXPECT_TRUE(log.contains(LogType::Error, std::string(fp_TremorEffect::kDoneMessage)));
}

}  // namespace
}  // namespace fp
