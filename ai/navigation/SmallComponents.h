#pragma once
// Small level behaviours beside the AI: a wanderer roaming around the player, a bob, a scale
// fitted to a parent collider, trigger volumes that switch or re-parent objects when the player
// enters (or, for the exit activator, leaves), a one-flag activator, a widget colour follower,
// a mesh-complexity factor and an empty component.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIWidget.h"

namespace ai {

class TaggedTargetWanderer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TaggedTargetWanderer, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> Target;
    std::string TargetTag;
    engine::Vector3 Destination;
    int Speed = 5;
    int WanderRange = 300;
    int RetargetTimer = 0;

    TaggedTargetWanderer();

private:
    void PickRandomDestination();
};

class LocalBobber : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LocalBobber, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    float TimeScale = 1.0f;
    float Amplitude = 1.0f;
    engine::Ref<engine::Transform> Target;
    float Elapsed = 0.0f;
};

class ScaleToParentCollider : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override {}
};

// Switches its targets when the player's collider enters (Enter) or leaves (Exit) the trigger.
class TagTriggerActivator : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Targets;
    bool ActivateTo = true;
    bool DestroySelf = true;

protected:
    void Fire(engine::Collider* other);
};

class TagTriggerEnterActivator : public TagTriggerActivator {
public:
    void OnTriggerEnter(engine::Collider* other) override { Fire(other); }
};

class TagTriggerExitActivator : public TagTriggerActivator {
public:
    void OnTriggerExit(engine::Collider* other) override { Fire(other); }
};

class TagTriggerReparenter : public engine::MonoBehaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<engine::GameObject> Child;
    engine::Ref<engine::GameObject> NewParent;
    bool DestroySelf = true;
};

// Apply is called by name (scene events, messages).
class ActiveStateSetter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ActiveStateSetter, engine::MonoBehaviour>& c);
    void Apply();
    bool Active = false;
};

class WidgetColorFollower : public engine::MonoBehaviour {
public:
    void Update() override;
    engine::Ref<engine::UIWidget> Widget;
};

// What MeshComplexityFactor writes: a detail factor scripts read.
class ComplexityOwner : public engine::MonoBehaviour {
public:
    float Factor = 1.0f;
};

class MeshComplexityFactor : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override {}
};

class EmptyBehaviour : public engine::MonoBehaviour {
public:
    void Start() override {}
    void Update() override {}
};

}  // namespace ai
