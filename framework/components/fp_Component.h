#pragma once
// Base of the framework's stateful components. It caches its transform, parent, root, audio
// source, collider and the actor's event hub (found once under the root); registers with the
// hub while enabled; carries named states whose presets the state manager combines into its
// fields; lists the related framework components, renderers and audio sources below it; and
// deactivates its object only once its one-shot sounds have finished.
//
// Subclasses publish their inspector values as public fields in their description (they take
// part in presets and states) and override the virtual operations, calling the base.

#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/render/Renderer.h"
#include "framework/components/fp_ComponentPreset.h"
#include "framework/components/fp_State.h"
#include "framework/components/fp_StateManager.h"
#include "framework/events/fp_EventHandler.h"
#include "framework/time/fp_Timer.h"

namespace fp {

class fp_Component : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Component, engine::MonoBehaviour>& c);

    fp_Component();
    // A copy takes the states' inspector data, none of the run-time caches.
    fp_Component(const fp_Component& other);
    ~fp_Component() override;

    // Cached lookups; a destroyed object counts as an empty cache and is fetched again.
    engine::Transform* Transform();
    // Asked again on every call while the object has no parent.
    engine::Transform* Parent();
    engine::Transform* Root();
    engine::AudioSource* Audio();
    engine::Collider* Collider();
    // The first hub under the root (active objects only, root first); searched again while none.
    fp_EventHandler* EventHandler();
    // Made on first use (in Awake), over this component's States.
    fp_StateManager* StateManager();
    fp_State* DefaultState() const noexcept { return defaultState_.get(); }
    const engine::reflection::ClassInfo& RuntimeClass();
    // The public instance fields of the run-time class; presets are matched against them.
    const std::vector<const engine::reflection::FieldInfo*>& PublicFields();

    // The frame time times 60: 1.0 at 60 frames per second.
    static float Delta();
    static float SmoothDelta();

    // False without renderers, else the first renderer's enabled flag.
    bool Rendering() const;
    // Sets every renderer in Renderers that still exists.
    void setRendering(bool value);

    // Engine messages.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override {}
    void LateUpdate() override {}
    // Run once by the first Update.
    virtual void Init() {}

    // States.
    void SetState(std::string_view state, bool enabled = true, bool recursive = false, bool includeDisabled = false);
    void ResetState();
    bool StateEnabled(std::string_view state);
    // Puts the default state last (making one when there is none), gives it a preset holding
    // the component's current values (unless it has a text of its own) and enables it.
    void RefreshDefaultState();
    void ApplyPreset(const fp_ComponentPreset* preset, std::source_location where = std::source_location::current());
    std::shared_ptr<fp_ComponentPreset> ApplyPreset(std::string_view resourcePath,
                                                    std::source_location where = std::source_location::current());
    std::shared_ptr<fp_ComponentPreset> ApplyPreset(const engine::TextAsset* text,
                                                    std::source_location where = std::source_location::current());
    // Called after every state change and preset application, to re-derive values from fields.
    virtual void Refresh() {}

    // Hierarchy caches; each clears its list first.
    void CacheChildren();
    void CacheSiblings();
    void CacheFamily();
    void CacheRenderers();
    void CacheAudioSources();
    // Rebuilds Renderers when its first entry is gone or no longer strictly below this object.
    void RecheckRenderers();

    // Activation: true activates this component and its siblings; false hides and deactivates
    // them once their one-shot sounds have finished.
    void SetActive(bool active);
    virtual void Activate();
    virtual void Deactivate();
    void DeactivateAfterSounds();

    // Inspector data: index 0 has the highest priority, the default state stands last.
    fp_StateList States;
    std::vector<engine::Ref<fp_Component>> Children;
    std::vector<engine::Ref<fp_Component>> Siblings;
    std::vector<engine::Ref<fp_Component>> Family;
    std::vector<engine::Ref<engine::Renderer>> Renderers;
    std::vector<engine::Ref<engine::AudioSource>> AudioSources;
    // Init has run (set by the first Update); not part of presets.
    bool InitDone = false;
    // The pending silent-deactivation check.
    fp_Timer::Handle SilenceCheckTimer;

private:
    std::unique_ptr<fp_StateManager> stateManager_;
    std::shared_ptr<fp_State> defaultState_;
    engine::Ref<fp_EventHandler> eventHandler_;
    engine::Ref<engine::Transform> transform_;
    engine::Ref<engine::Transform> parent_;
    engine::Ref<engine::Transform> root_;
    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<engine::Collider> collider_;
    const engine::reflection::ClassInfo* runtimeClass_ = nullptr;
    std::vector<const engine::reflection::FieldInfo*> publicFields_;
    bool publicFieldsCached_ = false;
    fp_Timer::Callback silenceCheck_;
};

}  // namespace fp
