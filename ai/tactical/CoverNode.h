#pragma once
// A cover node placed in the level: a low spot to crouch at and a raised peek position to shoot
// from. The registry collects them by tag; the cover finder chooses among them and the take-cover
// behaviour occupies and leaves them. The node finds which way its cover faces by four ray casts.

#include "engine/core/MonoBehaviour.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class CoverNode : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CoverNode, engine::MonoBehaviour>& c);

    void Start() override { Refresh(); }
    void OnDrawGizmos() override;
    void OnDrawGizmosSelected() override;

    void Refresh();
    void UpdatePositions();
    void DetectFacing();
    void ComputeSide();
    // Hidden when low, free to shoot when raised.
    bool IsValidAgainst(engine::Vector3 threat) const;
    // False once the threat stands inside the half-arc (when the arc counts) or the base is open.
    bool StillCovers(engine::Vector3 threat) const;
    void Disable() noexcept { Usable = false; }
    void ReleaseAfter(float seconds);
    // Line casts made by the validity tests since start (the benchmark reads it).
    static inline long long lineCasts = 0;

    bool occupied() const noexcept { return Occupied; }
    void setOccupied(bool value) noexcept { Occupied = value; }
    engine::Vector3 basePosition() const noexcept { return BasePosition; }
    engine::Vector3 peekPosition() const noexcept { return PeekPosition; }

    engine::Vector3 PeekOffset{0.0f, 1.0f, 0.0f};
    engine::Vector3 BasePosition;
    engine::Vector3 PeekPosition;
    float GizmoSize = 0.1f;
    bool GizmosOnlyWhenSelected = true;
    engine::LayerMask ObstacleMask;
    bool Usable = true;
    bool Occupied = false;
    bool UseArc = true;
    int Group = 0;
    float Arc = 100.0f;
    engine::Vector3 Facing{0.0f, 0.0f, 1.0f};
    bool AutoFacing = true;
    float NearestHitSqr = 0.0f;
    int Side = 0;

private:
    engine::IEnumerator ReleaseRoutine(float seconds);
    void DrawMarkers();
};

}  // namespace ai
