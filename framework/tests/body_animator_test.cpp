// Retired components: each logs one error when woken and removes itself before it is enabled,
// leaving its object and the object's other components alone.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_BodyAnimator.h"
#include "framework/components/fp_SpineAimer.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using ::testing::HasSubstr;

// Checks that two retired components take themselves away with one error each, whether they come
// with a loaded scene, are added at run time, or sit on an object that starts inactive. A
// LogCapture made before the component wakes collects the errors, and GetComponent then tells
// whether the component is gone. Bystander counts its updates to show that a neighbour on the same
// object keeps running.
class Bystander : public engine::MonoBehaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class BodyAnimatorTest : public engine::testing::EngineTest {};

TEST_F(BodyAnimatorTest, SceneObjectLosesBothComponentsWithOneErrorEach) {
    engine::SceneManager::RegisterScene("yard", [] {
        GameObject* body = GameObject::Create("Body");
        body->AddComponent<fp_BodyAnimator>();
        body->AddComponent<fp_SpineAimer>();
        body->AddComponent<Bystander>();
    });
    // The capture must exist before the frames run, since the errors are logged when the scene's
    // components wake.
    LogCapture log;
    engine::SceneManager::LoadScene("yard");
    engine::Runtime::step(2);  // loaded at the end of the first frame, updated in the second

    GameObject* body = GameObject::Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<fp_BodyAnimator>(), nullptr);
    EXPECT_EQ(body->GetComponent<fp_SpineAimer>(), nullptr);
    ASSERT_NE(body->GetComponent<Bystander>(), nullptr);
    // Two steps give one update, because the object does not exist until the end of the first.
    EXPECT_EQ(body->GetComponent<Bystander>()->updates, 1);

    const auto errors = log.messages(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    // The errors come in the order in which the scene added the components.
    EXPECT_EQ(errors[0], std::string(fp_BodyAnimator::kRetiredOpening) + "Body (fp_BodyAnimator)" +
                             std::string(fp_BodyAnimator::kRetiredClosing));
    EXPECT_THAT(errors[1], HasSubstr("Body (fp_SpineAimer)"));
}

TEST_F(BodyAnimatorTest, AddedAtRunTimeIsRemovedAtOnce) {
    GameObject* go = GameObject::Create("Player");
    LogCapture log;
    go->AddComponent<fp_SpineAimer>();
    EXPECT_EQ(go->GetComponent<fp_SpineAimer>(), nullptr);
    EXPECT_EQ(log.count(LogType::Error), 1);
}

TEST_F(BodyAnimatorTest, InactiveObjectRetiresItsComponentOnFirstActivation) {
    GameObject* go = GameObject::Create("Sleeper");
    go->SetActive(false);
    LogCapture log;
    go->AddComponent<fp_BodyAnimator>();
    engine::Runtime::step();
    // On an inactive object the component has not woken, so it is still there and has logged
    // nothing.
    EXPECT_NE(go->GetComponent<fp_BodyAnimator>(), nullptr);
    EXPECT_EQ(log.count(LogType::Error), 0);

    go->SetActive(true);
    EXPECT_EQ(go->GetComponent<fp_BodyAnimator>(), nullptr);
    EXPECT_EQ(log.count(LogType::Error), 1);
    // The component is already gone, so a second activation has nothing left to wake and the count
    // stays at one.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(log.count(LogType::Error), 1);
}

}  // namespace
}  // namespace fp
