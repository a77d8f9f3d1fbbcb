#pragma once
// Keeps a widget-kit element over a 3D object: each frame a point above the target is projected
// through the camera that draws the target and placed at the matching point of the camera that
// draws this element. Reports whether the point is in front of the game camera.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace dialogue {

class NGUIFollowTarget : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NGUIFollowTarget, engine::MonoBehaviour>& c);

    engine::Ref<engine::Transform> target;
    // 0 or less: the height of the target's character controller, else of its capsule collider.
    float height = 0.0f;
    engine::Vector3 offset;  // (0, height used, 0)

    engine::Vector3 worldPosition() const { return worldPosition_; }
    void setWorldPosition(engine::Vector3 value) { worldPosition_ = value; }
    bool isVisible() const { return isVisible_; }
    void setIsVisible(bool value) { isVisible_ = value; }

    void Awake() override;
    // Without a target: an error, and the component disables itself.
    void Start() override;
    // Behind the game camera the element stays where it was. Without either camera it does nothing.
    void Update() override;

private:
    engine::Vector3 worldPosition_;
    bool isVisible_ = false;
    engine::Ref<engine::Camera> uiCamera_;
    engine::Ref<engine::Camera> gameCamera_;
    engine::Ref<engine::Transform> own_;
};

}  // namespace dialogue
