#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

// Names seen by StringToHash, so that warnings can name a parameter given by hash.
struct HashNames {
    std::mutex lock;
    std::unordered_map<int, std::string> names;
};

HashNames& hashNames() {
    static HashNames* n = new HashNames();
    return *n;
}

std::string describe(int id) {
    HashNames& n = hashNames();
    std::lock_guard guard(n.lock);
    auto it = n.names.find(id);
    return it != n.names.end() ? it->second : "Hash " + std::to_string(id);
}

// Whether the fractional point `at` (or, at or above 1, the absolute time) was passed.
bool passed(float from, float to, float at, bool loop) {
    if (to < from) return false;
    if (at >= 1.0f || !loop) return to >= at && (from < at || !loop);
    return std::floor(to - at) > std::floor(from - at) || (from == 0.0f && at == 0.0f);
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    static const std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : name) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    const int hash = static_cast<int>(c ^ 0xFFFFFFFFu);
    HashNames& n = hashNames();
    std::lock_guard guard(n.lock);
    if (n.names.size() < 100000) n.names.emplace(hash, std::string(name));
    return hash;
}

// A copy has the controller and settings; it starts the controller afresh when enabled.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      controller_(other.controller_),
      speed_(other.speed_),
      updateMode_(other.updateMode_),
      cullingMode_(other.cullingMode_),
      applyRootMotion_(other.applyRootMotion_),
      keepStateOnDisable_(other.keepStateOnDisable_),
      fireEvents_(other.fireEvents_),
      logWarnings_(other.logWarnings_) {}

void Animator::onEnabled() {
    detail::EnsureAnimationHooks();
    detail::animationRegistry().animators.emplace_back(this);
    if (!initialized_) initialize();
}

void Animator::onDisabled() {
    std::erase_if(detail::animationRegistry().animators,
                  [this](const Ref<Animator>& a) { return !a || a.get() == this; });
    if (!keepStateOnDisable_) initialized_ = false;
}

void Animator::setRuntimeAnimatorController(RuntimeAnimatorController* value) {
    controller_ = Ref<RuntimeAnimatorController>(value);
    initialize();
}

void Animator::Rebind() { initialize(); }

void Animator::initialize() {
    params_.clear();
    layers_.clear();
    ik_ = {};
    lookAt_ = AnimatorLookAt();
    deltaPosition_ = Vector3::zero;
    deltaRotation_ = Quaternion::identity;
    velocity_ = angularVelocity_ = Vector3::zero;
    const RuntimeAnimatorController* c = controller_.get();
    initialized_ = c != nullptr;
    if (!c) return;
    for (const AnimatorControllerParameter& p : c->parameters) {
        Param v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        if (p.type == AnimatorControllerParameterType::Trigger) v.b = false;
        params_.emplace_back(StringToHash(p.name), v);
    }
    for (std::size_t i = 0; i < c->layers.size(); ++i) {
        const AnimatorControllerLayer& def = c->layers[i];
        Layer layer;
        layer.weight = i == 0 ? 1.0f : def.defaultWeight;
        int start = def.states.empty() ? -1 : 0;
        for (std::size_t s = 0; s < def.states.size(); ++s)
            if (def.states[s].name == def.defaultState) start = static_cast<int>(s);
        layer.current.state = start;
        if (start >= 0) layer.current.normalizedTime = def.states[static_cast<std::size_t>(start)].cycleOffset;
        layers_.push_back(layer);
    }
}

// ---------------------------------------------------------------------------------------------
// Parameters

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    const RuntimeAnimatorController* c = controller_.get();
    return c ? c->parameters : none;
}

AnimatorControllerParameter Animator::GetParameter(int index) const {
    const auto& p = parameters();
    if (index < 0 || index >= static_cast<int>(p.size())) throw std::out_of_range("Animator.GetParameter: index");
    return p[static_cast<std::size_t>(index)];
}

Animator::Param* Animator::findParam(int id, AnimatorControllerParameterType type, const char* what) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->findParam(id, type, what));
}

