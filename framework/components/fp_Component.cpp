/*
 * Takes a component through its life: Awake fills the lists of related objects and sets the
 * default state, Start resets the states, and the first Update runs Init. State changes go through
 * the state manager and can spread down the Children lists. Applying a preset writes the fields,
 * records them again as the default state and then calls Refresh. Deactivation is retried on a
 * timer while a one-shot sound plays, and Activate cancels that retry.
 */
#include "framework/components/fp_Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "framework/components/fp_ComponentPreset.h"
#include "framework/events/fp_EventHandler.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

using engine::reflection::ClassBuilder;

void fp_Component::Describe(ClassBuilder<fp_Component, engine::MonoBehaviour>& c) {
    c.method("Init", &fp_Component::Init);
    c.method("ResetState", &fp_Component::ResetState);
    c.method("RefreshDefaultState", &fp_Component::RefreshDefaultState);
    c.method("Refresh", &fp_Component::Refresh);
    c.method("Activate", &fp_Component::Activate);
    c.method("Deactivate", &fp_Component::Deactivate);
    c.method("DeactivateAfterSounds", &fp_Component::DeactivateAfterSounds);
}

fp_Component::fp_Component() = default;

// Each state is cloned, so the copy shares no state object with the original, and its own state
// manager is built on first use.
fp_Component::fp_Component(const fp_Component& other) : engine::MonoBehaviour(other) {
    States.reserve(other.States.size());
    // Empty slots stay: the blocking lists count on the indices.
    for (const auto& state : other.States) States.push_back(state ? state->CloneSetup() : nullptr);
}

fp_Component::~fp_Component() = default;

engine::Transform* fp_Component::Transform() {
    if (!transform_) transform_ = transform();
    return transform_.get();
}

engine::Transform* fp_Component::Parent() {
    if (!parent_) parent_ = Transform()->parent();
    return parent_.get();
}

engine::Transform* fp_Component::Root() {
    if (!root_) root_ = Transform()->root();
    return root_.get();
}

engine::AudioSource* fp_Component::Audio() {
    if (!audio_) audio_ = GetComponent<engine::AudioSource>();
    return audio_.get();
}

engine::Collider* fp_Component::Collider() {
    if (!collider_) collider_ = GetComponent<engine::Collider>();
    return collider_.get();
}

// The hub stays cached while it exists, so OnDisable unregisters from the hub that OnEnable
// registered with, even if the object has moved to another root in between.
fp_EventHandler* fp_Component::EventHandler() {
    if (!eventHandler_) eventHandler_ = transform()->root()->GetComponentInChildren<fp_EventHandler>();
    return eventHandler_.get();
}

fp_StateManager* fp_Component::StateManager() {
    if (!stateManager_) stateManager_ = std::make_unique<fp_StateManager>(this, States);
    return stateManager_.get();
}

const engine::reflection::ClassInfo& fp_Component::RuntimeClass() {
    if (!runtimeClass_) runtimeClass_ = &engine::reflection::ClassOf(*this);
    return *runtimeClass_;
}

const std::vector<const engine::reflection::FieldInfo*>& fp_Component::PublicFields() {
    // A flag marks the cache as filled, not a non-empty list, so a class without matching fields
    // is scanned once only.
    if (!publicFieldsCached_) {
        for (const auto* field : RuntimeClass().fields())
            if (field->isPublic() && !field->isStatic() && !field->isProperty()) publicFields_.push_back(field);
        publicFieldsCached_ = true;
    }
    return publicFields_;
}

// At 30 frames per second the frame time is 1/30, which gives 2.0; per-frame steps multiplied by
// this keep their speed.
float fp_Component::Delta() { return engine::Time::deltaTime() * 60.0f; }

float fp_Component::SmoothDelta() { return engine::Time::smoothDeltaTime() * 60.0f; }

bool fp_Component::Rendering() const {
    if (Renderers.empty()) return false;
    const engine::Renderer* first = Renderers.front().get();
    return first && first->enabled();
}

void fp_Component::setRendering(bool value) {
    for (const auto& renderer : Renderers)
        if (renderer) renderer->setEnabled(value);
}

void fp_Component::Awake() {
    CacheChildren();
    CacheSiblings();
    CacheFamily();
    CacheRenderers();
    CacheAudioSources();
    // Comes after the caches, so code that reacts to the state change finds the lists filled. The
    // default state follows the component's own enabled flag.
    StateManager()->SetState(fp_StateManager::kDefaultStateName, enabled());
}

void fp_Component::Start() { ResetState(); }

void fp_Component::OnEnable() {
    if (fp_EventHandler* hub = EventHandler()) hub->Register(this);
}

void fp_Component::OnDisable() {
    if (fp_EventHandler* hub = EventHandler()) hub->Unregister(this);
}

void fp_Component::Update() {
    if (!InitDone) {
        Init();
        // Set after Init returns, so InitDone still reads false inside Init. A subclass that
        // overrides Update has to call this one, or Init does not run.
        InitDone = true;
    }
}

void fp_Component::SetState(std::string_view state, bool enabled, bool recursive, bool includeDisabled) {
    StateManager()->SetState(state, enabled);
    if (!recursive) return;
    // A copy: a child's state change may run code that recaches this list.
    const std::vector<engine::Ref<fp_Component>> children = Children;
    for (const auto& ref : children) {
        fp_Component* child = ref.get();
        if (!child) continue;
        // A skipped child is not entered, so active components below it keep their state too.
        if (!includeDisabled && (!fp_Utility::IsActive(child->gameObject()) || !child->enabled())) continue;
        child->SetState(state, enabled, true, includeDisabled);
    }
}

