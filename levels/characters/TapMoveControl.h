#pragma once
// Touch control of a character seen from a camera rig: one finger held or lifted on the ground
// walks the character to the touched point, a touch on the jump button jumps, two fingers twisted
// turn the rig about the vertical and two fingers pinched zoom its camera. A small state machine
// tells the gestures apart in the first frames of a touch; its steps fall through within a frame.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIElement.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "levels/characters/CameraZoom.h"

namespace game {

enum class TouchState : int {
    AwaitFirstTouch = 0,
    AwaitSecondTouch = 1,
    MoveCharacter = 2,
    AwaitGesture = 3,
    Zoom = 4,
    Rotate = 5,
    AwaitRelease = 6,
};

class TapMoveControl : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TapMoveControl, engine::MonoBehaviour>& c);

    void Start() override;
    // Invoked by name from elsewhere to hand the character over.
    virtual void DisableControl();
    virtual void FaceMoveDirection();
    virtual void ControlCamera(engine::Touch first, engine::Touch second);
    virtual void ControlCharacter();
    virtual void ResetTouchState();
    void Update() override;
    void LateUpdate() override;

    engine::Ref<engine::GameObject> cameraObject;
    engine::Ref<engine::Transform> cameraPivot;
    engine::Ref<engine::GUIElement> jumpButton;
    float speed = 0.0f;
    float jumpSpeed = 0.0f;
    float airMultiplier = 0.25f;
    float minMoveDistance = 1.0f;
    float minMoveTime = 0.25f;
    bool zoomEnabled = false;
    float zoomThreshold = 0.0f;
    float zoomRate = 0.0f;
    bool rotateEnabled = false;
    float rotateThreshold = 1.0f;
    engine::Ref<CameraZoom> cameraZoom;
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::Transform> cachedTransform;
    engine::Ref<engine::CharacterController> character;
    engine::Vector3 targetLocation;
    bool moving = false;
    float yawTarget = 0.0f;
    float yawVelocity = 0.0f;
    engine::Vector3 velocity;
    TouchState touchState = TouchState::AwaitFirstTouch;
    std::vector<int> fingerIds = {0, 0};
    std::vector<engine::Vector2> fingerStartPositions = {engine::Vector2(), engine::Vector2()};
    std::vector<int> fingerStartFrames = {0, 0};
    float firstTouchTime = 0.0f;

private:
    // The gesture steps of one frame with at least one touch.
    void TrackGesture();
};

}  // namespace game
