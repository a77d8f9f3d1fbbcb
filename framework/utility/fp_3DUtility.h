#pragma once
// Vector and angle helpers, visibility and line-of-sight tests, and coloured debug markers.
// Angles are in degrees.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/Primitives.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace fp {

class fp_3DUtility {
public:
    // Name prefix of debug markers, and the shader they are drawn with.
    static constexpr std::string_view kDebugPrefix = "(Debug) ";
    static constexpr std::string_view kDebugShader = "Unlit/Transparent";

    // (v.x, 0, v.z).
    static engine::Vector3 HorizontalVector(engine::Vector3 v);
    // A random unit vector.
    static engine::Vector3 RandomDirection();

    // False (screen position zero) without a camera or renderer or while the renderer is seen
    // by no camera; else projects the point and answers false when it lies behind the camera.
    static bool OnScreen(engine::Vector3 worldPosition, const engine::Camera* camera, const engine::Renderer* renderer,
                         engine::Vector3& screenPosition);
    // True when the line to target + offset hits nothing, or hits a collider whose root is the
    // target. A null target throws engine::NullReferenceException.
    static bool InLineOfSight(engine::Vector3 from, const engine::Transform* target, engine::Vector3 targetOffset,
                              int layerMask);
    // distance = |a - b|; true when distance <= range.
    static bool WithinRange(engine::Vector3 a, engine::Vector3 b, float range, float& distance);
    // Distance of the point from the ray's line.
    static float DistanceToRay(const engine::Ray& ray, engine::Vector3 point);

    // Signed angle from a forward direction to a target: right positive, left negative, straight
    // behind +180, a target at the origin itself +90.
    static float LookAtAngle(engine::Vector3 fromPosition, engine::Vector3 fromForward, engine::Vector3 toPosition);
    // LookAtAngle with the y components dropped.
    static float LookAtAngleHorizontal(engine::Vector3 fromPosition, engine::Vector3 fromForward,
                                       engine::Vector3 toPosition);
    // Signed angle from a to b flattened onto the plane across the axis; the sign follows
    // axis . (a' x b').
    static float AngleAroundAxis(engine::Vector3 a, engine::Vector3 b, engine::Vector3 axis);

    // World rotation that turns a bone toward a look direction, compared in the parent's space,
    // blended in by weight (0..1).
    static engine::Quaternion GetBoneLookRotation(engine::Quaternion boneRotation, engine::Quaternion parentRotation,
                                                  engine::Vector3 lookDirection, float weight,
                                                  engine::Vector3 referenceForward, engine::Vector3 referenceUp,
                                                  engine::Quaternion rotationOffset);

    // Ties a material made for an object to it: the material is destroyed once the object and
    // every copy of it (which share it) have gone, woken or not. Holding it again does nothing.
    static void HoldMaterial(engine::GameObject* owner, engine::Material* material);
    // The renderer's own material (Renderer::material); a copy made for it goes with its object.
    static engine::Material* OwnMaterial(engine::Renderer* renderer);

    // A coloured primitive without an active collider, named with kDebugPrefix; with a non-zero
    // pivot offset it sits under a pivot object (the one returned). Parented at zero when given.
    static engine::GameObject* DebugPrimitive(engine::PrimitiveType type, engine::Transform* parent,
                                              engine::Vector3 scale, engine::Color color, engine::Vector3 pivotOffset);
    // A thin yellow rod 3 units long along the parent's z.
    static engine::GameObject* DebugPointer(engine::Transform* parent);
    // A half-transparent red ball.
    static engine::GameObject* DebugBall(engine::Transform* parent);
};

}  // namespace fp
