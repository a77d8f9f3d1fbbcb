/*
 * Carries out the level scripts' actions on scene objects and builds the errors for references
 * that cannot be followed. Control passes first through Need or ComponentOf in the header, which
 * return a live object or end in Unfollowed or Missing. Each action resolves the references it
 * requires before it changes anything, so a failed one leaves its target as it was. No state is
 * kept here between calls.
 */
#include "levels/LevelSteps.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace game::steps {

void Unset(std::string_view field) {
    throw engine::NullReferenceException("Object reference not set to an instance of an object: '" +
                                         std::string(field) + "' is not set.");
}

// Need calls this while handling the engine's own exception. The engine's text is kept after the
// field name, because it tells a reference never set from a destroyed object.
void Unfollowed(std::string_view field, const engine::NullReferenceException& account) {
    throw engine::NullReferenceException("'" + std::string(field) + "': " + account.what());
}

// Names the object as well as the field, since here the reference itself was good. For example:
// 'Door' (reference3) has no Camera.
void Missing(const engine::GameObject& object, std::string_view component, std::string_view field) {
    throw engine::NullReferenceException("Object reference not set to an instance of an object: '" + object.name() +
                                         "' (" + std::string(field) + ") has no " + std::string(component) + ".");
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active, std::string_view field) {
    Need(object, field).SetActive(active);
}
void Show(const engine::Ref<engine::GameObject>& object, std::string_view field) { SetActive(object, true, field); }
void Hide(const engine::Ref<engine::GameObject>& object, std::string_view field) { SetActive(object, false, field); }

// The holder may be any component on the camera's object. Only the Camera is switched; the object
// stays active.
void SetCamera(const engine::Ref<engine::Component>& holder, bool enabled, std::string_view field) {
    ComponentOf<engine::Camera>(holder, field, "Camera").setEnabled(enabled);
}

void SetCollider(const engine::Ref<engine::GameObject>& object, bool enabled, std::string_view field) {
    ComponentOf<engine::Collider>(object, field, "Collider").setEnabled(enabled);
}

void PlayOn(engine::GameObject& object, engine::AudioClip& clip, float volume, std::string_view holderField,
            bool assignClip) {
    // The source is checked before the clip is assigned. With assignClip the clip also stays on
    // the source as its own after the one-shot ends.
    auto* source = object.GetComponent<engine::AudioSource>();
    if (!source) Missing(object, "AudioSource", holderField);
    if (assignClip) source->setClip(&clip);
    source->PlayOneShot(&clip, volume);
}

void PlayClip(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::AnimationClip>& clip,
              std::string_view objectField, std::string_view clipField) {
    auto& animation = ComponentOf<engine::Animation>(object, objectField, "Animation");
    // Play without a name plays the default clip, so the clip has to be made the default first.
    animation.setClip(&Need(clip, clipField));
    animation.Play();
}

void PlaySource(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip,
                std::string_view sourceField) {
    engine::AudioSource& player = Need(source, sourceField);
    // The lookup may find another AudioSource than the referenced one when the object has several.
    // An unset clip does not throw here: null is handed on.
    ComponentOf<engine::AudioSource>(source, sourceField, "AudioSource").setClip(clip.get());
    player.Play();
}

// Throws for an unset clip instead of returning 0, so a script waiting for this length stops there
// and does not run straight on.
float LengthOf(const engine::Ref<engine::AnimationClip>& clip, std::string_view field) {
    return Need(clip, field).length();
}
float LengthOf(const engine::Ref<engine::AudioClip>& clip, std::string_view field) { return Need(clip, field).length(); }

}  // namespace game::steps
