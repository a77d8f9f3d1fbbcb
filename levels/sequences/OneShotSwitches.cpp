/*
 * Runs each switch's steps at once, in the written order, which decides what is already done when
 * a step ends the call. The switches that place a prefab share Spawn, and only ReplaceSwitch keeps
 * a flag between calls.
 */
#include "levels/sequences/OneShotSwitches.h"

#include "engine/math/Quaternion.h"
#include "levels/LevelSteps.h"

namespace game {
namespace {

// An unrotated copy of the prefab at the spawn point's position, left to the scene.
void Spawn(const engine::Ref<engine::Transform>& spawnPoint, const engine::Ref<engine::GameObject>& prefab) {
    const engine::Vector3 at = steps::Need(spawnPoint, "spawnPoint").position();
    engine::Object::Instantiate(&steps::Need(prefab, "prefab"), at, engine::Quaternion::identity);
}

}  // namespace

void RevealSwitch::Describe(engine::reflection::ClassBuilder<RevealSwitch, engine::MonoBehaviour>& c) {
    c.field("colliderObject", &RevealSwitch::colliderObject);
    c.field("revealObject", &RevealSwitch::revealObject);
    c.method("Operate", &RevealSwitch::Operate);
}
void RevealSwitch::Operate() {
    // Comes first, so the Collider is off even if revealObject turns out to be unset.
    steps::SetCollider(colliderObject, false, "colliderObject");
    steps::Show(revealObject, "revealObject");
}

void ReplaceSwitch::Describe(engine::reflection::ClassBuilder<ReplaceSwitch, engine::MonoBehaviour>& c) {
    c.field("spawnPoint", &ReplaceSwitch::spawnPoint);
    c.field("prefab", &ReplaceSwitch::prefab);
    c.field("colliderObject", &ReplaceSwitch::colliderObject);
    c.method("Operate", &ReplaceSwitch::Operate);
}
void ReplaceSwitch::Operate() {
    // Its object goes only at the frame's end: a second call before then finds it replaced.
    if (replaced_) return;
    steps::SetCollider(colliderObject, false, "colliderObject");
    Spawn(spawnPoint, prefab);
    // Set only after the spawn: a call that ended early at an unset prefab leaves the flag clear,
    // and a later call tries again, though the Collider is already off by then.
    replaced_ = true;
    engine::Object::Destroy(gameObject());
}

void SpawnSwitch::Describe(engine::reflection::ClassBuilder<SpawnSwitch, engine::MonoBehaviour>& c) {
    c.field("spawnPoint", &SpawnSwitch::spawnPoint);
    c.field("prefab", &SpawnSwitch::prefab);
    c.field("colliderObject", &SpawnSwitch::colliderObject);
    c.method("Operate", &SpawnSwitch::Operate);
}
void SpawnSwitch::Operate() {
    // The spawn comes before the Collider here, the reverse of ReplaceSwitch: if it fails, the
    // Collider stays as it was.
    Spawn(spawnPoint, prefab);
    steps::SetCollider(colliderObject, false, "colliderObject");
}

void SpawnRevealSwitch::Describe(engine::reflection::ClassBuilder<SpawnRevealSwitch, engine::MonoBehaviour>& c) {
    c.field("spawnPoint", &SpawnRevealSwitch::spawnPoint);
    c.field("prefab", &SpawnRevealSwitch::prefab);
    c.field("colliderObject", &SpawnRevealSwitch::colliderObject);
    c.field("revealObject", &SpawnRevealSwitch::revealObject);
    c.method("Operate", &SpawnRevealSwitch::Operate);
}
void SpawnRevealSwitch::Operate() {
    // Each step depends on the one before having passed: an unset prefab leaves both the Collider
    // and revealObject untouched, an unset colliderObject leaves a spawned copy but nothing
    // revealed.
    Spawn(spawnPoint, prefab);
    steps::SetCollider(colliderObject, false, "colliderObject");
    steps::Show(revealObject, "revealObject");
}

}  // namespace game
