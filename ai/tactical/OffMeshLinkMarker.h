#pragma once
// Marks an off-mesh link (a jump, vault or climb) so that agents find the nearest one and play
// its traversal animation. Registers with the scene's registry in Awake.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class OffMeshLinkMarker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<OffMeshLinkMarker, engine::MonoBehaviour>& c);

    void Awake() override;
    void OnDrawGizmos() override;
    int LinkKind() const noexcept { return linkKind; }

    // 1 and 2 select the two traversal animations; other kinds keep the set name.
    int linkKind = 0;
    engine::Vector3 startPosition;
    engine::Ref<engine::Transform> endTransform;
    std::string animationName;
    bool drawGizmo = true;
    float gizmoRadius = 0.5f;
};

}  // namespace ai
