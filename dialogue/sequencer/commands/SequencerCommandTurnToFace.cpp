/*
 * Turns or moves a subject towards a target over a given time. Start resolves both objects, stores
 * the starting placement and calls BeginTimed; Apply interpolates from that placement and
 * ApplyFinal sets the exact end. Turning aims at a point fixed in Start, whereas moving reads the
 * target's placement anew at each step.
 */
#include "dialogue/sequencer/commands/SequencerCommandTurnToFace.h"

#include "dialogue/core/tools/Tools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringCompare.h"

namespace dialogue {

void SequencerCommandTurnToFace::Start() {
    target = GetSubjectAt(0, Listener());
    subject = GetSubjectAt(1);
    const float seconds = GetParameterAsFloat(2, 0.0f);
    const bool full = engine::StringCompare::EqualsOrdinalIgnoreCase(GetParameter(3), "full");
    LogInfo(Tools::GetNameOrDefault(target.get()) + ", " + Tools::GetNameOrDefault(subject.get()) + ", " +
            engine::NumberFormat::InvariantSingle(seconds));
    if (!target) LogWarning("target not found: " + GetParameter(0));
    if (!subject) LogWarning("subject not found: " + GetParameter(1));
    // A subject cannot face itself: the direction between the two would be zero.
    if (!target || !subject || target->gameObject() == subject->gameObject()) return Stop();
    lookPoint = target->position();
    // Levels the look direction so the subject does not tilt. With the subject at (0, 0, 0) and
    // the target at (3, 2, 4), the point becomes (3, 0, 4).
    if (!full) lookPoint.y = subject->position().y;
    // Set only once the point is known, so that after an early Stop ApplyFinal does not turn the
    // subject to a default point.
    hasLookPoint = true;
    startRotation = subject->rotation();
    targetRotation = engine::Quaternion::LookRotation(lookPoint - subject->position());
    BeginTimed(seconds);
}

void SequencerCommandTurnToFace::Apply(float t) {
    if (subject) subject->setRotation(engine::Quaternion::Lerp(startRotation, targetRotation, t));
}

void SequencerCommandTurnToFace::ApplyFinal() {
    if (hasLookPoint && target && subject) subject->LookAt(lookPoint);
}

void SequencerCommandMoveToTarget::Start() {
    target = GetSubjectAt(0);
    subject = GetSubjectAt(1);
    const float seconds = GetParameterAsFloat(2, 0.0f);
    LogInfo(Tools::GetNameOrDefault(target.get()) + ", " + Tools::GetNameOrDefault(subject.get()) + ", " +
            engine::NumberFormat::InvariantSingle(seconds));
    if (!target) LogWarning("target not found: " + GetParameter(0));
    if (!subject) LogWarning("subject not found: " + GetParameter(1));
    if (!target || !subject || target->gameObject() == subject->gameObject()) {
        // Clearing the target makes Apply and ApplyFinal do nothing after a failed start.
        target = nullptr;
        return Stop();
    }
    body = subject->gameObject()->GetComponent<engine::Rigidbody>();
    startPosition = subject->position();
    startRotation = subject->rotation();
    BeginTimed(seconds);
}

void SequencerCommandMoveToTarget::Place(const engine::Vector3& position, const engine::Quaternion& rotation) {
    // A subject with a Rigidbody is moved through it, so that the physics step carries out the
    // move instead of the transform jumping.
    if (body) {
        body->MoveRotation(rotation);
        body->MovePosition(position);
    } else if (subject) {
        subject->setRotation(rotation);
        subject->setPosition(position);
    }
}

void SequencerCommandMoveToTarget::Apply(float t) {
    if (!target || !subject) return;
    // The start stays fixed while the target is read live. From x = 0 to a target at 10, t = 0.5
    // gives 5; if the target has moved to 20 by t = 0.75, the result is 15.
    Place(engine::Vector3::Lerp(startPosition, target->position(), t),
          engine::Quaternion::Lerp(startRotation, target->rotation(), t));
}

void SequencerCommandMoveToTarget::ApplyFinal() {
    if (target && subject && target->gameObject() != subject->gameObject()) Place(target->position(), target->rotation());
}

}  // namespace dialogue
