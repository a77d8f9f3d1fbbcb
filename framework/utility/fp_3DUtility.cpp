/*
 * Offers stateless vector, angle and visibility helpers, and builds simple coloured objects for
 * debugging. The angle helpers build on each other, up to a weighted look rotation for a bone.
 * Materials made for one object are tied to its lifetime by a hidden component that shares
 * ownership of them. OwnMaterial and DebugPrimitive both register their materials through
 * HoldMaterial, so callers need not destroy them.
 */
#include "framework/utility/fp_3DUtility.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace fp {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The engine frees no material by itself: one made for an object goes when the last object
// drawing with it goes (a copy shares its original's). Released by the holder's destructor, so
// an object that never woke frees it as well; the destroy is deferred, since it runs while the
// world frees objects.
struct MaterialShare {
    engine::Ref<engine::Material> material;
    ~MaterialShare() {
        // The reference can read null by now, in which case there is nothing left to destroy.
        if (engine::Material* m = material.get()) engine::Object::Destroy(m);
    }
};

class MaterialHolder final : public engine::MonoBehaviour {
public:
    // Holders that share this pointer count as one owner: with an original and two copies, the
    // material goes when the third holder is destroyed.
    std::shared_ptr<MaterialShare> share;
};

}  // namespace

Vector3 fp_3DUtility::HorizontalVector(Vector3 v) { return {v.x, 0.0f, v.z}; }

Vector3 fp_3DUtility::RandomDirection() { return (engine::Random::rotation() * Vector3::up).normalized(); }

// Gives zero in screenPosition when an argument is null or the renderer is not visible. A point
// behind the camera also returns false, but its computed position is still handed out. The x and y
// values are not compared with the screen's size; isVisible is relied on for that.
bool fp_3DUtility::OnScreen(Vector3 worldPosition, const engine::Camera* camera, const engine::Renderer* renderer,
                            Vector3& screenPosition) {
    screenPosition = Vector3::zero;
    if (camera == nullptr || renderer == nullptr || !renderer->isVisible()) return false;
    screenPosition = camera->WorldToScreenPoint(worldPosition);
    return !(screenPosition.z < 0.0f);
}

// True when nothing lies between the points or when the first thing hit belongs to the target. The
// hit collider's root is compared, so the target must be the root of its hierarchy for its own
// colliders not to block the view.
bool fp_3DUtility::InLineOfSight(Vector3 from, const engine::Transform* target, Vector3 targetOffset, int layerMask) {
    if (target == nullptr) throw engine::NullReferenceException("fp_3DUtility.InLineOfSight: the target is null");
    const Vector3 end = target->position() + targetOffset;
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(from, end, hit, layerMask)) return true;
    engine::Collider* collider = hit.collider.get();
    return collider != nullptr && collider->transform()->root() == target;
}

// The limit itself counts as within range, and the distance is filled in whatever the result.
bool fp_3DUtility::WithinRange(Vector3 a, Vector3 b, float range, float& distance) {
    distance = Vector3::Distance(a, b);
    return distance <= range;
}

// The cross product's length equals the perpendicular distance when the direction has length one.
// From the origin along z, the point (3, 0, 4) gives 3. The whole line is measured, so points
// behind the origin count the same way.
float fp_3DUtility::DistanceToRay(const engine::Ray& ray, Vector3 point) {
    return Vector3::Cross(ray.direction(), point - ray.origin).magnitude();
}

float fp_3DUtility::LookAtAngle(Vector3 fromPosition, Vector3 fromForward, Vector3 toPosition) {
    const Vector3 dir = (toPosition - fromPosition).normalized();
    const float angle = Vector3::Angle(fromForward, dir);
    // The cross product's y gives the side: facing along +z, a point towards +x gives a positive
    // angle and one towards -x a negative angle. Straight ahead or behind it is 0 and the angle
    // stays positive.
    return Vector3::Cross(fromForward, dir).y < 0.0f ? -angle : angle;
}

float fp_3DUtility::LookAtAngleHorizontal(Vector3 fromPosition, Vector3 fromForward, Vector3 toPosition) {
    return LookAtAngle(HorizontalVector(fromPosition), HorizontalVector(fromForward), HorizontalVector(toPosition));
}

// Removing the parts along the axis leaves only the turn around it. The sign is positive when the
// cross product of a and b points along the axis, so from +z to +x around +y is positive.
float fp_3DUtility::AngleAroundAxis(Vector3 a, Vector3 b, Vector3 axis) {
    a = a - Vector3::Project(a, axis);
    b = b - Vector3::Project(b, axis);
    const float angle = Vector3::Angle(a, b);
    return angle * (Vector3::Dot(axis, Vector3::Cross(a, b)) < 0.0f ? -1.0f : 1.0f);
}

