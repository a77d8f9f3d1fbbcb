#pragma once
// Movement commands: TurnToFace(target, subject, seconds, full) turns a subject to face a target
// (upright unless `full`); MoveToTarget(target, subject, seconds) moves and turns a subject onto
// a target's placement, through its Rigidbody when it has one.

#include "dialogue/sequencer/SequencerCommand.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace dialogue {

class SequencerCommandTurnToFace : public TimedSequencerCommand {
public:
    void Start() override;

protected:
    void Apply(float t) override;
    void ApplyFinal() override;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> subject;
    engine::Quaternion startRotation = engine::Quaternion::identity;
    engine::Quaternion targetRotation = engine::Quaternion::identity;
    engine::Vector3 lookPoint;
    bool hasLookPoint = false;
};

class SequencerCommandMoveToTarget : public TimedSequencerCommand {
public:
    void Start() override;

protected:
    void Apply(float t) override;
    void ApplyFinal() override;
    void Place(const engine::Vector3& position, const engine::Quaternion& rotation);

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> subject;
    engine::Ref<engine::Rigidbody> body;
    engine::Vector3 startPosition;
    engine::Quaternion startRotation = engine::Quaternion::identity;
};

}  // namespace dialogue