void fp_Component::ResetState() {
    StateManager()->Reset();
    Refresh();
}

bool fp_Component::StateEnabled(std::string_view state) { return StateManager()->IsEnabled(state); }

// Walks from the back and moves each default state to the end. With A, D1, B, D2 (D1 and D2 both
// defaults), D2 stays last, then D1 moves behind it: A, B, D2, D1, and D1 becomes the default.
// Moving an entry shifts only indices already visited.
void fp_Component::RefreshDefaultState() {
    std::shared_ptr<fp_State> found;
    for (int i = static_cast<int>(States.size()) - 1; i >= 0; --i) {
        auto it = States.begin() + i;
        if (!*it || (*it)->Name != fp_StateManager::kDefaultStateName) continue;
        // Keeps the state alive while its list entry is erased.
        std::shared_ptr<fp_State> state = *it;
        States.erase(it);
        States.push_back(state);
        found = state;  // the last one met stood highest
    }
    if (!found) {
        found = std::make_shared<fp_State>(RuntimeClass().name(), std::string(fp_StateManager::kDefaultStateName));
        States.push_back(found);
    }
    if (!found->Preset || !found->Preset->TargetClass()) found->Preset = std::make_shared<fp_ComponentPreset>();
    // Capturing clears the old records first, so repeated calls hold just the present values. A
    // state with a preset text keeps what that text gave it.
    if (!found->PresetText) found->Preset->CaptureFrom(this);
    found->setEnabled(true);
    defaultState_ = found;
}

void fp_Component::ApplyPreset(const fp_ComponentPreset* preset, std::source_location where) {
    fp_ComponentPreset::Apply(this, preset, where);
    // Has to follow the writing of the fields: the default state then records the new values, and
    // a later state change does not bring back the old ones.
    RefreshDefaultState();
    Refresh();
}

std::shared_ptr<fp_ComponentPreset> fp_Component::ApplyPreset(std::string_view resourcePath,
                                                              std::source_location where) {
    // The result is not null even when loading fails; it then has no target class.
    auto preset = fp_ComponentPreset::ApplyResource(this, resourcePath, where);
    RefreshDefaultState();
    Refresh();
    return preset;
}

std::shared_ptr<fp_ComponentPreset> fp_Component::ApplyPreset(const engine::TextAsset* text,
                                                              std::source_location where) {
    auto preset = fp_ComponentPreset::Apply(this, text, where);
    RefreshDefaultState();
    Refresh();
    return preset;
}

void fp_Component::CacheChildren() {
    Children.clear();
    engine::Transform* own = transform();
    // The parent test keeps direct children only; deeper components are reached through their own
    // parent's list.
    for (fp_Component* c : GetComponentsInChildren<fp_Component>(true))
        if (c->transform()->parent() == own) Children.emplace_back(c);
}

void fp_Component::CacheSiblings() {
    Siblings.clear();
    for (fp_Component* c : GetComponents<fp_Component>())
        if (c != this) Siblings.emplace_back(c);
}

void fp_Component::CacheFamily() {
    Family.clear();
    for (fp_Component* c : transform()->root()->GetComponentsInChildren<fp_Component>(true))
        if (c != this) Family.emplace_back(c);
}

void fp_Component::CacheRenderers() {
    Renderers.clear();
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) Renderers.emplace_back(r);
}

void fp_Component::CacheAudioSources() {
    AudioSources.clear();
    for (engine::AudioSource* a : GetComponentsInChildren<engine::AudioSource>(true)) AudioSources.emplace_back(a);
}

void fp_Component::RecheckRenderers() {
    if (Renderers.empty()) return;
    const engine::Renderer* first = Renderers.front().get();
    if (first && fp_Utility::IsDescendant(first->transform(), transform())) return;
    CacheRenderers();
}

void fp_Component::SetActive(bool active) {
    // A copy, because the virtual calls below may run code that recaches Siblings.
    const std::vector<engine::Ref<fp_Component>> siblings = Siblings;
    if (active) {
        Activate();
        for (const auto& s : siblings)
            if (s) s->Activate();
        RecheckRenderers();
    } else {
        DeactivateAfterSounds();
        for (const auto& s : siblings)
            if (s) s->DeactivateAfterSounds();
    }
}

void fp_Component::Activate() {
    // Without this, a check left from an earlier deactivation would switch the object off again
    // shortly after it was activated.
    SilenceCheckTimer.Cancel();
    fp_Utility::Activate(gameObject(), true);
}

void fp_Component::Deactivate() { fp_Utility::Activate(gameObject(), false); }

void fp_Component::DeactivateAfterSounds() {
    // The timer calls this method later, when the object may already be gone.
    if (isDestroyed() || !gameObject() || gameObject()->isDestroyed()) return;
    if (fp_Utility::IsActive(gameObject())) {
        for (const auto& source : AudioSources) {
            // Looping sources are passed over, since waiting for them would not end. One playing
            // one-shot is enough to wait: with 0.25 seconds of sound left, the calls at 0, 0.1 and
            // 0.2 seconds reschedule and the one at 0.3 deactivates.
            if (!source || !source->isPlaying() || source->loop()) continue;
            setRendering(false);
            if (silenceCheck_.empty())
                silenceCheck_ = fp_Timer::Callback::Method(this, &fp_Component::DeactivateAfterSounds);
            fp_Timer::In(0.1f, silenceCheck_, &SilenceCheckTimer);
            return;
        }
    }
    Deactivate();
}

}  // namespace fp
