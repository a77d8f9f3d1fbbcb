// The animation step: legacy Animation components and Animators advance after Update (Animators
// set to animate physics in the fixed step), curves are applied and clip events fired.

#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Messages.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace detail {
namespace {

struct AnimationState {
    AnimationRegistry registry;
    std::vector<FiredAnimationEvent> fired;
};

AnimationState& state() {
    static AnimationState s;
    return s;
}

template <class T>
std::vector<Ref<T>> live(const std::vector<Ref<T>>& list) {
    std::vector<Ref<T>> out;
    for (const Ref<T>& r : list)
        if (r) out.push_back(r);
    return out;
}

void afterUpdate() {
    for (const Ref<Animation>& ref : live(state().registry.animations))
        if (Animation* a = ref.get())
            if (a->isActiveAndEnabled()) World::call(a, [a] { a->Advance(Time::deltaTime()); });
    for (const Ref<Animator>& ref : live(state().registry.animators))
        if (Animator* a = ref.get())
            if (a->isActiveAndEnabled() && a->updateMode() != AnimatorUpdateMode::AnimatePhysics) {
                const float dt =
                    a->updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
                World::call(a, [a, dt] { a->Advance(dt); });
            }
}

void fixedStep() {
    for (const Ref<Animator>& ref : live(state().registry.animators))
        if (Animator* a = ref.get())
            if (a->isActiveAndEnabled() && a->updateMode() == AnimatorUpdateMode::AnimatePhysics)
                World::call(a, [a] { a->Advance(Time::fixedDeltaTime()); });
}

void reset() { state() = AnimationState(); }

Transform* resolve(GameObject* root, const std::string& path) {
    if (path.empty()) return root->transform();
    return root->transform()->Find(path);
}

// "localPosition.x" -> ("localPosition", 0).
bool splitProperty(const std::string& property, std::string& base, int& axis) {
    const auto dot = property.rfind('.');
    if (dot == std::string::npos || dot + 2 != property.size()) return false;
    base = property.substr(0, dot);
    switch (property[dot + 1]) {
        case 'x':
            axis = 0;
            return true;
        case 'y':
            axis = 1;
            return true;
        case 'z':
            axis = 2;
            return true;
        case 'w':
            axis = 3;
            return true;
        default:
            return false;
    }
}

}  // namespace

void EnsureAnimationHooks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // After coroutines (order 0) so that waiting code sees this frame's animation next frame.
    FrameHooks::Add(FramePhase::AfterUpdate, &afterUpdate, 20);
    FrameHooks::Add(FramePhase::FixedStep, &fixedStep, 20);
    FrameHooks::AddReset(&reset);
}

AnimationRegistry& animationRegistry() { return state().registry; }

void ApplyCurveValue(GameObject* root, const CurveBinding& b, float value) {
    if (b.type == "GameObject" && b.property == "m_IsActive") {
        Transform* t = resolve(root, b.path);
        if (t) t->gameObject()->SetActive(value > 0.5f);
        return;
    }
    if (b.property == "m_Enabled") {
        Transform* t = resolve(root, b.path);
        if (!t) return;
        for (Behaviour* behaviour : t->gameObject()->GetComponents<Behaviour>())
            if (behaviour->typeName() == b.type) {
                behaviour->setEnabled(value > 0.5f);
                break;
            }
        return;
    }
    if (b.type != "Transform") return;
    std::string base;
    int axis = 0;
    if (!splitProperty(b.property, base, axis)) return;
    Transform* t = resolve(root, b.path);
    if (!t) return;
    if ((base == "localPosition" || base == "m_LocalPosition") && axis < 3) {
        Vector3 p = t->localPosition();
        p[axis] = value;
        t->setLocalPosition(p);
    } else if ((base == "localScale" || base == "m_LocalScale") && axis < 3) {
        Vector3 s = t->localScale();
        s[axis] = value;
        t->setLocalScale(s);
    } else if ((base == "localEulerAngles" || base == "localEulerAnglesRaw" || base == "localEulerAnglesBaked") &&
               axis < 3) {
        Vector3 e = t->localEulerAngles();
        e[axis] = value;
        t->setLocalEulerAngles(e);
    } else if (base == "localRotation" || base == "m_LocalRotation") {
        Quaternion q = t->localRotation();
        q[axis] = value;
        // A partly written rotation is normalised once all four parts are in (w comes last).
        if (axis == 3) q = q.normalized();
        t->setLocalRotation(q);
    }
}

