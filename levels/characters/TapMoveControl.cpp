/*
 * Reads the touches into a gesture state, then moves the character and the camera rig from it.
 * Update resets the state when no finger is down and otherwise lets TrackGesture advance it, and
 * ControlCharacter runs after either, so walking and falling go on without a touch. TrackGesture
 * calls ControlCamera for a twist or a pinch; the twist only changes yawTarget, which LateUpdate
 * then eases the pivot toward. Once a touch has become a walk, a zoom or a turn, it never becomes
 * another of these until every finger is lifted.
 */
#include "levels/characters/TapMoveControl.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"

namespace game {

using engine::Mathf;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

bool Held(TouchPhase phase) {
    // Ended counts as held because a finger lifted this frame still reports a last position; Began
    // and Canceled do not count.
    return phase == TouchPhase::Moved || phase == TouchPhase::Stationary || phase == TouchPhase::Ended;
}

// The cosine of the angle between two screen vectors; NaN when either has no length, so that no
// comparison with it holds.
float Cosine(Vector2 a, Vector2 b) {
    const float la = a.magnitude();
    const float lb = b.magnitude();
    if (la == 0.0f || lb == 0.0f) return std::nanf("");
    return Vector2::Dot(a / la, b / lb);
}

// Rounding can push a cosine a hair past -1, whose arc cosine would poison the yaw.
float AcosClamped(float cosine) { return Mathf::Acos(Mathf::Max(cosine, -1.0f)); }

Vector3 ScreenPoint(Vector2 p) { return Vector3(p.x, p.y, 0.0f); }

}  // namespace

void TapMoveControl::Describe(engine::reflection::ClassBuilder<TapMoveControl, engine::MonoBehaviour>& c) {
    using C = TapMoveControl;
    c.field("cameraObject", &C::cameraObject);
    c.field("cameraPivot", &C::cameraPivot);
    c.field("jumpButton", &C::jumpButton);
    c.field("speed", &C::speed);
    c.field("jumpSpeed", &C::jumpSpeed);
    c.field("airMultiplier", &C::airMultiplier);
    c.field("minMoveDistance", &C::minMoveDistance);
    c.field("minMoveTime", &C::minMoveTime);
    c.field("zoomEnabled", &C::zoomEnabled);
    c.field("zoomThreshold", &C::zoomThreshold);
    c.field("zoomRate", &C::zoomRate);
    c.field("rotateEnabled", &C::rotateEnabled);
    c.field("rotateThreshold", &C::rotateThreshold);
    c.field("cameraZoom", &C::cameraZoom);
    c.field("viewCamera", &C::viewCamera);
    c.field("cachedTransform", &C::cachedTransform);
    c.field("character", &C::character);
    c.field("targetLocation", &C::targetLocation);
    c.field("moving", &C::moving);
    c.field("yawTarget", &C::yawTarget);
    c.field("yawVelocity", &C::yawVelocity);
    c.field("velocity", &C::velocity);
    c.field("touchState", &C::touchState);
    c.field("fingerIds", &C::fingerIds);
    c.field("fingerStartPositions", &C::fingerStartPositions);
    c.field("fingerStartFrames", &C::fingerStartFrames);
    c.field("firstTouchTime", &C::firstTouchTime);
    c.method("DisableControl", &C::DisableControl);
    c.method("FaceMoveDirection", &C::FaceMoveDirection);
    c.method("ControlCamera", &C::ControlCamera);
    c.method("ControlCharacter", &C::ControlCharacter);
    c.method("ResetTouchState", &C::ResetTouchState);
}

void TapMoveControl::Start() {
    cachedTransform = transform();
    cameraZoom = cameraObject->GetComponent<CameraZoom>();
    viewCamera = cameraObject->GetComponent<engine::Camera>();
    character = GetComponent<engine::CharacterController>();
    ResetTouchState();
    // The spawn point is optional: without one the character stays where it was placed.
    if (engine::GameObject* spawn = engine::GameObject::Find(level_names::kSpawnPoint))
        cachedTransform->setPosition(spawn->transform()->position());
}

// Only the enabled flag changes. The touch state, moving and velocity keep their values.
void TapMoveControl::DisableControl() { setEnabled(false); }

void TapMoveControl::ResetTouchState() {
    touchState = TouchState::AwaitFirstTouch;
    // -1 marks a slot no finger has claimed. The walk target and moving are left alone, so the
    // character keeps walking after the finger is lifted.
    fingerIds.assign(2, -1);
    // Two fingers are tracked; lists resized from outside are brought back to two.
    fingerStartPositions.resize(2);
    fingerStartFrames.resize(2);
}