Quaternion fp_3DUtility::GetBoneLookRotation(Quaternion boneRotation, Quaternion parentRotation, Vector3 lookDirection,
                                             float weight, Vector3 referenceForward, Vector3 referenceUp,
                                             Quaternion rotationOffset) {
    // Brings the direction into the parent's space, where the reference axes are given.
    const Vector3 d = Quaternion::Inverse(parentRotation) * lookDirection.normalized();
    const float yaw = AngleAroundAxis(referenceForward, d, referenceUp);
    const Quaternion yawRotation = Quaternion::AngleAxis(yaw, referenceUp);
    // The angle between the direction and its flattened form, so pitch is independent of the yaw
    // found above.
    const float pitch = AngleAroundAxis(d - Vector3::Project(d, referenceUp), d, Vector3::Cross(referenceUp, d));
    const Quaternion pitchRotation = Quaternion::AngleAxis(pitch, Vector3::Cross(referenceUp, referenceForward));
    // The right-hand factor acts first: pitch around the reference side axis, then yaw around up.
    Vector3 forward = (yawRotation * pitchRotation) * referenceForward;
    Vector3 up = referenceUp;
    Vector3::OrthoNormalize(forward, up);
    Vector3::OrthoNormalize(forward, up);
    // The world-space turn from the reference pose to the look pose. It is the identity when the
    // look direction already matches the reference forward.
    const Quaternion delta =
        (parentRotation * Quaternion::LookRotation(forward, up)) *
        Quaternion::Inverse(parentRotation * Quaternion::LookRotation(referenceForward, referenceUp));
    // A weight of 0 leaves the bone's rotation and 1 applies the whole turn. The offset is applied
    // in the bone's own axes and is not weighted.
    return Quaternion::Lerp(Quaternion::identity, delta, weight) * boneRotation * rotationOffset;
}

void fp_3DUtility::HoldMaterial(engine::GameObject* owner, engine::Material* material) {
    if (!owner || !material) return;
    // A second holder would carry a separate share and destroy the same material again, so one
    // already held by this owner is left alone.
    for (MaterialHolder* held : owner->GetComponents<MaterialHolder>())
        if (held->share && held->share->material.get() == material) return;
    auto* holder = owner->AddComponent<MaterialHolder>();
    holder->setHideFlags(engine::HideFlags::HideInInspector);
    holder->share = std::make_shared<MaterialShare>();
    holder->share->material = material;
}

engine::Material* fp_3DUtility::OwnMaterial(engine::Renderer* renderer) {
    if (!renderer) return nullptr;
    // Read before material(), which may put a copy in this slot; afterwards the two could no
    // longer be told apart.
    engine::Material* shared = renderer->sharedMaterial();
    engine::Material* own = renderer->material();
    // A new copy takes the first slot; one made earlier is answered as it stands.
    if (own != shared) HoldMaterial(renderer->gameObject(), own);
    return own;
}

engine::GameObject* fp_3DUtility::DebugPrimitive(engine::PrimitiveType type, engine::Transform* parent, Vector3 scale,
                                                 engine::Color color, Vector3 pivotOffset) {
    engine::Material* material = engine::Material::Create(engine::Shader::Find(kDebugShader));
    material->setColor(color);
    engine::GameObject* primitive = engine::CreatePrimitive(type);
    // Switched off so that the debugging shape does not take part in collisions or block
    // line-of-sight tests.
    if (auto* collider = primitive->GetComponent<engine::Collider>()) collider->setEnabled(false);
    if (auto* renderer = primitive->GetComponent<engine::Renderer>()) renderer->setMaterial(material);
    HoldMaterial(primitive, material);
    primitive->transform()->setLocalScale(scale);
    primitive->setName(std::string(kDebugPrefix) + primitive->name());

    engine::GameObject* pivot = nullptr;
    // An offset needs an unscaled outer object: the primitive is shifted inside it, so its own
    // scale does not stretch the offset. The outer object takes the prefixed name.
    if (pivotOffset != Vector3::zero) {
        pivot = engine::GameObject::Create(primitive->name());
        std::string plain = primitive->name();
        // The search resumes at the place of the last erase, since the following text has moved
        // there.
        for (std::size_t at = plain.find(kDebugPrefix); at != std::string::npos; at = plain.find(kDebugPrefix, at))
            plain.erase(at, kDebugPrefix.size());
        primitive->setName(plain);
        primitive->transform()->SetParent(pivot->transform());
        primitive->transform()->setLocalPosition(pivotOffset);
    }
    engine::GameObject* outer = pivot != nullptr ? pivot : primitive;
    if (parent != nullptr) {
        outer->transform()->SetParent(parent);
        // Only the outer object is moved to the parent's origin, so the offset inside the pivot
        // survives.
        outer->transform()->setLocalPosition(Vector3::zero);
    }
    return outer;
}

engine::GameObject* fp_3DUtility::DebugPointer(engine::Transform* parent) {
    // A sphere stretched along z into a needle, with its centre one unit ahead of the pivot that
    // is returned.
    return DebugPrimitive(engine::PrimitiveType::Sphere, parent, Vector3(0.01f, 0.01f, 3.0f),
                          engine::Color(1.0f, 1.0f, 0.0f, 0.75f), Vector3::forward);
}

engine::GameObject* fp_3DUtility::DebugBall(engine::Transform* parent) {
    // No offset means no pivot, so the primitive itself is returned.
    return DebugPrimitive(engine::PrimitiveType::Sphere, parent, Vector3::one * 0.25f,
                          engine::Color(1.0f, 0.0f, 0.0f, 0.5f), Vector3::zero);
}

}  // namespace fp
