/*
 * Carries an agent across an off-mesh link by moving its transform along a raised arc, and
 * separately settles markers on the ground. Update watches for the agent reaching a link and
 * starts one coroutine, which saves the destination, disables the agent, turns, follows the arc
 * and ends in HandBack. The Crossing handle is the guard: while it runs, no second crossing
 * starts. The arc component supplies points only and moves nothing itself.
 */
#include "ai/navigation/OffMeshLinkTraversal.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Time.h"

namespace ai {

using engine::Vector3;

// The default profile is zero at both ends, so the arc meets the link's end points, and peaks at
// 2.5 halfway.
OffMeshLinkArc::OffMeshLinkArc()
    : HeightCurve{engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), engine::Keyframe(0.5f, 2.5f, 0.0f, 0.0f),
                  engine::Keyframe(1.0f, 0.0f, 0.0f, 0.0f)} {}

void OffMeshLinkArc::Describe(engine::reflection::ClassBuilder<OffMeshLinkArc, engine::MonoBehaviour>& c) {
    c.field("HeightCurve", &OffMeshLinkArc::HeightCurve);
}

std::optional<Vector3> OffMeshLinkArc::PointAt(float u) {
    // The lookup is made once, even when it finds nothing.
    if (!looked_) {
        Link = GetComponent<engine::OffMeshLink>();
        looked_ = true;
    }
    const engine::OffMeshLink* link = Link.get();
    if (!link || !link->startTransform() || !link->endTransform()) return std::nullopt;
    const Vector3 s = link->startTransform()->position();
    const Vector3 e = link->endTransform()->position();
    const Vector3 d = s - e;
    // The double cross product keeps the part of up that is perpendicular to the link. For a level
    // link that is straight up, while for a sloping one it leans, so the height is measured off
    // the slope.
    const Vector3 normal = Vector3::Cross(d, Vector3::Cross(Vector3::up, d)).normalized();
    return Vector3::Lerp(s, e, u) + normal * HeightCurve.Evaluate(u);
}

void OffMeshLinkArc::OnDrawGizmos() {
    std::optional<Vector3> previous = PointAt(0.01f);
    if (!previous) return;
    engine::Gizmos::setColor(engine::Color::yellow);
    for (int i = 2; i <= 99; ++i) {
        const std::optional<Vector3> next = PointAt(static_cast<float>(i) * 0.01f);
        if (!next) return;
        engine::Gizmos::DrawLine(*previous, *next);
        previous = next;
    }
}

void OffMeshLinkTraverser::Describe(engine::reflection::ClassBuilder<OffMeshLinkTraverser, engine::MonoBehaviour>& c) {
    using C = OffMeshLinkTraverser;
    c.field("MoveSpeed", &C::MoveSpeed);
    c.field("StartDelay", &C::StartDelay);
    c.field("TurnSpeed", &C::TurnSpeed);
    c.field("BlendSpan", &C::BlendSpan);
}

void OffMeshLinkTraverser::Awake() { Agent = GetComponent<engine::NavMeshAgent>(); }

void OffMeshLinkTraverser::Update() {
    engine::NavMeshAgent* agent = Agent.get();
    if (Crossing.isRunning() || !agent || !agent->isOnOffMeshLink()) return;
    Crossing = StartCoroutine(Traverse());
}

engine::IEnumerator OffMeshLinkTraverser::HandBack() {
    // The agent must be enabled again before it can complete the link, and it gets one frame in
    // between.
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setEnabled(true);
    CrossingEnded.Invoke();
    co_await nullptr;
    if (engine::NavMeshAgent* agent = Agent.get()) {
        agent->CompleteOffMeshLink();
        // Switching the agent off dropped its path: send it on to where it was going.
        if (!agent->hasPath() && !agent->pathPending()) agent->SetDestination(destination_);
    }
    Crossing = nullptr;
}

engine::IEnumerator OffMeshLinkTraverser::Traverse() {
    LinkReached.Invoke();
    engine::NavMeshAgent* agent = Agent.get();
    const engine::OffMeshLinkData data = agent ? agent->currentOffMeshLinkData() : engine::OffMeshLinkData{};
    engine::OffMeshLink* link = data.offMeshLink.get();
    if (!data.valid || !link) {
        Crossing = nullptr;
        co_return;
    }
    engine::Ref<OffMeshLinkArc> arc = link->GetComponent<OffMeshLinkArc>();
    // Read before the agent is disabled, because HandBack needs it once the path is gone.
    destination_ = agent->destination();
    agent->setEnabled(false);
    co_await engine::WaitForSeconds(StartDelay);

    CrossingStarted.Invoke();
    engine::Transform* self = transform();
    const Vector3 here = self->position();
    // A link can be crossed either way, so the nearer end decides the direction. When coming from
    // the end, u runs from 1 down to 0.
    const bool forward =
        link->startTransform() && link->endTransform() &&
        Vector3::Distance(here, link->startTransform()->position()) < Vector3::Distance(here, link->endTransform()->position());
    const engine::Quaternion from = self->rotation();
    Vector3 look = data.endPos - here;
    // Flattened so that the character turns without tilting.
    look.y = 0.0f;
    // At the default TurnSpeed of 5 the turn takes about 0.2 s.
    for (float s = 0.0f; s <= 1.0f; s += engine::Time::deltaTime() * TurnSpeed) {
        self->setRotation(engine::Quaternion::Slerp(from, engine::Quaternion::LookRotation(look), s));
        co_await nullptr;
    }

    const Vector3 p0 = self->position();
    for (float t = 0.0f; arc.get() && t <= 1.0f;) {
        const float u = forward ? t : 1.0f - t;
        const std::optional<Vector3> a = arc->PointAt(u);
        // The link or its ends went away mid-crossing: stop here and let the agent walk on.
        if (!a) break;
        // f is the share of the starting position, which eases the character onto the arc. With
        // BlendSpan 0.25 it is 1 at t 0.125, 0.25 at t 0.2 and 0 from t 0.25 on. The test on t
        // avoids dividing by zero.
        const float f = t > 0.0f ? engine::Mathf::Clamp01(BlendSpan - t) / t : 1.0f;
        self->setPosition(Vector3::Lerp(*a, p0, f));
        // Progress is a fraction of the link, not a distance: at the default speeds a crossing
        // takes about one second whatever its length.
        t += MoveSpeed * SpeedCurve.Evaluate(u) * engine::Time::deltaTime();
        co_await nullptr;
    }
    co_await HandBack();
}

void GroundSnapper::Describe(engine::reflection::ClassBuilder<GroundSnapper, engine::MonoBehaviour>& c) {
    c.field("NormalOffset", &GroundSnapper::NormalOffset);
    c.field("Anchor", &GroundSnapper::Anchor);
}

void GroundSnapper::Awake() { StartPosition = transform()->position(); }

void GroundSnapper::Start() { Place(); }

void GroundSnapper::Place() {
    // The ray starts at the position saved in Awake, so calling Place again doesn't lift the
    // marker further.
    engine::RaycastHit hit;
    // No ground below: leave the marker where it is rather than send it to the origin.
    if (!engine::Physics::Raycast(StartPosition, Vector3::down, hit)) return;
    const engine::GameObject* anchor = Anchor.get();
    const Vector3 base = anchor ? anchor->transform()->position() : hit.point;
    transform()->setPosition(base + hit.normal * NormalOffset);
}

}  // namespace ai
