#pragma once
// AnimationClip: curves that drive properties of an object and its children over time, events
// at points of the clip's time, and a length. A clip's length is the time of its last curve key,
// or the length set on it (for clips that only time something). Make one with
// AnimationClip::Create; the engine owns it.
//
// Curves are bound by a path below the animated object ("" for the object itself, "Arm/Hand"
// for a descendant), a component type name and a property. Transform properties are applied:
// localPosition.x|y|z, localScale.x|y|z, localEulerAngles.x|y|z (also ...Raw and ...Baked) and
// localRotation.x|y|z|w (the engine's m_LocalPosition, m_LocalScale, m_LocalRotation spellings
// too); "m_IsActive" on type "GameObject" activates the object above 0.5; "m_Enabled" on a
// behaviour's type name enables it above 0.5. Other bindings are kept but drive nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/reflection/Messages.h"

namespace engine {

class GameObject;

// A call by method name at a point of a clip's time, sent to the animated object's behaviours.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    Ref<Object> objectReferenceParameter;
    SendMessageOptions messageOptions = SendMessageOptions::RequireReceiver;
};

struct CurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
};

class AnimationClip final : public Object {
public:
    static AnimationClip* Create(std::string name = "", float length = 0.0f);

    AnimationClip();
    AnimationClip(const AnimationClip&) = default;

    float length() const;
    // A length for a clip whose curves do not reach that far (or that has none).
    void setLength(float value) noexcept { length_ = value < 0.0f ? 0.0f : value; }
    float frameRate() const noexcept { return frameRate_; }
    void setFrameRate(float value) noexcept { frameRate_ = value; }
    WrapMode wrapMode() const noexcept { return wrapMode_; }
    void setWrapMode(WrapMode value) noexcept { wrapMode_ = value; }
    bool legacy() const noexcept { return legacy_; }
    void setLegacy(bool value) noexcept { legacy_ = value; }
    bool empty() const noexcept { return curves_.empty(); }
    bool humanMotion() const noexcept { return false; }
    Bounds localBounds() const noexcept { return localBounds_; }
    void setLocalBounds(const Bounds& value) noexcept { localBounds_ = value; }

    // Replaces the curve of that binding; an empty curve removes it.
    void SetCurve(const std::string& relativePath, const std::string& type, const std::string& propertyName,
                  const AnimationCurve& curve);
    void ClearCurves() { curves_.clear(); }
    const std::vector<CurveBinding>& curves() const noexcept { return curves_; }
    void EnsureQuaternionContinuity() {}

    // Kept in time order (events at equal times keep their order).
    const std::vector<AnimationEvent>& events() const noexcept { return events_; }
    void setEvents(std::vector<AnimationEvent> events);
    void AddEvent(const AnimationEvent& event);

    // Applies every curve at `time` to the object and its descendants.
    void SampleAnimation(GameObject* go, float time) const;

private:
    std::vector<CurveBinding> curves_;
    std::vector<AnimationEvent> events_;
    Bounds localBounds_;
    float length_ = 0.0f;
    float frameRate_ = 60.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    bool legacy_ = true;
};

}  // namespace engine

namespace engine {

// An event that fired, as tests read it.
struct FiredAnimationEvent {
    int frame = 0;
    float time = 0.0f;  // the event's time in its clip
    std::string functionName;
    std::string clipName;
    std::string objectName;
};

// Every animation event fired in this run, in order.
class AnimationEventLog {
public:
    static const std::vector<FiredAnimationEvent>& entries();
    static int Count(std::string_view functionName);
    static void Clear();
};

}  // namespace engine
