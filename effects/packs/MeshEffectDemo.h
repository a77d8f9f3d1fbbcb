/*
 * Splits each of the two components into public fields that act as settings and wrapped private
 * members that hold what changes during a run. The const accessors read that private state and
 * change nothing. The object accessors hand out raw pointers taken from references at the moment
 * of the call, so a caller tests the result for null each time and does not keep it.
 */
#pragma once
// The mesh-effect demo: MeshEffectDemoGui browses effects that wrap a model (a character that
// spawns its own model by animation events, and a second model wearing the effect), with day and
// night and a hue slider; EffectAnimationEvents are the character's operations called by name.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "effects/packs/EffectDemoMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Texture.h"

namespace effects {

class EffectAnimationEvents : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectAnimationEvents, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> effectPrefab;
    engine::Ref<engine::GameObject> spawnPrefab;
    engine::Ref<engine::Transform> attachPoint;
    engine::Ref<engine::Transform> spawnPoint;

    void SpawnModel();
    void SpawnMeshEffect();
    void AttachModel();
    void SetEffectHue(float hue);
    engine::GameObject* model() const noexcept { return model_.value.get(); }
    engine::GameObject* effect() const noexcept { return effect_.value.get(); }

private:
    // model() and effect() read these through .value, so an empty reference here shows up outside
    // as a null pointer.
    NotCopied<engine::Ref<engine::GameObject>> model_, effect_;
};

class MeshEffectDemoGui : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MeshEffectDemoGui, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> characterPrefab;
    engine::Ref<engine::GameObject> modelPrefab;
    int startIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> effectPrefabs;
    engine::Ref<engine::Light> sun;
    engine::Ref<engine::ReflectionProbe> reflectionProbe;
    std::vector<engine::Ref<engine::Light>> nightLights;
    engine::Ref<engine::Texture> hueTexture;
    bool dimNightAmbient = false;
    // Components run red, green, blue, alpha from 0 to 1, so the default is opaque red.
    engine::Color textColor = engine::Color(1, 0, 0, 1);

    void Start() override;
    void OnGUI() override;
    void ChangeCurrent(int delta);
    void Restart();
    void SwitchDayNight();

    int index() const noexcept { return index_.value; }
    bool night() const noexcept { return night_.value; }
    // character() reads first_ and model() reads second_, so the accessors, not the member names,
    // tell which object is which. Swapping the two members would compile and silently exchange the
    // results.
    engine::GameObject* character() const noexcept { return first_.value.get(); }
    engine::GameObject* model() const noexcept { return second_.value.get(); }

private:
    NotCopied<int> index_;
    NotCopied<engine::Ref<engine::GameObject>> first_, second_;
    NotCopied<bool> night_, keyUsed_;
    NotCopied<float> hue_, scale_;
    NotCopied<DemoLighting> saved_;
    NotCopied<engine::GUIStyle> label_;
};

}  // namespace effects