const Animator::Param* Animator::findParam(int id, AnimatorControllerParameterType type, const char* what) const {
    for (const auto& [hash, p] : params_)
        if (hash == id) {
            if (p.type == type) return &p;
            if (logWarnings_)
                Debug::LogWarning(
                    std::string("Animator.") + what + ": parameter '" + describe(id) + "' is of another type.", this);
            return nullptr;
        }
    if (logWarnings_) Debug::LogWarning("Parameter '" + describe(id) + "' does not exist.", this);
    return nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (Param* p = findParam(id, AnimatorControllerParameterType::Float, "SetFloat")) {
        p->f = value;
        p->dampVelocity = 0.0f;
    }
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    Param* p = findParam(id, AnimatorControllerParameterType::Float, "SetFloat");
    if (!p) return;
    if (dampTime <= 0.0f) {
        p->f = value;
        p->dampVelocity = 0.0f;
        return;
    }
    p->f = Mathf::SmoothDamp(p->f, value, p->dampVelocity, dampTime, Mathf::Infinity, deltaTime);
}

float Animator::GetFloat(int id) const {
    const Param* p = findParam(id, AnimatorControllerParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    if (Param* p = findParam(id, AnimatorControllerParameterType::Int, "SetInteger")) p->i = value;
}

int Animator::GetInteger(int id) const {
    const Param* p = findParam(id, AnimatorControllerParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}

void Animator::SetBool(int id, bool value) {
    if (Param* p = findParam(id, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}

bool Animator::GetBool(int id) const {
    // A trigger reads as the bool it is.
    for (const auto& [hash, p] : params_)
        if (hash == id && p.type == AnimatorControllerParameterType::Trigger) return p.b;
    const Param* p = findParam(id, AnimatorControllerParameterType::Bool, "GetBool");
    return p ? p->b : false;
}

void Animator::SetTrigger(int id) {
    if (Param* p = findParam(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(int id) {
    if (Param* p = findParam(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}

// ---------------------------------------------------------------------------------------------
// Layers and states

std::string Animator::GetLayerName(int layerIndex) const {
    const RuntimeAnimatorController* c = controller_.get();
    if (!c || layerIndex < 0 || layerIndex >= static_cast<int>(c->layers.size())) return {};
    return c->layers[static_cast<std::size_t>(layerIndex)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    const RuntimeAnimatorController* c = controller_.get();
    if (!c) return -1;
    for (std::size_t i = 0; i < c->layers.size(); ++i)
        if (c->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        Debug::LogError("Animator.GetLayerWeight: layer index " + std::to_string(layerIndex) + " out of bounds.", this);
        return 0.0f;
    }
    return layerIndex == 0 ? 1.0f : layers_[static_cast<std::size_t>(layerIndex)].weight;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        Debug::LogError("Animator.SetLayerWeight: layer index " + std::to_string(layerIndex) + " out of bounds.", this);
        return;
    }
    if (layerIndex > 0) layers_[static_cast<std::size_t>(layerIndex)].weight = weight;
}

const AnimatorStateDefinition* Animator::stateDef(int layer, int state) const {
    const RuntimeAnimatorController* c = controller_.get();
    if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return nullptr;
    const auto& states = c->layers[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(state)];
}

float Animator::stateLength(const AnimatorStateDefinition& s) const {
    if (const AnimationClip* clip = s.motion.get()) {
        const float l = clip->length();
        if (l > 0.0f) return l;
    }
    return s.length > 0.0f ? s.length : 1.0f;
}

float Animator::stateSpeed(const AnimatorStateDefinition& s) const {
    float v = s.speed;
    if (!s.speedParameter.empty())
        for (const auto& [hash, p] : params_)
            if (hash == StringToHash(s.speedParameter) && p.type == AnimatorControllerParameterType::Float) v *= p.f;
    return v;
}

bool Animator::resolve(int hash, int layerHint, int& layer, int& state) const {
    const RuntimeAnimatorController* c = controller_.get();
    if (!c) return false;
    for (std::size_t l = 0; l < c->layers.size(); ++l) {
        if (layerHint >= 0 && static_cast<int>(l) != layerHint) continue;
        const AnimatorControllerLayer& def = c->layers[l];
        for (std::size_t s = 0; s < def.states.size(); ++s) {
            const std::string& n = def.states[s].name;
            if (StringToHash(n) == hash || StringToHash(def.name + "." + n) == hash) {
                layer = static_cast<int>(l);
                state = static_cast<int>(s);
                return true;
            }
        }
    }
    return false;
}

bool Animator::HasState(int layerIndex, int stateID) const {
    int l = 0, s = 0;
    return resolve(stateID, layerIndex, l, s);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int hash, int layer, float normalizedTime) {
    if (!initialized_) initialize();
    int l = 0, s = 0;
    if (!resolve(hash, layer, l, s)) {
        if (logWarnings_) Debug::LogWarning("Animator.Play: State could not be found ('" + describe(hash) + "')", this);
        return;
    }
    Layer& L = layers_[static_cast<std::size_t>(l)];
    const bool same = L.current.state == s && !L.inTransition;
    L.inTransition = false;
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (!same) L.current = {s, 0.0f};
    } else {
        L.current = {s, normalizedTime};
    }
    L.switchedFrame = Time::frameCount();
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
    if (std::isinf(fixedTime) && fixedTime < 0.0f) {
        Play(stateName, layer, fixedTime);
        return;
    }
    int l = 0, s = 0;
    if (!initialized_) initialize();
    if (!resolve(StringToHash(stateName), layer, l, s)) {
        Play(stateName, layer);
        return;
    }
    Play(stateName, l, fixedTime / stateLength(*stateDef(l, s)));
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float offset) {
    CrossFade(StringToHash(stateName), duration, layer, offset);
}

void Animator::CrossFade(int hash, float duration, int layer, float offset) {
    if (!initialized_) initialize();
    int l = 0, s = 0;
    if (!resolve(hash, layer, l, s)) {
        if (logWarnings_)
            Debug::LogWarning("Animator.CrossFade: State could not be found ('" + describe(hash) + "')", this);
        return;
    }
    const Layer& L = layers_[static_cast<std::size_t>(l)];
    const AnimatorStateDefinition* from = stateDef(l, L.current.state);
    const float seconds = from ? duration * stateLength(*from) : 0.0f;
    startTransition(l, s, seconds, std::isinf(offset) ? 0.0f : offset, false);
    layers_[static_cast<std::size_t>(l)].switchedFrame = Time::frameCount();
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float transitionDuration, int layer,
                                    float fixedTimeOffset) {
    CrossFadeInFixedTime(StringToHash(stateName), transitionDuration, layer, fixedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int hash, float transitionDuration, int layer, float fixedTimeOffset) {
    if (!initialized_) initialize();
    int l = 0, s = 0;
    if (!resolve(hash, layer, l, s)) {
        if (logWarnings_)
            Debug::LogWarning("Animator.CrossFadeInFixedTime: State could not be found ('" + describe(hash) + "')",
                              this);
        return;
    }
    const float offset = fixedTimeOffset / stateLength(*stateDef(l, s));
    startTransition(l, s, transitionDuration, offset, false);
    layers_[static_cast<std::size_t>(l)].switchedFrame = Time::frameCount();
}

void Animator::startTransition(int layer, int destination, float seconds, float offset, bool fromAny) {
    Layer& L = layers_[static_cast<std::size_t>(layer)];
    if (seconds <= 0.0f || L.current.state < 0) {
        L.current = {destination, offset};
        L.inTransition = false;
        return;
    }
    // A transition started during another continues from the blend's destination.
    if (L.inTransition) L.current = L.next;
    L.next = {destination, offset};
    L.inTransition = true;
    L.transitionElapsed = 0.0f;
    L.transitionDuration = seconds;
    L.transitionFromAny = fromAny;
}

AnimatorStateInfo Animator::info(int layer, const Playing& p) const {
    AnimatorStateInfo out;
    const AnimatorStateDefinition* s = stateDef(layer, p.state);
    if (!s) return out;
    out.shortNameHash = StringToHash(s->name);
    out.fullPathHash = StringToHash(GetLayerName(layer) + "." + s->name);
    out.nameHash = out.fullPathHash;
    out.tagHash = StringToHash(s->tag);
    const float speed = stateSpeed(*s);
    out.speed = s->speed;
    out.speedMultiplier = speed_ * (s->speed != 0.0f ? speed / s->speed : 1.0f);
    const float rate = std::fabs(speed * speed_);
    out.length = rate > 0.0f ? stateLength(*s) / rate : stateLength(*s);
    out.normalizedTime = p.normalizedTime;
    out.loop = s->loop;
    return out;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        Debug::LogError(
            "Animator.GetCurrentAnimatorStateInfo: layer index " + std::to_string(layerIndex) + " out of bounds.",
            this);
        return {};
    }
    return info(layerIndex, layers_[static_cast<std::size_t>(layerIndex)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        Debug::LogError(
            "Animator.GetNextAnimatorStateInfo: layer index " + std::to_string(layerIndex) + " out of bounds.", this);
        return {};
    }
    const Layer& L = layers_[static_cast<std::size_t>(layerIndex)];
    return L.inTransition ? info(layerIndex, L.next) : AnimatorStateInfo();
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layerIndex) const {
    AnimatorTransitionInfo out;
    if (layerIndex < 0 || layerIndex >= layerCount()) return out;
    const Layer& L = layers_[static_cast<std::size_t>(layerIndex)];
    if (!L.inTransition) return out;
    out.duration = L.transitionDuration;
    out.normalizedTime = L.transitionDuration > 0.0f ? L.transitionElapsed / L.transitionDuration : 1.0f;
    out.anyState = L.transitionFromAny;
    const AnimatorStateDefinition* a = stateDef(layerIndex, L.current.state);
    const AnimatorStateDefinition* b = stateDef(layerIndex, L.next.state);
    if (a && b) {
        const std::string path =
            GetLayerName(layerIndex) + "." + a->name + " -> " + GetLayerName(layerIndex) + "." + b->name;
        out.fullPathHash = StringToHash(path);
        out.nameHash = StringToHash(a->name + " -> " + b->name);
    }
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    std::vector<AnimatorClipInfo> out;
    if (layerIndex < 0 || layerIndex >= layerCount()) return out;
    const Layer& L = layers_[static_cast<std::size_t>(layerIndex)];
    const AnimatorStateDefinition* s = stateDef(layerIndex, L.current.state);
    if (s && s->motion) {
        const float w =
            L.inTransition && L.transitionDuration > 0.0f ? 1.0f - L.transitionElapsed / L.transitionDuration : 1.0f;
        out.push_back({s->motion, w});
    }
    return out;
}

bool Animator::IsInTransition(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return false;
    return layers_[static_cast<std::size_t>(layerIndex)].inTransition;
}

bool Animator::hasRootMotion() const {
    const RuntimeAnimatorController* c = controller_.get();
    if (!c) return false;
    for (const AnimatorControllerLayer& l : c->layers)
        for (const AnimatorStateDefinition& s : l.states)
            if (s.rootVelocity != Vector3::zero || s.rootAngularVelocity != Vector3::zero) return true;
    return false;
}

Vector3 Animator::rootPosition() const { return transform()->position(); }
void Animator::setRootPosition(Vector3 value) { transform()->setPosition(value); }
Quaternion Animator::rootRotation() const { return transform()->rotation(); }
void Animator::setRootRotation(Quaternion value) { transform()->setRotation(value); }

// ---------------------------------------------------------------------------------------------
// Transitions

bool Animator::conditionsHold(const std::vector<AnimatorCondition>& conditions) const {
    for (const AnimatorCondition& c : conditions) {
        const int id = StringToHash(c.parameter);
        const Param* p = nullptr;
        for (const auto& [hash, v] : params_)
            if (hash == id) p = &v;
        if (!p) return false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!p->b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (p->b) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!((p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f) >
                      c.threshold))
                    return false;
                break;
            case AnimatorConditionMode::Less:
                if (!((p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f) <
                      c.threshold))
                    return false;
                break;
            case AnimatorConditionMode::Equals:
                if (p->i != static_cast<int>(c.threshold)) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (p->i == static_cast<int>(c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::consumeTriggers(const std::vector<AnimatorCondition>& conditions) {
    for (const AnimatorCondition& c : conditions) {
        const int id = StringToHash(c.parameter);
        for (auto& [hash, v] : params_)
            if (hash == id && v.type == AnimatorControllerParameterType::Trigger) v.b = false;
    }
}

void Animator::advanceLayer(int index, float dt) {
    const RuntimeAnimatorController* c = controller_.get();
    Layer& L = layers_[static_cast<std::size_t>(index)];
    if (!c || L.current.state < 0) return;
    const AnimatorControllerLayer& def = c->layers[static_cast<std::size_t>(index)];
    const bool counting = L.switchedFrame != Time::frameCount();

    // A running transition completes after its duration.
    const bool wasInTransition = L.inTransition;
    if (L.inTransition && counting) {
        L.transitionElapsed += dt * speed_;
        if (L.transitionElapsed >= L.transitionDuration - 1e-5f) {
            L.current = L.next;
            L.inTransition = false;
        }
    }

    auto step = [&](Playing& p, bool fireEvents) {
        const AnimatorStateDefinition* s = stateDef(index, p.state);
        if (!s) return std::pair<float, float>(0.0f, 0.0f);
        const float from = p.normalizedTime;
        const float length = stateLength(*s);
        p.normalizedTime += dt * speed_ * stateSpeed(*s) / length;
        if (fireEvents && fireEvents_ && s->motion) {
            const double clipLength = static_cast<double>(s->motion->length());
            detail::FireClipEvents(gameObject(), s->motion.get(), static_cast<double>(from) * clipLength,
                                   static_cast<double>(p.normalizedTime) * clipLength, s->loop);
        }
        return std::pair<float, float>(from, p.normalizedTime);
    };

    if (!counting) {
        // Switched this frame: no time passes, but transitions may start at once.
    } else if (L.inTransition) {
        step(L.current, true);
        if (wasInTransition) step(L.next, true);
        return;
    }
    float from = L.current.normalizedTime, to = from;
    if (counting) std::tie(from, to) = step(L.current, true);
    if (L.inTransition) return;

    const AnimatorStateDefinition* current = stateDef(index, L.current.state);
    if (!current) return;
    auto indexOf = [&](const std::string& name) {
        for (std::size_t s = 0; s < def.states.size(); ++s)
            if (def.states[s].name == name) return static_cast<int>(s);
        return -1;
    };
    auto seconds = [&](const AnimatorStateTransition& t) {
        return t.hasFixedDuration ? t.duration : t.duration * stateLength(*current);
    };
    for (const AnimatorStateTransition& t : def.anyStateTransitions) {
        const int destination = indexOf(t.destination);
        if (destination < 0 || t.conditions.empty()) continue;
        if (destination == L.current.state && !t.canTransitionToSelf) continue;
        if (!conditionsHold(t.conditions)) continue;
        consumeTriggers(t.conditions);
        startTransition(index, destination, seconds(t), t.offset, true);
        return;
    }
    for (const AnimatorStateTransition& t : current->transitions) {
        const int destination = indexOf(t.destination);
        if (destination < 0 || (t.conditions.empty() && !t.hasExitTime)) continue;
        if (t.hasExitTime && !passed(from, to, t.exitTime, current->loop)) continue;
        if (!conditionsHold(t.conditions)) continue;
        consumeTriggers(t.conditions);
        startTransition(index, destination, seconds(t), t.offset, false);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The step

bool Animator::checkIK(const char* what) const {
    if (inIK_) return true;
    Debug::LogWarning(std::string("Animator.") + what +
                          ": setting IK goals and the look-at target should only be done in OnAnimatorIK.",
                      this);
    return false;
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    if (checkIK("SetIKPosition")) ik_[static_cast<std::size_t>(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    if (checkIK("SetIKRotation")) ik_[static_cast<std::size_t>(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float value) {
    if (checkIK("SetIKPositionWeight")) ik_[static_cast<std::size_t>(goal)].positionWeight = Mathf::Clamp01(value);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float value) {
    if (checkIK("SetIKRotationWeight")) ik_[static_cast<std::size_t>(goal)].rotationWeight = Mathf::Clamp01(value);
}
void Animator::SetLookAtPosition(Vector3 position) {
    if (checkIK("SetLookAtPosition")) lookAt_.position = position;
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    if (!checkIK("SetLookAtWeight")) return;
    lookAt_.weight = Mathf::Clamp01(weight);
    lookAt_.bodyWeight = Mathf::Clamp01(bodyWeight);
    lookAt_.headWeight = Mathf::Clamp01(headWeight);
    lookAt_.eyesWeight = Mathf::Clamp01(eyesWeight);
    lookAt_.clampWeight = Mathf::Clamp01(clampWeight);
}

void Animator::Advance(float deltaTime) {
    if (!initialized_) initialize();
    const RuntimeAnimatorController* c = controller_.get();
    if (!c) return;
    Ref<Animator> alive(this);
    for (int i = 0; i < layerCount() && alive; ++i) advanceLayer(i, deltaTime);
    if (!alive) return;

    // Root motion of the base layer, blended through a running transition.
    Vector3 velocity, angular;
    if (layerCount() > 0) {
        const Layer& L = layers_[0];
        const AnimatorStateDefinition* a = stateDef(0, L.current.state);
        if (a) {
            velocity = a->rootVelocity * (stateSpeed(*a) * speed_);
            angular = a->rootAngularVelocity * (stateSpeed(*a) * speed_);
        }
        if (L.inTransition && L.transitionDuration > 0.0f)
            if (const AnimatorStateDefinition* b = stateDef(0, L.next.state)) {
                const float w = Mathf::Clamp01(L.transitionElapsed / L.transitionDuration);
                velocity = Vector3::LerpUnclamped(velocity, b->rootVelocity * (stateSpeed(*b) * speed_), w);
                angular = Vector3::LerpUnclamped(angular, b->rootAngularVelocity * (stateSpeed(*b) * speed_), w);
            }
    }
    const Quaternion rotation = transform()->rotation();
    velocity_ = rotation * velocity;
    angularVelocity_ = angular * Mathf::Deg2Rad;
    deltaPosition_ = velocity_ * deltaTime;
    deltaRotation_ = Quaternion::Euler(angular * deltaTime);

    const std::vector<MonoBehaviour*> list = gameObject()->GetComponents<MonoBehaviour>();
    std::vector<Ref<MonoBehaviour>> behaviours(list.begin(), list.end());
    bool moveHandled = false;
    for (const Ref<MonoBehaviour>& ref : behaviours)
        if (MonoBehaviour* b = ref.get())
            if (b->isActiveAndEnabled()) {
                detail::messageNotHandled = false;
                detail::World::call(b, [b] { b->OnAnimatorMove(); });
                if (!detail::messageNotHandled) moveHandled = true;
                detail::messageNotHandled = false;
            }
    if (!alive) return;
    if (!moveHandled && applyRootMotion_ && (deltaPosition_ != Vector3::zero || angular != Vector3::zero)) {
        transform()->setPosition(transform()->position() + deltaPosition_);
        transform()->setRotation(transform()->rotation() * deltaRotation_);
    }

    for (int i = 0; i < layerCount() && alive; ++i) {
        if (!c->layers[static_cast<std::size_t>(i)].iKPass) continue;
        inIK_ = true;
        for (const Ref<MonoBehaviour>& ref : behaviours)
            if (MonoBehaviour* b = ref.get())
                if (b->isActiveAndEnabled()) detail::World::call(b, [b, i] { b->OnAnimatorIK(i); });
        if (alive) inIK_ = false;
    }
}

}  // namespace engine
