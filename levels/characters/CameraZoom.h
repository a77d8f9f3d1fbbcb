#pragma once
// Keeps a rig's camera on the line along its own forward through its start-up local position, at
// the zoom a control sets, and pulls it in front of whatever stands between the rig's focus and
// the camera: a nearer obstacle is taken at once, and the camera eases back once it is gone.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

class CameraZoom : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CameraZoom, engine::MonoBehaviour>& c);

    // Layers the obstacle line passes through: the engine's ignore-raycast layer and the one a
    // scene puts the rig's own pieces on.
    static constexpr int kObstacleMask = ~((1 << 2) | (1 << 8));

    void Start() override;
    // After the control's Update, so the zoom it set this frame is the one applied.
    void LateUpdate() override;

    engine::Ref<engine::Transform> origin;
    float zoom = 0.0f;
    float zoomMin = -5.0f;
    float zoomMax = 5.0f;
    float seekTime = 1.0f;
    bool smoothZoomIn = false;
    engine::Vector3 defaultLocalPosition;
    engine::Ref<engine::Transform> cachedTransform;
    float currentZoom = 0.0f;
    float targetZoom = 0.0f;
    float zoomVelocity = 0.0f;
};

}  // namespace game
