/*
 * Shows mesh effects on two subjects at once: a character that builds its model and effect through
 * EffectAnimationEvents, and a plain model wrapped directly. The event methods are registered by
 * name and depend on order: SpawnModel comes before SpawnMeshEffect and AttachModel, and
 * SetEffectHue needs an effect. MeshEffectDemoGui replaces both subjects on each browsing step and
 * hands the chosen prefab to the character, whose events then use it. Its hue slider reaches both
 * through their MeshEffectUpdater.
 */
#include "effects/packs/MeshEffectDemo.h"

#include <cmath>
#include <string>

#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/DemoSceneScripts.h"
#include "effects/packs/EffectColorUtility.h"
#include "effects/packs/SceneTexts.h"
#include "effects/packs/SmallEffectScripts.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Quaternion.h"

namespace effects {

using engine::GameObject;
using engine::KeyCode;
using engine::Object;
using engine::Rect;

namespace {
// A copy of the effect as a child of `model`, at its origin, applied to it.
GameObject* WrapEffect(const GameObject* effectPrefab, GameObject* model) {
    GameObject* effect = Object::Instantiate(effectPrefab, model->transform());
    effect->transform()->setLocalPosition(engine::Vector3::zero);
    // The scripts give the all-zero quaternion here, which the engine reads as no rotation.
    effect->transform()->setLocalRotation(engine::Quaternion::identity);
    // The updater is looked for on the effect's root only, and an effect without one is still
    // attached.
    if (auto* updater = effect->GetComponent<MeshEffectUpdater>()) updater->SetTarget(model);
    return effect;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// EffectAnimationEvents

void EffectAnimationEvents::Describe(engine::reflection::ClassBuilder<EffectAnimationEvents, engine::MonoBehaviour>& c) {
    c.method("SpawnModel", &EffectAnimationEvents::SpawnModel);
    c.method("SpawnMeshEffect", &EffectAnimationEvents::SpawnMeshEffect);
    c.method("AttachModel", &EffectAnimationEvents::AttachModel);
    c.method("SetEffectHue", &EffectAnimationEvents::SetEffectHue);
}

void EffectAnimationEvents::SpawnModel() {
    if (GameObject* old = model_.value.get()) Object::Destroy(old);
    // Cleared before the checks, so with no prefab or spawn point the later events find no model
    // and do nothing.
    model_ = engine::Ref<GameObject>();
    const GameObject* prefab = spawnPrefab.get();
    engine::Transform* at = spawnPoint.get();
    if (!prefab || !at) return;
    model_ = engine::Ref<GameObject>(Object::Instantiate(prefab, at->position(), at->rotation(), at));
}

void EffectAnimationEvents::SpawnMeshEffect() {
    GameObject* model = model_.value.get();
    // Checked before the old effect is destroyed, so a call without a prefab or model leaves the
    // present effect in place.
    if (!effectPrefab || !model) return;
    if (GameObject* old = effect_.value.get()) Object::Destroy(old);
    effect_ = engine::Ref<GameObject>(WrapEffect(effectPrefab.get(), model));
}

void EffectAnimationEvents::AttachModel() {
    GameObject* model = model_.value.get();
    engine::Transform* at = attachPoint.get();
    if (!model || !at) return;
    // Moves the existing model rather than making a new one, so an effect attached as its child
    // goes along.
    model->transform()->SetParent(at);
    model->transform()->SetPositionAndRotation(at->position(), at->rotation());
}

void EffectAnimationEvents::SetEffectHue(float hue) {
    GameObject* effect = effect_.value.get();
    if (!effect) return;
    auto* tint = effect->GetComponent<EffectColorHue>();
    if (!tint) tint = effect->AddComponent<EffectColorHue>();
    // Only the hue is replaced; saturation and value come from the present colour, so a grey stays
    // grey.
    HsvColor hsv = ColorHueUtility::ColorToHsv(tint->color);
    hsv.H = hue;
    tint->color = ColorHueUtility::HsvToColor(hsv);
}

// ---------------------------------------------------------------------------------------------
// MeshEffectDemoGui

void MeshEffectDemoGui::Describe(engine::reflection::ClassBuilder<MeshEffectDemoGui, engine::MonoBehaviour>& c) {
    c.field("startIndex", &MeshEffectDemoGui::startIndex);
    c.field("dimNightAmbient", &MeshEffectDemoGui::dimNightAmbient);
    c.method("Restart", &MeshEffectDemoGui::Restart);
}

void MeshEffectDemoGui::Start() {
    scale_ = DemoUiScale();
    label_ = engine::GUI::skin()->label;
    label_->fontSize = static_cast<int>(scale_ * 15.0f);
    label_->normal.textColor = textColor;
    // startIndex is applied as a step and wrapped like one: with 5 effects, a step from 0 by 9
    // shows effect 0.
    ChangeCurrent(startIndex);
    // The day values must be stored before the first SwitchDayNight, which restores the day from
    // them.
    saved_->Save(sun.get());
}

void MeshEffectDemoGui::ChangeCurrent(int delta) {
    const int count = static_cast<int>(effectPrefabs.size());
    if (count == 0) return;
    index_.value += delta;
    if (index_ > count - 1) index_ = 0;
    if (index_ < 0) index_ = count - 1;
    for (NotCopied<engine::Ref<GameObject>>* instance : {&first_, &second_})
        if (GameObject* old = instance->value.get()) {
            Object::Destroy(old);
            // Effects may leave copies outside the instance, so every object in the scene whose
            // name holds the marker goes too. This must run before the new copies are made, or
            // they could be swept away with the old.
            for (GameObject* go : GameObject::FindObjectsOfType<GameObject>())
                if (go->name().find(SceneTexts::CloneMarker) != std::string::npos) Object::Destroy(go);
        }
    const GameObject* effect = effectPrefabs[static_cast<std::size_t>(index_.value)].get();
    if (const GameObject* c = characterPrefab.get()) {
        GameObject* character = Object::Instantiate(c);
        // Hands over the prefab, not an instance: the character's SpawnMeshEffect makes the copy.
        // An empty slot passes on null, and that method then does nothing.
        if (auto* events = character->GetComponent<EffectAnimationEvents>())
            events->effectPrefab = engine::Ref<GameObject>(const_cast<GameObject*>(effect));
        first_ = engine::Ref<GameObject>(character);
    }
    if (const GameObject* m = modelPrefab.get()) {
        GameObject* model = Object::Instantiate(m);
        if (effect) WrapEffect(effect, model);
        second_ = engine::Ref<GameObject>(model);
    }
}

void MeshEffectDemoGui::Restart() {
    for (NotCopied<engine::Ref<GameObject>>* instance : {&first_, &second_})
        if (GameObject* go = instance->value.get()) {
            // Switching off and on runs the components' enable code again while keeping the same
            // instances.
            go->SetActive(false);
            go->SetActive(true);
        }
}

void MeshEffectDemoGui::SwitchDayNight() {
    // night_ is flipped after the call, because the argument is worked out from the old state.
    saved_->Switch(!night_, sun.get(), reflectionProbe.get(), nightLights, engine::Color(0.2f, 0.2f, 0.2f, 1),
                   dimNightAmbient ? 0.3f : 1.0f);
    night_ = !night_;
}

void MeshEffectDemoGui::OnGUI() {
    const float s = scale_;
    auto R = [s](float x, float y, float w, float h) { return Rect(x * s, y * s, w * s, h * s); };
    // Both controls share keyUsed_, so a held arrow acts once and not on every OnGUI call.
    if (const int step = DemoBrowseStep(s, keyUsed_.value)) ChangeCurrent(step);
    if (DemoGuardedButton(R(10, 63, 285, 37), SceneTexts::MenuDayNight, KeyCode::DownArrow, keyUsed_.value))
        SwitchDayNight();
    // ChangeCurrent keeps index_ within the list, so only the empty list needs a test.
    const GameObject* prefab =
        effectPrefabs.empty() ? nullptr : effectPrefabs[static_cast<std::size_t>(index_.value)].get();
    engine::GUI::Label(R(400, 15, 100, 20),
                       std::string(SceneTexts::MeshMenuPrefix) + (prefab ? prefab->name() : std::string()) +
                           std::string(SceneTexts::MeshMenuSuffix),
                       label_);
    if (engine::Texture* t = hueTexture.get()) engine::GUI::DrawTexture(R(12, 140, 285, 15), t);
    const float before = hue_;
    hue_ = engine::GUI::HorizontalSlider(R(12, 147, 285, 15), hue_, 0.0f, 360.0f);
    // Sent only when the slider moves, so a newly shown effect keeps its own hue until then. The
    // updater sits on the effect below the subject, hence the search in children. It takes a
    // fraction: 90 becomes 0.25.
    if (std::fabs(hue_ - before) > 0.001f)
        for (NotCopied<engine::Ref<GameObject>>* instance : {&first_, &second_})
            if (GameObject* go = instance->value.get())
                if (auto* updater = go->GetComponentInChildren<MeshEffectUpdater>()) updater->SetHue(hue_ / 360.0f);
}

}  // namespace effects
