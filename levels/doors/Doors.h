#pragma once
// The levels' doors: an opening or a closing runs as a coroutine (a one-shot sound and a clip on
// the door, a wait for the clip's length, then the new state). The classes combine colliders
// switched off while the door moves, an occlusion portal, a close of its own 10 s after an
// opening, the player's trigger, holding open until a release and a one-time camera flicker.
// `closed` (and the other flags) change only when a sequence finishes, so a request during a
// sequence starts another one beside it.
//
// Each class is DoorBehaviour over the parts it has; the parts' fields are its inspector fields,
// described in the family's one order. Entries reached by message: Operate, and HoldOpenDoor's
// ReleaseAndShow and ReleaseAndHide, which start their coroutine. AutoClose is started and
// stopped by its name only.

#include <type_traits>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/OcclusionPortal.h"

namespace game {

// What every door has: the moving door (with the AudioSource and Animation both sequences use),
// its clips, whose lengths are the opening and closing times, its sounds and their volumes.
struct DoorParts {
    engine::Ref<engine::GameObject> door;
    engine::Ref<engine::AnimationClip> openAnimation;
    engine::Ref<engine::AnimationClip> closeAnimation;
    bool closed = true;
    engine::Ref<engine::AudioClip> openSound;
    engine::Ref<engine::AudioClip> closeSound;
    float openVolume = 0.0f;  // unset in the scene: silent
    float closeVolume = 0.0f;
};
// The object whose Collider is off while a sequence runs.
struct DoorCollider {
    engine::Ref<engine::GameObject> colliderObject;
};
struct DoorSecondCollider {
    engine::Ref<engine::GameObject> secondColliderObject;
};
// Set when an opening finishes, cleared when a closing does; AutoClose closes only while set.
struct DoorAutoClose {
    bool autoCloseArmed = true;
};
// Opened when an opening starts, closed when a closing finishes.
struct DoorPortal {
    engine::Ref<engine::OcclusionPortal> portal;
};

template <class D>
class DoorBehaviour : public engine::MonoBehaviour, public DoorParts {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);

    // Open when closed, else Close, each as a new coroutine.
    void Operate();
    engine::IEnumerator Open();
    engine::IEnumerator Close();
    // Waits 10 s, then closes while still armed.
    engine::IEnumerator AutoClose()
    requires std::is_base_of_v<DoorAutoClose, D>;
};

// Also opens when the player enters while closed, and closes a second after the player leaves
// while open.
class TriggerDoor : public DoorBehaviour<TriggerDoor>, public DoorCollider, public DoorAutoClose, public DoorPortal {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    engine::IEnumerator CloseAfterExit(engine::Collider* other);
};

class PortalDoor : public DoorBehaviour<PortalDoor>, public DoorCollider, public DoorAutoClose, public DoorPortal {};

// Stays as it is until operated again.
class ToggleDoor : public DoorBehaviour<ToggleDoor>, public DoorCollider {};

class AutoCloseDoor : public DoorBehaviour<AutoCloseDoor>, public DoorCollider, public DoorAutoClose {};

// Never switches a collider.
class FixedColliderDoor : public DoorBehaviour<FixedColliderDoor>, public DoorAutoClose, public DoorPortal {};

// Does not close by itself until released; a release shows or hides an object 0.7 s after the
// call and starts the closing, and from then on the door closes 10 s after each opening.
class HoldOpenDoor : public DoorBehaviour<HoldOpenDoor>, public DoorCollider, public DoorAutoClose, public DoorPortal {
public:
    bool holdOpen = true;
    engine::Ref<engine::GameObject> releaseObject;

    void ReleaseAndShow();
    void ReleaseAndHide();
    engine::IEnumerator Release(bool show);
};

// Switches both colliders, first then second.
class DoubleDoor : public DoorBehaviour<DoubleDoor>,
                   public DoorCollider,
                   public DoorSecondCollider,
                   public DoorAutoClose {};

class DoublePortalDoor : public DoorBehaviour<DoublePortalDoor>,
                         public DoorCollider,
                         public DoorSecondCollider,
                         public DoorAutoClose,
                         public DoorPortal {};

// Only sound, clip, wait and `closed`.
class SimpleDoor : public DoorBehaviour<SimpleDoor> {};

// Its first opening also flickers two cameras against two objects.
class FlickerDoor : public DoorBehaviour<FlickerDoor>, public DoorCollider, public DoorAutoClose, public DoorPortal {
public:
    bool flickerPending = true;
    // Any component of an object with a Camera (with an AudioSource for flickerAudio).
    engine::Ref<engine::Component> flickerCameraA;
    engine::Ref<engine::Component> flickerCameraB;
    engine::Ref<engine::GameObject> flickerObjectA;
    engine::Ref<engine::GameObject> flickerObjectB;
    engine::Ref<engine::GameObject> flickerEndObject;
    engine::Ref<engine::Component> flickerAudio;
    engine::Ref<engine::AudioClip> flickerEndSound;
    float flickerEndVolume = 0.0f;

    engine::IEnumerator Flicker();
};

// Plays its clip with the collider off for the clip's length, again at every call.
class OneShotDoor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<OneShotDoor, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> door;
    engine::Ref<engine::AnimationClip> openAnimation;
    engine::Ref<engine::GameObject> colliderObject;

    void Operate();
    engine::IEnumerator Play();
};

}  // namespace game
