/*
 * Turns ray hits into object positions, and keeps a reflection probe mirrored under the camera. In
 * RaycastSpawner, Start and OnEnable decide when the first Cast runs, and Update repeats it once
 * armed_ is set. Cast spawns while instances_ is empty and otherwise moves what the list holds, so
 * clearing that list is what allows new impacts.
 */
#include "effects/packs/RaycastPlacement.h"

#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/SpawnHelpers.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ReflectionProbe.h"

namespace effects {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

void RaycastSpawner::Describe(engine::reflection::ClassBuilder<RaycastSpawner, engine::MonoBehaviour>& c) {
    using C = RaycastSpawner;
    c.field("rayDistance", &C::rayDistance);
    c.field("normalOffset", &C::normalOffset);
    c.field("delay", &C::delay);
    c.field("destroyTime", &C::destroyTime);
    c.field("useHitObjectPosition", &C::useHitObjectPosition);
    c.field("lookAtNormal", &C::lookAtNormal);
    c.field("keepUnparented", &C::keepUnparented);
    c.field("repeat", &C::repeat);
    c.field("destroyOnDisable", &C::destroyOnDisable);
    c.field("hue", &C::hue);
    // CastNowOrLater schedules this method through Invoke by the text "Cast", so the registered
    // name and that text have to stay the same.
    c.method("Cast", &C::Cast);
}

void RaycastSpawner::CastNowOrLater() {
    if (delay < 0.001f)
        Cast();
    else
        Invoke("Cast", delay);
}

void RaycastSpawner::Start() {
    started_ = true;
    CastNowOrLater();
}

// On the first activation started_ is still false and the cast is left to Start, which avoids
// casting twice. Later activations cast from here. Clearing the list forgets the old impacts
// without destroying them.
void RaycastSpawner::OnEnable() {
    instances_.value.clear();
    if (started_) CastNowOrLater();
}

void RaycastSpawner::OnDisable() {
    if (!destroyOnDisable) return;
    for (const auto& ref : instances_.value)
        if (GameObject* go = ref.get()) engine::Object::Destroy(go);
}

void RaycastSpawner::Update() {
    if (armed_) Cast();
}

void RaycastSpawner::Cast() {
    engine::Transform* t = transform();
    engine::RaycastHit hit;
    // A miss changes nothing: existing impacts stay at their last position and repeat mode is not
    // armed.
    if (!engine::Physics::Raycast(t->position(), t->forward(), hit, rayDistance)) return;
    const Vector3 target =
        useHitObjectPosition && hit.transform() ? hit.transform()->position() : hit.point + hit.normal * normalOffset;
    if (!instances_.value.empty()) {
        for (const auto& ref : instances_.value) {
            GameObject* go = ref.get();
            // Entries stay in the list after their object is gone, so each one is checked before
            // it is moved.
            if (!go) continue;
            go->transform()->setPosition(target);
            if (lookAtNormal) go->transform()->LookAt(hit.point + hit.normal);
        }
    } else {
        for (const auto& prefab : spawnPrefabs) {
            const GameObject* original = prefab.get();
            if (!original) continue;
            GameObject* go = SpawnUnrotated(original, target);
            if (!go) continue;
            instances_.value.emplace_back(go);
            if (hue > -0.9f) ColorHueUtility::ChangeObjectHue(go, hue);
            if (!keepUnparented) go->transform()->SetParent(t);
            if (lookAtNormal) go->transform()->LookAt(hit.point + hit.normal);
            // A destroyTime of 0.0001 or less starts no timer, so the impacts can follow the beam
            // without a time limit.
            if (destroyTime > 0.0001f) engine::Object::Destroy(go, destroyTime);
        }
    }
    if (repeat) armed_ = true;
}

// ---------------------------------------------------------------------------------------------

void SnapToGround::Describe(engine::reflection::ClassBuilder<SnapToGround, engine::MonoBehaviour>& c) {
    c.field("heightOffset", &SnapToGround::heightOffset);
    c.field("alignToNormal", &SnapToGround::alignToNormal);
}

void SnapToGround::OnEnable() {
    engine::Transform* t = transform();
    engine::RaycastHit hit;
    // Starting 0.5 higher finds the ground even when the object is level with it or slightly sunk.
    // An object at height 0 on ground at 0 casts from 0.5 and ends at 0.05 with the default
    // offset. A miss leaves its pose alone.
    if (!engine::Physics::Raycast(t->position() + Vector3::up * 0.5f, Vector3::down, hit)) return;
    t->setPosition(hit.point + Vector3::up * heightOffset);
    // The forward axis is pointed into the surface, which on level ground means straight down.
    if (alignToNormal) t->setRotation(Quaternion::LookRotation(-hit.normal));
}

// ---------------------------------------------------------------------------------------------

void ReflectionProbeMirror::Describe(
    engine::reflection::ClassBuilder<ReflectionProbeMirror, engine::MonoBehaviour>&) {}

// The main camera is looked up once, so a different main camera chosen later is not followed.
void ReflectionProbeMirror::Start() {
    probe_ = engine::Ref<engine::ReflectionProbe>(GetComponent<engine::ReflectionProbe>());
    if (engine::Camera* cam = engine::Camera::main()) camera_ = engine::Ref<engine::Transform>(cam->transform());
}

void ReflectionProbeMirror::Update() {
    engine::ReflectionProbe* probe = probe_.value.get();
    engine::Transform* cam = camera_.value.get();
    if (!probe || !cam) return;
    const Vector3 c = cam->position();
    // Only the height changes sign: a camera at (3, 2, 5) puts the probe at (3, -2, 5).
    probe->transform()->setPosition(Vector3(c.x, -c.y, c.z));
    probe->RenderProbe();
}

}  // namespace effects
