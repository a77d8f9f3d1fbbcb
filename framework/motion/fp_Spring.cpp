/*
 * Simulates a damped spring and hands its state to a transform through a writer chosen by mode.
 * Binding a transform reads the starting value, which also becomes the rest value, and picks the
 * writer. Each step then updates the fade-in factor, applies one queued force, pulls the state
 * towards rest and calls the writer. Immediate and queued forces meet in AddForceInternal, which
 * scales them by the fade-in factor, limits the velocity and moves the state at once.
 */
#include "framework/motion/fp_Spring.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

namespace fp {

using engine::Mathf;
using engine::Time;
using engine::Vector3;

namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

fp_Spring::fp_Spring(engine::Transform* transform, UpdateMode mode, bool autoUpdate) : Mode(mode) {
    // Held true during the first binding, because RefreshTransformType leaves the do-nothing
    // writer in place when the flag is false.
    AutoUpdate = true;
    setTransform(transform);
    AutoUpdate = autoUpdate;
}

void fp_Spring::setTransform(engine::Transform* value) {
    if (value == nullptr) engine::Debug::LogError("fp_Spring: a spring needs a transform to drive; it got none.");
    transform_ = value;
    RefreshTransformType();
}

void fp_Spring::RefreshTransformType() {
    // Start from the do-nothing writer, so a missing transform or a cleared AutoUpdate leaves a
    // spring that still simulates but writes nothing.
    UpdateFunc = &fp_Spring::None;
    engine::Transform* t = transform_.get();
    // A missing transform reads nothing; the writers check for it again at every step.
    if (t != nullptr) {
        UpdateDelegate writer = nullptr;
        switch (Mode) {
            case UpdateMode::LocalPosition:
                State = t->localPosition();
                writer = &fp_Spring::WriteLocalPosition;
                break;
            case UpdateMode::LocalPositionAdditive:
                State = t->localPosition();
                writer = &fp_Spring::WriteLocalPositionAdditive;
                break;
            case UpdateMode::WorldPositionAdditive:
                State = t->position();
                writer = &fp_Spring::WriteWorldPositionAdditive;
                break;
            case UpdateMode::SelfTranslate:
                State = t->position();
                writer = &fp_Spring::WriteSelfTranslate;
                break;
            case UpdateMode::LocalEuler:
                State = t->localEulerAngles();
                writer = &fp_Spring::WriteLocalEuler;
                break;
            case UpdateMode::LocalEulerAdditive:
                State = t->localEulerAngles();
                writer = &fp_Spring::WriteLocalEulerAdditive;
                break;
            case UpdateMode::WorldEulerAdditive:
                State = t->eulerAngles();
                writer = &fp_Spring::WriteWorldEulerAdditive;
                break;
            case UpdateMode::LocalScale:
                State = t->localScale();
                writer = &fp_Spring::WriteLocalScale;
                break;
            case UpdateMode::LocalScaleAdditive:
                State = t->localScale();
                writer = &fp_Spring::WriteLocalScaleAdditive;
                break;
        }
        if (writer != nullptr && AutoUpdate) UpdateFunc = writer;
    }
    // Whatever was read becomes the rest value, so the spring starts in balance. Without a
    // transform the current state is kept and taken as rest.
    RestState = State;
}

void fp_Spring::FixedUpdate() {
    const float now = Time::time();
    // With a length of 2 seconds and 0.5 seconds left the factor is 0.75. The length test keeps a
    // zero length out of the division.
    if (VelocityFadeInEndTime > now && VelocityFadeInLength > 0.0f)
        VelocityFadeInFactor = Mathf::Clamp01(1.0f - (VelocityFadeInEndTime - now) / VelocityFadeInLength);
    else
        VelocityFadeInFactor = 1.0f;

    // The queued force goes in before Calculate, so the spring already reacts to it in the same
    // step.
    if (SoftForceFrames[0] != Vector3::zero) {
        AddForceInternal(SoftForceFrames[0]);
        // An idle tail is all zero, so the shift can stop at the first slot that becomes empty.
        for (int i = 0; i < kSoftForceFrameCount; ++i) {
            SoftForceFrames[i] = i + 1 < kSoftForceFrameCount ? SoftForceFrames[i + 1] : Vector3::zero;
            if (SoftForceFrames[i] == Vector3::zero) break;
        }
    }

    Calculate();
    if (UpdateFunc != nullptr) UpdateFunc(*this);
}

void fp_Spring::Calculate() {
    if (State == RestState) return;
    // From state 1 with rest 0, stiffness 0.5 and damping 0.75, the velocity becomes -0.5, then
    // -0.375, and at time scale 1 the state moves to 0.625. The next step gives velocity -0.515625
    // and state 0.109375.
    Velocity += Vector3::Scale(RestState - State, Stiffness);
    Velocity = Vector3::Scale(Velocity, Damping);
    Velocity = Vector3::ClampMagnitude(Velocity, MaxVelocity);
    // Squared lengths are compared, which saves a square root. Below the threshold the spring
    // snaps to rest exactly, so the equality test above can skip later steps.
    if (Velocity.sqrMagnitude() > MinVelocity * MinVelocity)
        ApplyVelocity();
    else
        SnapToRest();
}

void fp_Spring::AddForceInternal(const Vector3& force) {
    const Vector3 push = force * VelocityFadeInFactor;
    // A force of no finite size (a time scale of 0 divides by zero on the way) is dropped, so
    // the velocity and the state stay finite.
    if (!IsFinite(push)) return;
    Velocity += push;
    Velocity = Vector3::ClampMagnitude(Velocity, MaxVelocity);
    ApplyVelocity();
}

void fp_Spring::ApplyVelocity() {
    // Time scale slows the movement, not the stored velocity. The limits below clamp the state
    // alone, so velocity survives contact with a limit.
    State += Velocity * Time::timeScale();
    State.x = Mathf::Clamp(State.x, MinState.x, MaxState.x);
    State.y = Mathf::Clamp(State.y, MinState.y, MaxState.y);
    State.z = Mathf::Clamp(State.z, MinState.z, MaxState.z);
}

void fp_Spring::SnapToRest() {
    Velocity = Vector3::zero;
    State = RestState;
}

void fp_Spring::AddForce(const Vector3& force) {
    // In slow motion one soft frame queues nothing: the whole force is applied now, divided by the
    // time scale. At scale 0.5 a push of 1 adds velocity 2, which ApplyVelocity turns back into a
    // movement of 1.
    if (Time::timeScale() < 1.0f)
        AddSoftForce(force, 1.0f);
    else
        AddForceInternal(force);
}

void fp_Spring::AddSoftForce(const Vector3& force, float frames) {
    const float scale = Time::timeScale();
    // With game time stopped a force has nowhere to go: dividing by the scale would make it
    // infinite, and queueing it would only release it all at once later.
    if (scale <= 0.0f) return;
    const Vector3 scaled = force / scale;
    if (!IsFinite(scaled)) return;
    frames = Mathf::Clamp(frames, 1.0f, static_cast<float>(kSoftForceFrameCount));
    const Vector3 share = scaled / frames;
    // The first share acts at once and the rest wait in the queue. At time scale 1 a force of 8
    // over 4 frames applies 2 now and adds 2 to slots 0, 1 and 2. The maximum of 120 frames fills
    // 119 slots.
    AddForceInternal(share);
    const int queued = Mathf::RoundToInt(frames) - 1;
    for (int i = 0; i < queued; ++i) SoftForceFrames[i] += share;
}

void fp_Spring::Stop(bool includeSoftForce) {
    Velocity = Vector3::zero;
    if (includeSoftForce) StopSoftForce();
}

void fp_Spring::StopSoftForce() { SoftForceFrames.fill(Vector3::zero); }

void fp_Spring::ForceVelocityFadeIn(float seconds) {
    VelocityFadeInLength = seconds;
    VelocityFadeInEndTime = Time::time() + seconds;
    // Zeroed here so that forces added before the next FixedUpdate are already faded out.
    VelocityFadeInFactor = 0.0f;
}

void fp_Spring::None(fp_Spring&) {}

void fp_Spring::WriteLocalPosition(fp_Spring& s) {
    if (engine::Transform* t = s.transform_.get()) t->setLocalPosition(s.State);
}
void fp_Spring::WriteLocalPositionAdditive(fp_Spring& s) {
    // Adds the state to the position the transform has now, so the offset builds up step after
    // step unless something else sets the position in between. The other additive writers work the
    // same way.
    if (engine::Transform* t = s.transform_.get()) t->setLocalPosition(t->localPosition() + s.State);
}
void fp_Spring::WriteWorldPositionAdditive(fp_Spring& s) {
    if (engine::Transform* t = s.transform_.get()) t->setPosition(t->position() + s.State);
}
void fp_Spring::WriteSelfTranslate(fp_Spring& s) {
    // Passing the transform as its own reference makes the state a movement along its own axes.
    if (engine::Transform* t = s.transform_.get()) t->Translate(s.State, t);
}
void fp_Spring::WriteLocalEuler(fp_Spring& s) {
    if (engine::Transform* t = s.transform_.get()) t->setLocalEulerAngles(s.State);
}
void fp_Spring::WriteLocalEulerAdditive(fp_Spring& s) {
    if (engine::Transform* t = s.transform_.get()) t->setLocalEulerAngles(t->localEulerAngles() + s.State);
}
void fp_Spring::WriteWorldEulerAdditive(fp_Spring& s) {
    if (engine::Transform* t = s.transform_.get()) t->setEulerAngles(t->eulerAngles() + s.State);
}
void fp_Spring::WriteLocalScale(fp_Spring& s) {
    if (engine::Transform* t = s.transform_.get()) t->setLocalScale(s.State);
}
void fp_Spring::WriteLocalScaleAdditive(fp_Spring& s) {
    if (engine::Transform* t = s.transform_.get()) t->setLocalScale(t->localScale() + s.State);
}

}  // namespace fp
