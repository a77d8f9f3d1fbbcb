#pragma once
// Crossing off-mesh links along an arc: the traverser takes its agent off the mesh, waits, turns
// toward the far end, follows the link's arc and hands the agent back; the arc is the straight
// link plus a height profile; the snapper puts a marker on the ground below it.

#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

class OffMeshLinkArc : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<OffMeshLinkArc, engine::MonoBehaviour>& c);
    // The arc at u in [0, 1], from the link's start to its end; none without a link or its ends.
    std::optional<engine::Vector3> PointAt(float u);
    void OnDrawGizmos() override;

    engine::AnimationCurve HeightCurve;
    engine::Ref<engine::OffMeshLink> Link;

    OffMeshLinkArc();

private:
    bool looked_ = false;
};

class OffMeshLinkTraverser : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<OffMeshLinkTraverser, engine::MonoBehaviour>& c);
    void Awake() override;
    void Update() override;

    float MoveSpeed = 1.0f;
    float StartDelay = 0.5f;
    float TurnSpeed = 5.0f;
    engine::UnityEvent<> LinkReached;
    engine::UnityEvent<> CrossingStarted;
    engine::UnityEvent<> CrossingEnded;
    engine::AnimationCurve SpeedCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    float BlendSpan = 0.25f;
    engine::Ref<engine::NavMeshAgent> Agent;
    engine::Coroutine Crossing;

private:
    engine::IEnumerator Traverse();
    engine::IEnumerator HandBack();
    engine::Vector3 destination_;
};

// Placed once, in Start: the ground below its position, lifted along the normal (or the
// anchor's position, lifted the same). With no ground below it stays where it is.
class GroundSnapper : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<GroundSnapper, engine::MonoBehaviour>& c);
    void Awake() override;
    void Start() override;
    void Place();

    float NormalOffset = 1.0f;
    engine::Ref<engine::GameObject> Anchor;
    engine::Vector3 StartPosition;
};

}  // namespace ai