bool ReadCurveValue(GameObject* root, const CurveBinding& b, float& out) {
    if (b.type != "Transform") return false;
    std::string base;
    int axis = 0;
    if (!splitProperty(b.property, base, axis)) return false;
    const Transform* t = resolve(root, b.path);
    if (!t) return false;
    if ((base == "localPosition" || base == "m_LocalPosition") && axis < 3)
        out = t->localPosition()[axis];
    else if ((base == "localScale" || base == "m_LocalScale") && axis < 3)
        out = t->localScale()[axis];
    else if ((base == "localEulerAngles" || base == "localEulerAnglesRaw" || base == "localEulerAnglesBaked") &&
             axis < 3)
        out = t->localEulerAngles()[axis];
    else if (base == "localRotation" || base == "m_LocalRotation")
        out = t->localRotation()[axis];
    else
        return false;
    return true;
}

void CurveBlender::Add(const CurveBinding& binding, float value, float weight, int layer) {
    if (weight <= 0.0f) return;
    values_[{binding.path, binding.type, binding.property}].push_back({value, weight, layer});
}

void CurveBlender::Apply(GameObject* root) {
    for (auto& [key, entries] : values_) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.layer > b.layer; });
        float remaining = 1.0f, sum = 0.0f, used = 0.0f;
        for (std::size_t i = 0; i < entries.size() && remaining > 1e-6f;) {
            const int layer = entries[i].layer;
            float layerWeight = 0.0f, layerSum = 0.0f;
            std::size_t j = i;
            for (; j < entries.size() && entries[j].layer == layer; ++j) {
                layerWeight += entries[j].weight;
                layerSum += entries[j].value * entries[j].weight;
            }
            // Weights of one layer above 1 are normalised; below 1 they leave room for lower layers.
            const float take = std::min(remaining, layerWeight);
            if (layerWeight > 0.0f) {
                sum += layerSum / layerWeight * take;
                used += take;
            }
            remaining -= take;
            i = j;
        }
        if (used <= 0.0f) continue;
        const CurveBinding binding{std::get<0>(key), std::get<1>(key), std::get<2>(key), {}};
        float value = sum / used;
        float current = 0.0f;
        // Weight left over keeps the value the property has now.
        if (remaining > 1e-6f && ReadCurveValue(root, binding, current)) value = sum + remaining * current;
        ApplyCurveValue(root, binding, value);
    }
    values_.clear();
}

void FireClipEvents(GameObject* go, const AnimationClip* clip, double from, double to, bool loops) {
    if (!go || !clip || clip->events().empty() || from == to || !std::isfinite(from) || !std::isfinite(to)) return;
    const double length = static_cast<double>(clip->length());
    const std::vector<AnimationEvent> events = clip->events();
    std::vector<const AnimationEvent*> due;
    std::vector<float> at;
    const bool forward = to > from;
    long long kFirst = 0, kLast = 0;
    if (loops && length > 0.0) {
        // Loop numbers stay far inside the integer range.
        kFirst = static_cast<long long>(std::clamp(std::floor(std::min(from, to) / length), -1e15, 1e15));
        kLast = static_cast<long long>(std::clamp(std::floor(std::max(from, to) / length), -1e15, 1e15));
        // A step across many loops fires each event at most once per loop, and not unboundedly.
        kFirst = std::max(kFirst, kLast - 1000);
    }
    auto consider = [&](long long k) {
        for (const AnimationEvent& e : events) {
            const double t = static_cast<double>(e.time) + static_cast<double>(k) * length;
            const bool hit = forward ? (from < t && t <= to) : (to <= t && t < from);
            if (hit) {
                due.push_back(&e);
                at.push_back(e.time);
            }
        }
    };
    if (forward)
        for (long long k = kFirst; k <= kLast; ++k) consider(k);
    else
        for (long long k = kLast; k >= kFirst; --k) consider(k);

    Ref<GameObject> alive(go);
    for (std::size_t i = 0; i < due.size(); ++i) {
        if (!alive) return;
        const AnimationEvent& e = *due[i];
        state().fired.push_back({Time::frameCount(), e.time, e.functionName, clip->name(), go->name()});
        if (e.functionName.empty()) continue;
        reflection::Value argument;
        if (!e.stringParameter.empty())
            argument = reflection::Value(e.stringParameter);
        else if (e.floatParameter != 0.0f)
            argument = reflection::Value(e.floatParameter);
        else if (e.intParameter != 0)
            argument = reflection::Value(e.intParameter);
        else if (Object* o = e.objectReferenceParameter.get())
            argument = reflection::Value(o);
        DeliverMessage(go, MessageReach::Self, e.functionName, argument.isNone() ? nullptr : &argument,
                       e.messageOptions);
    }
}

}  // namespace detail

const std::vector<FiredAnimationEvent>& AnimationEventLog::entries() { return detail::state().fired; }

int AnimationEventLog::Count(std::string_view functionName) {
    return static_cast<int>(
        std::count_if(detail::state().fired.begin(), detail::state().fired.end(),
                      [&](const FiredAnimationEvent& e) { return e.functionName == functionName; }));
}

void AnimationEventLog::Clear() { detail::state().fired.clear(); }

}  // namespace engine
