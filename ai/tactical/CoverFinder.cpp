/*
 * Finds a place where a soldier is hidden from a threat, first among the scene's cover nodes and
 * then, where allowed, by casting rays at the surroundings. Start gathers the nodes, the sight
 * mask and the squared distances that the searches compare with, so it has to run before them.
 * FindCover picks the node search by SearchMode; when that finds nothing, Fallback tries made-up
 * cover, by a circle of rays or by navigation mesh samples. FindAdvanceCover is a separate entry
 * for moving closer to the threat and has no such fallback.
 */
#include "ai/tactical/CoverFinder.h"

#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentMover.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/CoverNode.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace ai {

namespace {
constexpr engine::Vector3 kZero{0.0f, 0.0f, 0.0f};
}

void CoverFinder::Describe(engine::reflection::ClassBuilder<CoverFinder, engine::MonoBehaviour>& c) {
    using C = CoverFinder;
    c.field("SearchMode", &C::SearchMode);
    c.field("LastCoverPosition", &C::LastCoverPosition);
    c.field("SampleMinDistanceSqr", &C::SampleMinDistanceSqr);
    c.field("LastCoverMinDistanceSqr", &C::LastCoverMinDistanceSqr);
    c.field("MinThreatDistance", &C::MinThreatDistance);
    c.field("MaxThreatDistance", &C::MaxThreatDistance);
    c.field("InitialBestDistanceSqr", &C::InitialBestDistanceSqr);
    c.field("AdvanceMargin", &C::AdvanceMargin);
    c.field("DynamicMethod", &C::DynamicMethod);
    c.field("UseDynamicCover", &C::UseDynamicCover);
    c.field("TakeFirstSample", &C::TakeFirstSample);
    c.field("SampleMaxDistance", &C::SampleMaxDistance);
    c.field("AnchorRaise", &C::AnchorRaise);
    c.field("PeekHeight", &C::PeekHeight);
    c.field("SideStep", &C::SideStep);
    c.field("LowRayLength", &C::LowRayLength);
    c.field("CacheSamples", &C::CacheSamples);
    c.field("AnchorRadius", &C::AnchorRadius);
    c.field("Group", &C::Group);
    c.field("RadialStep", &C::RadialStep);
    c.field("RadialRayLength", &C::RadialRayLength);
    c.field("RadialRayHeight", &C::RadialRayHeight);
    c.field("StepBack", &C::StepBack);
}

void CoverFinder::Start() {
    if (AgentCore* core = GetComponent<AgentCore>()) Mover = core->Mover;
    // Cached samples are read once here; otherwise SampleSearch reads the vertices anew for each
    // search.
    if (CacheSamples && UseDynamicCover)
        if (AgentMover* mover = Mover.get()) Samples = mover->GetNavMeshVertices();
    OwnTransform = transform();
    // The searches use these squares, so a later change to the plain distances has no effect on
    // them.
    MaxThreatDistanceSqr = MaxThreatDistance * MaxThreatDistance;
    MinThreatDistanceSqr = MinThreatDistance * MinThreatDistance;
    AnchorRadiusSqr = AnchorRadius * AnchorRadius;
    // Squared in place, unlike the others: a margin of 3 becomes 9, and a value set after Start
    // must already be a square.
    AdvanceMargin *= AdvanceMargin;
    AgentTargetRegistry* registry = AgentTargetRegistry::Instance();
    if (!registry) {
        engine::Debug::LogWarning("CoverFinder on '" + gameObject()->name() +
                                  "': no AgentTargetRegistry in the scene; only made-up cover is searched");
        return;
    }
    SightMask = registry->SightMask();
    CoverNodes = registry->CoverNodes();
}

// True means something blocks the line. The counter goes up with it, as it does by hand beside the
// direct raycasts.
bool CoverFinder::Linecast(engine::Vector3 from, engine::Vector3 to, int mask) {
    ++casts;
    return engine::Physics::Linecast(from, to, mask);
}

CoverResult CoverFinder::FindCover(engine::Transform* threat, engine::Transform* anchor) {
    // Without a threat there is nothing to hide from, and the result is empty.
    if (!threat || !OwnTransform) return {};
    const engine::Vector3 point = threat->position();
    return SearchMode == 1 || SearchMode == 2 ? FindScoredNode(anchor, point) : FindRandomNode(anchor, point);
}

CoverResult CoverFinder::FromNode(CoverNode& node) {
    // Remembered so that the next scored search passes over nodes close to this one.
    LastCoverPosition = node.BasePosition;
    return {true, node.BasePosition, node.PeekPosition, false, &node};
}

CoverResult CoverFinder::Fallback(engine::Transform* anchor, engine::Vector3 threat) {
    if (UseDynamicCover && !AgentTargetRegistry::LowDetailMode()) return FindDynamicCover(anchor, threat);
    return {};
}

