#pragma once
// Cuts its camera's view at the horizontal plane through a reference object: every frame, before
// culling, the near plane of the camera's projection becomes that plane, its normal pointing down
// in the world. It starts from the camera's current projection, which from the second frame on is
// its own last matrix; for a fixed plane the rewrite gives the same matrix again.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

class ObliqueClipCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ObliqueClipCamera, engine::MonoBehaviour>& c);

    void OnPreCull() override { UpdateProjection(); }
    virtual void UpdateProjection();
    // The projection with its near plane replaced by `plane` (camera space: a unit normal and the
    // negated distance, so n . p + d = 0 on it); rows 0, 1 and 3 stay as they are. A plane through
    // the projection's far corner has no such matrix and leaves the projection as it is.
    static engine::Matrix4x4 CalculateObliqueMatrix(const engine::Matrix4x4& projection, engine::Vector4 plane);

    engine::Ref<engine::Transform> clipPlaneObject;
};

}  // namespace game
