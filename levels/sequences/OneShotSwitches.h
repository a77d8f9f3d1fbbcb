#pragma once
// Switches that change the level at once when operated: a Collider off and an object shown, a
// prefab spawned at a point (unrotated, not kept), or the switch's own object removed. No state:
// every call repeats its steps, except the replacing switch's, which replaces once; an unset
// reference ends the call at that step.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

class RevealSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RevealSwitch, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> colliderObject;
    engine::Ref<engine::GameObject> revealObject;
    void Operate();
};

class ReplaceSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ReplaceSwitch, engine::MonoBehaviour>& c);
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::GameObject> colliderObject;
    // Replaces once: later calls, in the frame its object is still there, do nothing.
    void Operate();

private:
    bool replaced_ = false;
};

class SpawnSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SpawnSwitch, engine::MonoBehaviour>& c);
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::GameObject> colliderObject;
    void Operate();
};

class SpawnRevealSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SpawnRevealSwitch, engine::MonoBehaviour>& c);
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::GameObject> colliderObject;
    engine::Ref<engine::GameObject> revealObject;
    void Operate();
};

}  // namespace game