void TapMoveControl::FaceMoveDirection() {
    // This is the speed the controller reports, not the one asked for. At 0.1 or below the old
    // facing stays, since a body at rest has no direction to face.
    Vector3 horizontal = character->velocity();
    horizontal.y = 0.0f;
    if (horizontal.magnitude() > 0.1f) cachedTransform->setForward(horizontal.normalized());
}

void TapMoveControl::ControlCamera(Touch first, Touch second) {
    const Vector2 now = second.position - first.position;
    // Taking each finger's own movement off its position rebuilds last frame's vector, so nothing
    // has to be stored between frames.
    const Vector2 before = (second.position - second.deltaPosition) - (first.position - first.deltaPosition);
    if (rotateEnabled && touchState == TouchState::Rotate) {
        const float cosine = Cosine(now, before);
        // This test also drops the NaN of a zero-length vector and any cosine rounded up to 1 or
        // more, which AcosClamped does not limit.
        if (cosine < 1.0f) {
            // Both vectors lie in the screen plane, so the normalized product points along z and
            // its sign gives the sense of the twist. From (1, 0) to (0, 1) z is -1: a yawTarget of
            // 10 drops by 90 to -80 and wraps to 280.
            const Vector3 turn = Vector3::Cross(Vector3(now.x, now.y, 0), Vector3(before.x, before.y, 0)).normalized();
            yawTarget += AcosClamped(cosine) * Mathf::Rad2Deg * turn.z;
            // One correction is enough while yawTarget starts between 0 and 360, as a frame adds
            // at most 180.
            if (yawTarget < 0.0f)
                yawTarget += 360.0f;
            else if (yawTarget >= 360.0f)
                yawTarget -= 360.0f;
        }
    } else if (zoomEnabled && touchState == TouchState::Zoom) {
        // Positive when the fingers spread: from 100 apart to 120 is a pinch of 20.
        const float pinch = now.magnitude() - before.magnitude();
        cameraZoom->zoom += pinch * zoomRate * engine::Time::deltaTime();
    }
}

void TapMoveControl::TrackGesture() {
    const std::vector<Touch>& touches = engine::Input::touches();
    const std::size_t count = touches.size();
    const int frame = engine::Time::frameCount();
    Touch t0;
    Touch t1;
    bool firstFound = false;
    bool secondFound = false;

    // The order of these steps matters. They are separate ifs, so a state set by one is handled by
    // the next in the same frame, and the fingers found on the way are kept for the last step.
    if (touchState == TouchState::AwaitFirstTouch) {
        for (const Touch& t : touches) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
            touchState = TouchState::AwaitSecondTouch;
            firstTouchTime = engine::Time::time();
            fingerIds[0] = t.fingerId;
            fingerStartPositions[0] = t.position;
            fingerStartFrames[0] = frame;
            break;
        }
    }
    if (touchState == TouchState::AwaitSecondTouch) {
        for (const Touch& t : touches) {
            if (t.phase == TouchPhase::Canceled) continue;
            if (count >= 2 && t.fingerId != fingerIds[0]) {
                fingerIds[1] = t.fingerId;
                fingerStartPositions[1] = t.position;
                fingerStartFrames[1] = frame;
                touchState = TouchState::AwaitGesture;
                break;
            }
            // A lone finger becomes a walk once it has been down longer than minMoveTime, or at
            // once when lifted. With 0.25, a touch begun at 10.0 s walks after 10.25 s, and the
            // wait leaves time for a second finger to land.
            if (count == 1 && t.fingerId == fingerIds[0] &&
                (engine::Time::time() > firstTouchTime + minMoveTime || t.phase == TouchPhase::Ended)) {
                touchState = TouchState::MoveCharacter;
                return;
            }
        }
    }
    if (touchState == TouchState::AwaitGesture) {
        for (const Touch& t : touches) {
            if (t.phase == TouchPhase::Began) {
                // Both fingers can land in the same frame. The first is then still in Began, and
                // without this branch it would count as lost and send the state to AwaitRelease.
                if (t.fingerId == fingerIds[0] && fingerStartFrames[0] == frame) {
                    t0 = t;
                    firstFound = true;
                } else if (t.fingerId != fingerIds[0] && t.fingerId != fingerIds[1]) {
                    fingerIds[1] = t.fingerId;
                    t1 = t;
                    secondFound = true;
                }
            }
            if (Held(t.phase)) {
                if (t.fingerId == fingerIds[0]) {
                    t0 = t;
                    firstFound = true;
                } else if (t.fingerId == fingerIds[1]) {
                    t1 = t;
                    secondFound = true;
                }
            }
        }
        // Without the first finger there is nothing to compare with, so the rest of the touch is
        // ignored until Update sees no fingers.
        if (!firstFound) {
            touchState = TouchState::AwaitRelease;
        } else if (secondFound) {
            const Vector2 a = fingerStartPositions[1] - fingerStartPositions[0];
            const Vector2 b = t1.position - t0.position;
            const float cosine = Cosine(a, b);
            // The twist is tested first, so it wins when both limits are passed. With a threshold
            // of 1 degree, going from (100, 0) to (100, 2) turns about 1.15 degrees and chooses
            // Rotate. The choice ignores rotateEnabled and zoomEnabled, which only ControlCamera
            // checks.
            if (cosine < 1.0f && AcosClamped(cosine) > rotateThreshold * Mathf::Deg2Rad) touchState = TouchState::Rotate;
            if (touchState == TouchState::AwaitGesture && Mathf::Abs(a.magnitude() - b.magnitude()) > zoomThreshold)
                touchState = TouchState::Zoom;
        }
    }
    if (touchState == TouchState::Rotate || touchState == TouchState::Zoom) {
        for (const Touch& t : touches) {
            // Positions are gathered again each frame. If only the second finger is missing, the
            // camera rests and the state stays.
            if (!Held(t.phase)) continue;
            if (t.fingerId == fingerIds[0]) {
                t0 = t;
                firstFound = true;
            } else if (t.fingerId == fingerIds[1]) {
                t1 = t;
                secondFound = true;
            }
        }
        if (!firstFound)
            touchState = TouchState::AwaitRelease;
        else if (secondFound)
            ControlCamera(t0, t1);
    }
}