// Prefers nodes whose distance to the threat lies between the minimum and the maximum, and among
// those the nearest to the agent. A node outside that band counts only until one inside is found.
CoverResult CoverFinder::FindScoredNode(engine::Transform* anchor, engine::Vector3 threat) {
    CoverNode* best = nullptr;
    bool inBand = false;
    float bestSq = InitialBestDistanceSqr;
    const engine::Vector3 agent = OwnTransform->position();
    const bool hasAnchor = anchor != nullptr;
    const engine::Vector3 anchorPoint = hasAnchor ? anchor->position() : kZero;
    for (const engine::Ref<CoverNode>& ref : CoverNodes) {
        CoverNode* node = ref.get();
        // The registry leaves out untagged objects; a node destroyed since is skipped too.
        if (!node || node->Occupied || node->Group != Group) continue;
        const engine::Vector3 base = node->BasePosition;
        if ((base - LastCoverPosition).sqrMagnitude() <= LastCoverMinDistanceSqr) continue;
        if (hasAnchor && (base - anchorPoint).sqrMagnitude() >= AnchorRadiusSqr) continue;
        const float t = (base - threat).sqrMagnitude();
        const float k = (agent - base).sqrMagnitude();
        // Example with squared limits 100 and 900: a node outside the band at k = 16 gives way to
        // one inside at k = 400, since the first inside wins at any distance. Another inside at
        // 225 then replaces it, while one outside at 4 no longer counts.
        const bool nodeInBand = MinThreatDistanceSqr < t && t < MaxThreatDistanceSqr;
        // Only a node that would become the best is worth its two line casts; the choice is the
        // same as testing every node first.
        const bool better = nodeInBand ? (!inBand || k < bestSq) : (!inBand && k < bestSq);
        if (!better || !node->IsValidAgainst(threat)) continue;
        best = node;
        bestSq = k;
        inBand = inBand || nodeInBand;
    }
    if (!best) return Fallback(anchor, threat);
    return FromNode(*best);
}

CoverResult CoverFinder::FindRandomNode(engine::Transform* anchor, engine::Vector3 threat) {
    std::vector<CoverNode*> valid;
    const bool hasAnchor = anchor != nullptr;
    const engine::Vector3 anchorPoint = hasAnchor ? anchor->position() : kZero;
    for (const engine::Ref<CoverNode>& ref : CoverNodes) {
        CoverNode* node = ref.get();
        if (!node || node->Occupied || !node->IsValidAgainst(threat)) continue;
        if (hasAnchor && (node->BasePosition - anchorPoint).sqrMagnitude() >= AnchorRadiusSqr) continue;
        valid.push_back(node);
    }
    if (valid.empty()) return Fallback(anchor, threat);
    // The upper bound is exclusive, so each index is valid and each node in the list has the same
    // chance.
    return FromNode(*valid[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(valid.size())))]);
}

CoverResult CoverFinder::FindDynamicCover(engine::Transform* anchor, engine::Vector3 threat) {
    return DynamicMethod == 1 ? RadialSearch(anchor, threat) : SampleSearch(anchor, threat);
}

// Sends rays around the anchor until one hits an obstacle that hides the low point but leaves the
// peek point a clear line to the threat. The first such place is taken, not the nearest.
CoverResult CoverFinder::RadialSearch(engine::Transform* anchor, engine::Vector3 threat) {
    if (!anchor) anchor = OwnTransform.get();
    if (!anchor) return {};
    const engine::Vector3 from = anchor->position();
    engine::Vector3 origin = from;
    engine::RaycastHit ground;
    ++casts;
    // Starts from the ground under the anchor, so the ray height does not depend on where its
    // pivot sits; with no ground in reach the anchor's own position serves.
    if (engine::Physics::Raycast(from, engine::Vector3::down, ground, RadialRayLength, SightMask)) origin = ground.point;
    origin.y += RadialRayHeight;
    engine::Vector3 flat = threat - from;
    // The sweep begins a quarter turn away from the direction of the threat.
    engine::Vector3 direction = engine::Quaternion::AngleAxis(-90.0f, engine::Vector3::up) * flat.normalized();
    const AgentTargetRegistry* registry = AgentTargetRegistry::Instance();
    // A step of 0 or less would never close the circle.
    const int step = RadialStep > 0 ? RadialStep : 360;
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(static_cast<float>(step), engine::Vector3::up);
    // A step of 30 casts 12 rays, from 0 to 330 degrees; the fallback of 360 casts just one.
    for (int total = 0; total < 360; total += step) {
        engine::RaycastHit hit;
        ++casts;
        if (engine::Physics::Raycast(origin, direction, hit, RadialRayLength, SightMask) &&
            !(registry && registry->IsPositionClaimed(hit.point))) {
            // Pulled back from the surface towards the origin, so the soldier stands in front of
            // the obstacle: a hit 8 away with a StepBack of 1 gives cover 7 away.
            const engine::Vector3 cover = hit.point - direction * StepBack;
            const engine::Vector3 peek = cover + engine::Vector3(0.0f, PeekHeight, 0.0f);
            if (Linecast(cover, threat, SightMask) && !Linecast(peek, threat, SightMask)) {
                LastCoverPosition = cover;
                return {true, cover, peek, true, nullptr};
            }
        }
        direction = turn * direction;
    }
    return {};
}

