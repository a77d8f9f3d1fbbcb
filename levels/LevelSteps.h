#pragma once
// The actions the level scripts' steps are made of. Each follows a scene reference and throws
// engine::NullReferenceException, naming the field, when the reference is unset, its object was
// destroyed or the object lacks the component the action uses: the running entry or coroutine
// ends at that action and the loop logs it, while what the run did before stays done.

#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game::steps {

[[noreturn]] void Unset(std::string_view field);
// The engine's account of a null reference (never set, or its object destroyed), naming the field.
[[noreturn]] void Unfollowed(std::string_view field, const engine::NullReferenceException& account);
[[noreturn]] void Missing(const engine::GameObject& object, std::string_view component, std::string_view field);

template <class T>
T& Need(const engine::Ref<T>& ref, std::string_view field) {
    if (T* object = ref.get()) return *object;
    try {
        return *ref;  // throws, telling a reference never set from one whose object was destroyed
    } catch (const engine::NullReferenceException& account) {
        Unfollowed(field, account);
    }
}

// The component C of the referenced object (or of a holder component's object).
template <class C, class T>
C& ComponentOf(const engine::Ref<T>& ref, std::string_view field, std::string_view component) {
    T& held = Need(ref, field);
    engine::GameObject* object = held.gameObject();
    C* found = object->template GetComponent<C>();
    if (!found) Missing(*object, component, field);
    return *found;
}

// Sets the object's active flag.
void Show(const engine::Ref<engine::GameObject>& object, std::string_view field);
void Hide(const engine::Ref<engine::GameObject>& object, std::string_view field);
void SetActive(const engine::Ref<engine::GameObject>& object, bool active, std::string_view field);
// Behaviour.enabled of the Camera on the holder's object.
void SetCamera(const engine::Ref<engine::Component>& holder, bool enabled, std::string_view field);
// Collider.enabled of the object's Collider.
void SetCollider(const engine::Ref<engine::GameObject>& object, bool enabled, std::string_view field);
// Assigns the clip to the AudioSource of the holder's object, then plays it once at the volume.
template <class T>
void PlaySound(const engine::Ref<T>& holder, const engine::Ref<engine::AudioClip>& clip, float volume,
               std::string_view holderField, std::string_view clipField);
// Makes the clip the default of the object's legacy Animation and plays it.
void PlayClip(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::AnimationClip>& clip,
              std::string_view objectField, std::string_view clipField);
// Gives the clip to the first AudioSource of the source's object, then plays the source itself
// from the start (AudioSource.Play).
void PlaySource(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip,
                std::string_view sourceField);
float LengthOf(const engine::Ref<engine::AnimationClip>& clip, std::string_view field);
float LengthOf(const engine::Ref<engine::AudioClip>& clip, std::string_view field);

void PlayOn(engine::GameObject& object, engine::AudioClip& clip, float volume, std::string_view holderField,
            bool assignClip);

template <class T>
void PlaySound(const engine::Ref<T>& holder, const engine::Ref<engine::AudioClip>& clip, float volume,
               std::string_view holderField, std::string_view clipField) {
    engine::GameObject* object = Need(holder, holderField).gameObject();
    PlayOn(*object, Need(clip, clipField), volume, holderField, true);
}

// Fields named "reference1" on, in declaration order.
template <class C, class B, class... M>
void DescribeNumbered(engine::reflection::ClassBuilder<C, B>& c, M... members) {
    int n = 0;
    (c.field("reference" + std::to_string(++n), members), ...);
}

}  // namespace game::steps

// The step vocabulary over a script's own fields, each action naming the field it follows for
// the error of an unset one: show X, hide X, play C on X, and the length of C to wait for.
#define GAME_SHOW(ref) ::game::steps::Show(ref, #ref)
#define GAME_HIDE(ref) ::game::steps::Hide(ref, #ref)
#define GAME_PLAY(clip, on) ::game::steps::PlayClip(on, clip, #on, #clip)
#define GAME_LENGTH(clip) ::game::steps::LengthOf(clip, #clip)