void TapMoveControl::Update() {
    // Tracking must come before ControlCharacter: a quick tap becomes MoveCharacter in the frame
    // its finger lifts, and the next frame without touches resets it.
    if (engine::Input::touchCount() == 0)
        ResetTouchState();
    else
        TrackGesture();
    ControlCharacter();
}

void TapMoveControl::ControlCharacter() {
    if (engine::Input::touchCount() == 1 && touchState == TouchState::MoveCharacter) {
        const Touch touch = engine::Input::GetTouch(0);
        const Vector3 point = ScreenPoint(touch.position);
        if (character->isGrounded() && jumpButton->HitTest(point)) {
            // Starting from the current velocity carries the run into the jump, and only the
            // vertical part is replaced.
            velocity = character->velocity();
            velocity.y = jumpSpeed;
        } else if (!jumpButton->HitTest(point) && touch.phase != TouchPhase::Began) {
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(viewCamera->ScreenPointToRay(point), hit)) {
                if (Vector3::Distance(hit.point, cachedTransform->position()) > minMoveDistance) targetLocation = hit.point;
                moving = true;
            }
        }
    }

    // Until it is multiplied by dt, motion is a speed in units a second.
    Vector3 motion;
    if (moving) {
        motion = targetLocation - cachedTransform->position();
        motion.y = 0.0f;
        if (motion.magnitude() < 1.0f)
            moving = false;  // the last short step is the raw offset
        else
            motion = motion.normalized() * speed;
    }
    const float dt = engine::Time::deltaTime();
    const Vector3 gravity = engine::Physics::gravity();
    // Only the steering is weakened in the air; the velocity carried from a jump is added in full
    // afterwards. With a multiplier of 0.25, a walk of 8 becomes 2.
    if (!character->isGrounded()) {
        velocity.y += gravity.y * dt;
        motion.x *= airMultiplier;
        motion.z *= airMultiplier;
    }
    // Gravity counts twice: in the stored fall speed above and as a constant extra speed here.
    motion += velocity;
    motion += gravity;
    motion *= dt;
    character->Move(motion);
    // Asked again because Move may have changed the answer. Landing clears the fall and jump
    // speed, while a jump that left the ground keeps it.
    if (character->isGrounded()) velocity = Vector3::zero;
    FaceMoveDirection();
}

void TapMoveControl::LateUpdate() {
    Vector3 angles = cameraPivot->eulerAngles();
    // yawVelocity holds the smoothing's state between frames, so nothing else should write it
    // while the rig turns.
    angles.y = Mathf::SmoothDampAngle(angles.y, yawTarget, yawVelocity, 0.3f, Mathf::Infinity, engine::Time::deltaTime());
    cameraPivot->setEulerAngles(angles);
}

}  // namespace game
