// Camera shake: distance fall-off, the one-active rule, re-basing and starting only on request.

#include <gtest/gtest.h>

#include "effects/packs/CameraShake.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing::Frames;
using testing::PackTest;

// The camera stays at the origin with no rotation, the pose Moved measures against. No test hands
// it to a shake, so it carries the MainCamera tag instead.
engine::Transform* MainCamera() {
    GameObject* go = GameObject::Create("Main");
    go->setTag("MainCamera");
    go->AddComponent<engine::Camera>();
    return go->transform();
}

// Builds the shake on an inactive object and returns it that way. The caller can then set further
// fields, such as maxDistance, before SetActive(true) lets OnEnable read them. Until that call
// nothing shakes.
CameraShake* ShakeAt(Vector3 at, float amplitude = 1.0f, bool onEnable = true) {
    GameObject* go = GameObject::Create("Blast");
    go->SetActive(false);
    go->transform()->setPosition(at);
    auto* shake = go->AddComponent<CameraShake>();
    shake->amplitude = amplitude;
    shake->shakeOnEnable = onEnable;
    return shake;
}

// Compares with the origin and identity, so it holds just for a camera from MainCamera that no
// test has turned or placed itself.
bool Moved(engine::Transform* cam) {
    return (cam->position() - Vector3::zero).magnitude() > 1e-5f || cam->rotation() != Quaternion::identity;
}

// With the camera at the origin, z is the distance itself: 100 stands for the limit, 150 lies
// beyond it and 10 well within. Frames(30, 0.02f) gives a shake 0.6 s to show movement.
TEST_F(PackTest, AShakeAtOrBeyondItsDistanceMovesNothingWhileANearOneDoes) {
    engine::Transform* cam = MainCamera();
    for (float z : {100.0f, 150.0f}) {
        CameraShake* far = ShakeAt(Vector3(0, 0, z));
        far->gameObject()->SetActive(true);
        Frames(30, 0.02f);
        EXPECT_FALSE(Moved(cam)) << z;
    }
    CameraShake* near = ShakeAt(Vector3(0, 0, 10));
    near->gameObject()->SetActive(true);
    Frames(30, 0.02f);
    EXPECT_TRUE(Moved(cam));
}

// No fall-off distance and the blast at the camera: 0/0 takes its limit, and the camera stays put.
TEST_F(PackTest, AShakeAtTheCameraWithNoFallOffDistanceLeavesTheCameraWhereItIs) {
    engine::Transform* cam = MainCamera();
    CameraShake* shake = ShakeAt(Vector3::zero);
    // Set before activation, so the shake starts with it. A NaN left over from 0/0 would fail both
    // comparisons below, since NaN equals nothing.
    shake->maxDistance = 0.0f;
    shake->gameObject()->SetActive(true);
    Frames(30, 0.02f);
    EXPECT_EQ(cam->position(), Vector3::zero);
    EXPECT_EQ(cam->rotation(), Quaternion::identity);
}

TEST_F(PackTest, OfTwoShakesEnabledInOneFrameTheLastKeepsTheCamera) {
    engine::Transform* cam = MainCamera();
    CameraShake* first = ShakeAt(Vector3(0, 0, 10));
    // With amplitude 0 here, movement after the frames below could come from the first shake
    // alone.
    CameraShake* last = ShakeAt(Vector3(0, 0, 10), 0.0f);  // it keeps the camera but moves it by nothing
    first->gameObject()->SetActive(true);
    last->gameObject()->SetActive(true);
    EXPECT_FALSE(first->isActiveShake);
    EXPECT_TRUE(last->isActiveShake);
    Frames(30, 0.02f);
    EXPECT_FALSE(Moved(cam)) << "the first one ended at its first step";
}

TEST_F(PackTest, AShakeFollowsATurnMadeByAnotherScript) {
    engine::Transform* cam = MainCamera();
    CameraShake* shake = ShakeAt(Vector3(0, 0, 5));
    shake->gameObject()->SetActive(true);
    Frames(5, 0.02f);
    cam->setRotation(Quaternion::Euler(0, 90, 0));
    Frames(1, 0.02f);
    // The shake is still running, so the camera sits near the new heading and not exactly on it.
    // Snapping back to the old heading would leave it about 90 degrees off.
    EXPECT_LT(Quaternion::Angle(cam->rotation(), Quaternion::Euler(0, 90, 0)), 10.0f) << "re-based, not snapped back";
    // Four seconds let the shake run out; five more frames then show that nothing still writes the
    // position.
    Frames(200, 0.02f);
    const Vector3 rested = cam->position();
    Frames(5, 0.02f);
    EXPECT_EQ(cam->position(), rested) << "the camera stays where the shake ended";
}

TEST_F(PackTest, WithoutShakeOnEnableOnlyTheFlagsChange) {
    engine::Transform* cam = MainCamera();
    CameraShake* running = ShakeAt(Vector3(0, 0, 5));
    running->gameObject()->SetActive(true);
    // Enabling this one takes the active role from the running shake without starting one of its
    // own, so the camera stays still until StartShake.
    CameraShake* quiet = ShakeAt(Vector3(0, 0, 5), 1.0f, false);
    quiet->gameObject()->SetActive(true);
    EXPECT_FALSE(running->isActiveShake) << "silenced";
    Frames(30, 0.02f);
    EXPECT_FALSE(Moved(cam));
    EXPECT_TRUE(quiet->pending);
    quiet->StartShake();
    Frames(10, 0.02f);
    EXPECT_TRUE(Moved(cam)) << "started by hand";
}

}  // namespace
}  // namespace effects
