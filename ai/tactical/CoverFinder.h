#pragma once
// The soldier's search for cover against its threat, near an optional anchor: first among the
// level's cover nodes (scored or random), then, when none fits, cover made up on the fly by a
// radial ray search around the anchor or by testing navigation-mesh vertices.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentMover;
class CoverNode;

struct CoverResult {
    bool Found = false;
    engine::Vector3 CoverPosition;
    engine::Vector3 PeekPosition;
    bool IsDynamic = false;
    CoverNode* Node = nullptr;
};

class CoverFinder : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CoverFinder, engine::MonoBehaviour>& c);
    static constexpr float kForgotten = 100000.0f;

    void Start() override;

    CoverResult FindCover(engine::Transform* threat, engine::Transform* anchor = nullptr);
    // A node nearer the threat than the agent by the advance margin; no caller uses it yet.
    CoverResult FindAdvanceCover(engine::Transform* threat, engine::Vector3 threatPoint);
    void ForgetLastCover() noexcept { LastCoverPosition = engine::Vector3(kForgotten, kForgotten, kForgotten); }

    CoverResult FindScoredNode(engine::Transform* anchor, engine::Vector3 threat);
    CoverResult FindRandomNode(engine::Transform* anchor, engine::Vector3 threat);
    CoverResult FindDynamicCover(engine::Transform* anchor, engine::Vector3 threat);
    CoverResult RadialSearch(engine::Transform* anchor, engine::Vector3 threat);
    CoverResult SampleSearch(engine::Transform* anchor, engine::Vector3 threat);

    // Ray and line casts made since the last reset (the benchmark reads it).
    long long casts = 0;

    int SearchMode = 1;
    engine::Vector3 LastCoverPosition;
    float SampleMinDistanceSqr = 20.0f;
    float LastCoverMinDistanceSqr = 10.0f;
    float MinThreatDistance = 10.0f;
    float MaxThreatDistance = 50.0f;
    float MaxThreatDistanceSqr = 2500.0f;
    float MinThreatDistanceSqr = 100.0f;
    float InitialBestDistanceSqr = 9999.0f;
    float AdvanceMargin = 5.0f;
    std::vector<engine::Ref<CoverNode>> CoverNodes;
    int DynamicMethod = 1;
    bool UseDynamicCover = true;
    bool TakeFirstSample = true;
    float SampleMaxDistance = 15.0f;
    float AnchorRaise = 0.3f;
    float PeekHeight = 1.5f;
    float SideStep = 1.5f;
    float LowRayLength = 5.0f;
    bool CacheSamples = true;
    float AnchorRadius = 20.0f;
    float AnchorRadiusSqr = 400.0f;
    engine::Ref<engine::Transform> OwnTransform;
    int SightMask = 0;
    std::vector<engine::Vector3> Samples;
    engine::Ref<AgentMover> Mover;
    int Group = 0;
    int RadialStep = 10;
    float RadialRayLength = 1000.0f;
    float RadialRayHeight = 0.1f;
    float StepBack = 1.0f;

private:
    bool Linecast(engine::Vector3 from, engine::Vector3 to, int mask);
    CoverResult Fallback(engine::Transform* anchor, engine::Vector3 threat);
    CoverResult FromNode(CoverNode& node);
};

}  // namespace ai
