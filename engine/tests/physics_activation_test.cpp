// When a hierarchy activates, its bodies join the simulation before any of its scripts wake.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Pushes every body below it (itself included) along x when enabled, as a blast's fragments do.
class Kicker : public MonoBehaviour {
public:
    void OnEnable() override {
        // Each body found gets an impulse of 3, which changes its speed by 3 / mass. The tests
        // expect 3.0, so they rely on the mass Piece leaves unset being 1.
        for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) body->AddForce(Vector3(3, 0, 0), ForceMode::Impulse);
    }
};

// Parents the object before adding its components, so under an inactive root its body is first
// created inactive. Returning the piece lets a caller nest another one below it.
GameObject* Piece(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>()->setUseGravity(false);
    return go;
}

// The vector has one entry per body found, so comparing it with an expected list also fails when a
// body is missing or extra.
std::vector<float> SpeedsAlongX(GameObject* root) {
    std::vector<float> speeds;
    for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>()) speeds.push_back(body->velocity().x);
    return speeds;
}

using PhysicsActivationTest = testing::EngineTest;

TEST_F(PhysicsActivationTest, ScriptsFindTheBodiesBelowThemLiveOnEveryActivation) {
    GameObject* root = GameObject::Create("Blast");
    // Switched off before Kicker is added, so OnEnable waits until both pieces exist below the
    // root.
    root->SetActive(false);
    root->AddComponent<Kicker>();
    GameObject* child = Piece(root, "Piece");
    Piece(child, "Splinter");
    // Far apart, so the pieces do not touch.
    child->transform()->setLocalPosition(Vector3(0, 0, 5));

    root->SetActive(true);
    Runtime::step();
    EXPECT_EQ(SpeedsAlongX(root), (std::vector<float>{3.0f, 3.0f})) << "first activation";

    root->SetActive(false);
    // Passing true includes inactive objects, which is needed because the root was just switched
    // off. Zeroing the speeds means the second 3.0 must come from a new kick.
    for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(true)) body->setVelocity(Vector3::zero);
    root->SetActive(true);
    Runtime::step();
    EXPECT_EQ(SpeedsAlongX(root), (std::vector<float>{3.0f, 3.0f})) << "activated again";
}

TEST_F(PhysicsActivationTest, AnInstantiatedPrefabPushesItsChildrenOnWaking) {
    GameObject* prefab = Prefab::Create("Kicked", [](GameObject& root) {
        // The script sits on the root and the body on its child, so the copy's OnEnable must reach
        // down to a body created in the same Instantiate call.
        root.AddComponent<Kicker>();
        GameObject* piece = Prefab::CreateChild(root, "Piece");
        piece->AddComponent<BoxCollider>();
        piece->AddComponent<Rigidbody>()->setUseGravity(false);
    });
    ASSERT_NE(prefab, nullptr);
    GameObject* copy = Object::Instantiate(prefab);
    Runtime::step();
    EXPECT_EQ(SpeedsAlongX(copy), (std::vector<float>{3.0f}));
}

}  // namespace
}  // namespace engine
