/*
 * Moves, switches and zooms the sequencer's camera. Start works out a target, takes control of the
 * camera, records where it stands and begins the timing; Apply then blends from start to target,
 * and ApplyFinal sets the target exactly. TrackCamera shares MoveCamera's steps but works the
 * target out again at each Apply. When no target can be found, Start clears the fields ApplyFinal
 * tests, so the destroy step leaves the camera alone.
 */
#include "dialogue/sequencer/commands/SequencerCommandMoveCamera.h"

#include "dialogue/core/tools/Tools.h"
#include "dialogue/sequencer/Sequencer.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/text/NumberFormat.h"

namespace dialogue {

void SequencerCommandMoveCamera::Start() {
    std::string angle = GetParameter(0);
    if (angle.empty()) angle = SequencerTexts::StandardAngle;
    subject = GetSubjectAt(1);
    const float seconds = GetParameterAsFloat(2, 0.0f);
    // The subject must be resolved by now, because the default angle is read from it. The home
    // test comes after, so a default angle of "home" works too.
    if (angle == SequencerTexts::DefaultAngleKeyword) angle = SequencerTools::GetDefaultCameraAngle(subject.get());
    isHome = angle == SequencerTexts::HomeKeyword;
    Sequencer* owner = GetSequencer();
    if (isHome) {
        engine::Camera* main = engine::Camera::main();
        // For home this transform only marks that there is something to apply; the pose itself
        // comes from the sequencer's saved values.
        angleTransform = main ? main->transform() : owner ? owner->Speaker() : nullptr;
    } else {
        engine::GameObject* angles = owner ? owner->CameraAngles() : nullptr;
        angleTransform = angles ? angles->transform()->Find(angle) : nullptr;
        // An angle found under the camera angles object is an offset from the subject; a scene
        // object found by name gives a fixed world pose.
        angleIsRelative = static_cast<bool>(angleTransform);
        if (!angleTransform)
            if (engine::GameObject* found = engine::GameObject::Find(angle)) angleTransform = found->transform();
    }
    LogInfo(angle + ", " + (subject ? subject->gameObject()->name() : std::string()) + ", " +
            engine::NumberFormat::InvariantSingle(seconds));
    if (!angleTransform) LogWarning("camera angle not found: " + angle);
    if (!subject) LogWarning("subject not found: " + GetParameter(1));
    if (!owner) return Stop();
    owner->TakeCameraControl();
    cameraTransform = owner->SequencerCameraTransform();
    if (!cameraTransform || !ComputeTarget()) {
        angleTransform = nullptr;  // nothing to put in place at the end
        return Stop();
    }
    // The start pose is read once, so a tracking camera blends from the same place even while its
    // target moves.
    startRotation = cameraTransform->rotation();
    startPosition = cameraTransform->position();
    BeginTimed(seconds);
}

// Returns false with the targets untouched when the angle or subject is missing. The home branch
// uses the sequencer without a check, so callers make sure there is one.
bool SequencerCommandMoveCamera::ComputeTarget() {
    if (isHome) {
        targetRotation = GetSequencer()->SavedCameraRotation();
        targetPosition = GetSequencer()->SavedCameraPosition();
        return true;
    }
    if (!angleTransform || !subject) return false;
    if (angleIsRelative) {
        targetRotation = subject->rotation() * angleTransform->localRotation();
        // The offset turns with the subject: at (10, 0, 5), turned 180 degrees about y, a local
        // offset of (0, 2, 3) gives (10, 2, 2).
        targetPosition = subject->position() + subject->rotation() * angleTransform->localPosition();
    } else {
        targetRotation = angleTransform->rotation();
        targetPosition = angleTransform->position();
    }
    return true;
}

void SequencerCommandMoveCamera::Apply(float t) {
    if (!cameraTransform) return;
    cameraTransform->setRotation(engine::Quaternion::Lerp(startRotation, targetRotation, t));
    cameraTransform->setPosition(engine::Vector3::Lerp(startPosition, targetPosition, t));
}

void SequencerCommandMoveCamera::ApplyFinal() {
    // A subject lost during the move leaves the camera at its last blended pose.
    if (!cameraTransform || !angleTransform || !subject) return;
    cameraTransform->setRotation(targetRotation);
    cameraTransform->setPosition(targetPosition);
}

void SequencerCommandTrackCamera::Apply(float t) {
    if (GetSequencer()) ComputeTarget();  // a vanished subject keeps the last target
    SequencerCommandMoveCamera::Apply(t);
}

// Has no duration: it switches at once and ends in Start whether or not a camera was found.
void SequencerCommandUseSceneCamera::Start() {
    engine::Transform* subject = GetSubjectAt(0);
    auto* camera = subject ? subject->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (camera && GetSequencer()) {
        LogInfo("using camera " + camera->gameObject()->name());
        GetSequencer()->SwitchCamera(camera);
    } else {
        LogWarning("no camera found on " + GetParameter(0));
    }
    Stop();
}

void SequencerCommandZoom2D::Start() {
    isHome = GetParameter(0) == SequencerTexts::HomeKeyword;
    if (!isHome) subject = GetSubjectAt(0);
    // A missing or unreadable size means 16; for home it is replaced below by the saved size.
    targetSize = GetParameterAsFloat(1, 16.0f);
    const float seconds = GetParameterAsFloat(2, 0.0f);
    LogInfo(isHome ? "home" : Tools::GetNameOrDefault(subject.get()));
    if (!isHome && !subject) LogWarning("subject not found: " + GetParameter(0));
    Sequencer* owner = GetSequencer();
    if (!owner) return Stop();
    owner->TakeCameraControl();
    engine::Camera* camera = owner->SequencerCamera();
    if ((!isHome && !subject) || !camera) {
        // With both cleared, ApplyFinal does not touch the camera.
        subject = nullptr;
        isHome = false;
        return Stop();
    }
    if (isHome) {
        targetPosition = owner->SavedCameraPosition();
        targetSize = owner->SavedOrthographicSize();
    } else {
        // Keeps the camera's own depth: a subject at (4, 2, 0) and a camera at z = -10 give (4, 2,
        // -10).
        targetPosition = engine::Vector3(subject->position().x, subject->position().y, camera->transform()->position().z);
    }
    startPosition = camera->transform()->position();
    startSize = camera->orthographicSize();
    BeginTimed(seconds);
}

void SequencerCommandZoom2D::Apply(float t) {
    // The camera is fetched again at each step, so the zoom follows the sequencer's current
    // camera. From size 8 to 16, t = 0.25 gives 10.
    engine::Camera* camera = GetSequencer() ? GetSequencer()->SequencerCamera() : nullptr;
    if (!camera) return;
    camera->transform()->setPosition(engine::Vector3::Lerp(startPosition, targetPosition, t));
    camera->setOrthographicSize(engine::Mathf::Lerp(startSize, targetSize, t));
}

void SequencerCommandZoom2D::ApplyFinal() {
    engine::Camera* camera = GetSequencer() ? GetSequencer()->SequencerCamera() : nullptr;
    // Home needs no subject; otherwise a lost subject means the final state is not applied.
    if (!camera || (!subject && !isHome)) return;
    camera->transform()->setPosition(targetPosition);
    camera->setOrthographicSize(targetSize);
}

}  // namespace dialogue