// Goes through the mesh vertices from cheap tests to costly ones: distances first, then line
// casts. Without TakeFirstSample it ends with the nearest accepted sample among those drawn.
CoverResult CoverFinder::SampleSearch(engine::Transform* anchor, engine::Vector3 threat) {
    if (!anchor) anchor = OwnTransform.get();
    if (!anchor || !OwnTransform) return {};
    if (!CacheSamples)
        if (AgentMover* mover = Mover.get()) Samples = mover->GetNavMeshVertices();
    const engine::Vector3 a = anchor->position() + engine::Vector3(0.0f, AnchorRaise, 0.0f);
    float limit = SampleMaxDistance * SampleMaxDistance;
    engine::Vector3 bestCover = kZero;
    engine::Vector3 bestPeek = kZero;
    const AgentTargetRegistry* registry = AgentTargetRegistry::Instance();
    const engine::Vector3 right = OwnTransform->right();
    for (const engine::Vector3& v : Samples) {
        // Passes over about half of the samples at random, which saves casts and varies the result
        // between searches.
        if (!(engine::Random::value() > 0.5f)) continue;
        const float u = (v - a).sqrMagnitude();
        if (!(u > SampleMinDistanceSqr && u < limit)) continue;
        const float t = (v - threat).sqrMagnitude();
        if (!(MinThreatDistanceSqr < t && t < MaxThreatDistanceSqr)) continue;
        // The threat must be visible from peek height, or the soldier could not fire from there.
        if (Linecast(v + engine::Vector3(0.0f, PeekHeight, 0.0f), threat, SightMask)) continue;
        const engine::Vector3 low = v + engine::Vector3(0.0f, AnchorRaise, 0.0f);
        ++casts;
        // Something must stand close in front, in the direction of the threat, within
        // LowRayLength.
        if (!engine::Physics::Raycast(low, (threat - low).normalized(), LowRayLength, SightMask)) continue;
        if (registry && registry->IsPositionClaimed(low)) continue;
        bool accepted = false;
        if (!Linecast(threat, low, SightMask) && Linecast(low, threat, SightMask)) {
            bestCover = low;
            bestPeek = low;
            accepted = true;
        } else {
            // Looks one SideStep to either side for a spot that is hidden from the threat and has
            // a clear line back to the sample; the soldier hides there and peeks from the sample.
            // If both sides pass, the second one stays.
            for (float s : {-1.0f, 1.0f}) {
                const engine::Vector3 probe = low + right * (s * SideStep);
                if (!Linecast(probe, low, SightMask) && Linecast(probe, threat, SightMask)) {
                    bestCover = probe;
                    bestPeek = low;
                    accepted = true;
                }
            }
        }
        if (!accepted) continue;
        if (TakeFirstSample) break;
        // Later samples must be nearer to the anchor: from a limit of 400, one accepted at 144
        // lets only those below 144 through.
        limit = u;
    }
    // The zero vector stands for nothing found, so bestCover may be written only by an accepted
    // sample.
    if (bestCover == kZero) return {};
    LastCoverPosition = bestCover;
    return {true, bestCover, bestPeek, true, nullptr};
}

CoverResult CoverFinder::FindAdvanceCover(engine::Transform* threat, engine::Vector3 threatPoint) {
    if (!OwnTransform) return {};
    const engine::Vector3 p = threat ? threat->position() : threatPoint;
    const engine::Vector3 agent = OwnTransform->position();
    // AdvanceMargin holds the margin squared from Start on.
    const float g = (agent - p).sqrMagnitude() - AdvanceMargin;
    float limit = g;
    CoverNode* best = nullptr;
    for (const engine::Ref<CoverNode>& ref : CoverNodes) {
        CoverNode* node = ref.get();
        if (!node || node->Occupied) continue;
        const float w = (node->BasePosition - p).sqrMagnitude();
        if (!(w < g) || !((node->BasePosition - agent).sqrMagnitude() < limit)) continue;
        if (!node->IsValidAgainst(threatPoint)) continue;
        best = node;
        limit = w;
    }
    if (!best) return {};
    return FromNode(*best);
}

}  // namespace ai
