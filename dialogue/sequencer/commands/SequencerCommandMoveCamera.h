#pragma once
// MoveCamera(angle, subject, seconds) and TrackCamera: glide the camera to a named camera angle
// relative to a subject, to a scene object, or home; TrackCamera keeps re-aiming at a subject
// that moves. UseSceneCamera(subject) makes a scene camera the sequencer camera. Zoom2D(subject
// or home, size, seconds) slides an orthographic camera and changes its size.

#include "dialogue/sequencer/SequencerCommand.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace dialogue {

class SequencerCommandMoveCamera : public TimedSequencerCommand {
public:
    void Start() override;

protected:
    void Apply(float t) override;
    void ApplyFinal() override;
    // The target of the angle as the transforms stand now; false when something is missing.
    bool ComputeTarget();

    engine::Ref<engine::Transform> subject;
    engine::Ref<engine::Transform> angleTransform;
    engine::Ref<engine::Transform> cameraTransform;
    bool angleIsRelative = false;
    bool isHome = false;
    engine::Quaternion targetRotation = engine::Quaternion::identity;
    engine::Vector3 targetPosition;
    engine::Quaternion startRotation = engine::Quaternion::identity;
    engine::Vector3 startPosition;
};

class SequencerCommandTrackCamera : public SequencerCommandMoveCamera {
protected:
    void Apply(float t) override;
};

class SequencerCommandUseSceneCamera : public SequencerCommand {
public:
    void Start() override;
};

class SequencerCommandZoom2D : public TimedSequencerCommand {
public:
    void Start() override;

protected:
    void Apply(float t) override;
    void ApplyFinal() override;

    bool isHome = false;
    engine::Ref<engine::Transform> subject;
    engine::Vector3 targetPosition;
    engine::Vector3 startPosition;
    float targetSize = 16.0f;
    float startSize = 16.0f;
};

}  // namespace dialogue
