#pragma once
// A capsule that moves only when told to: Move slides it along what it meets (collide and slide),
// climbs steps up to stepOffset, refuses slopes steeper than slopeLimit, keeps skinWidth off
// surfaces, and raises OnControllerColliderHit for each contact during the move. The capsule
// stands upright whatever the object's rotation.

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : int {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when any of the flags in `flag` is set.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) != CollisionFlags::None; }

class CharacterController : public Collider {
public:
    CharacterController() = default;
    CharacterController(const CharacterController&) = default;

    // Moves by the displacement (world units). Displacements shorter than minMoveDistance do not
    // move and answer None. On an inactive or disabled controller it logs a warning and answers None.
    CollisionFlags Move(Vector3 motion);
    // Moves at the horizontal speed for this frame's deltaTime, with gravity applied; answers
    // whether the controller is grounded.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const noexcept { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const noexcept { return collisionFlags_; }
    // The last move's displacement over the deltaTime it happened in.
    Vector3 velocity() const noexcept { return velocity_; }

    float radius() const noexcept { return radius_; }
    void setRadius(float value);
    float height() const noexcept { return height_; }
    void setHeight(float value);
    Vector3 center() const noexcept { return center_; }
    void setCenter(Vector3 value);
    // Degrees.
    float slopeLimit() const noexcept { return slopeLimit_; }
    void setSlopeLimit(float value);
    float stepOffset() const noexcept { return stepOffset_; }
    void setStepOffset(float value);
    float skinWidth() const noexcept { return skinWidth_; }
    void setSkinWidth(float value);
    float minMoveDistance() const noexcept { return minMoveDistance_; }
    void setMinMoveDistance(float value);
    bool detectCollisions() const noexcept { return detectCollisions_; }
    void setDetectCollisions(bool value) noexcept { detectCollisions_ = value; }
    bool enableOverlapRecovery() const noexcept { return enableOverlapRecovery_; }
    void setEnableOverlapRecovery(bool value) noexcept { enableOverlapRecovery_ = value; }

private:
    friend class detail::PhysicsWorld;

    Vector3 center_;
    Vector3 velocity_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    float simpleMoveFallSpeed_ = 0.0f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    bool detectCollisions_ = true;
    bool enableOverlapRecovery_ = true;
};

}  // namespace engine
