#include "framework/components/fp_CameraAligner.h"

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace fp {

void fp_CameraAligner::Describe(engine::reflection::ClassBuilder<fp_CameraAligner, engine::MonoBehaviour>& c) {
    c.field("Target", &fp_CameraAligner::Target);
    c.field("CachedTransform", &fp_CameraAligner::CachedTransform);
}

void fp_CameraAligner::Awake() {
    CachedTransform = transform();
    if (!Target)
        if (engine::Camera* camera = engine::Camera::main()) Target = camera->transform();
}

void fp_CameraAligner::LateUpdate() {
    engine::Transform* t = transform();
    if (engine::Transform* target = Target.get()) t->setLocalEulerAngles(target->eulerAngles());
    const engine::Vector3 angles = t->localEulerAngles();
    t->setLocalEulerAngles(engine::Vector3(angles.x, angles.y, 0.0f));
}

}  // namespace fp
