#pragma once
// Base of the game's scripts. The engine calls the message functions below in its order:
// Awake and OnEnable when the object becomes active (Awake once), Start once before the
// first FixedUpdate or Update, then per frame FixedUpdate (per fixed step), Update and
// LateUpdate while active and enabled; OnDisable and OnDestroy at the end.
//
// The other messages are raised by the stand-in's areas (physics, rendering, GUI, ...).
// Their default bodies mark the message as not handled, so an area can tell whether a
// behaviour implements one (a camera blits only through components that handle OnRenderImage).
// Every message is published in the class's description, so SendMessage reaches overrides.
//
// Coroutines run on a behaviour: they keep running while it is disabled, and stop when its
// object is deactivated or it is destroyed. Invoke calls a method by name after a delay of game
// time; pending calls survive disabling and deactivation, and end with the behaviour.

#include <cstddef>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/coroutines/Waits.h"

namespace engine {

class Collider;
class Collider2D;
class Collision;
class Collision2D;
class ControllerColliderHit;
class RenderTexture;

namespace detail {
// Set by a default message body; read and cleared by the area that raised the message.
inline thread_local bool messageNotHandled = false;
inline void MessageNotHandled() noexcept { messageNotHandled = true; }
class CoroutineScheduler;
}  // namespace detail

class MonoBehaviour : public Behaviour {
public:
    static void Describe(reflection::ClassBuilder<MonoBehaviour, Behaviour>& c);
    ~MonoBehaviour() override;

    // Life and frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) { detail::MessageNotHandled(); }
    virtual void OnApplicationFocus(bool focused) { detail::MessageNotHandled(); }
    virtual void OnLevelWasLoaded(int level) { detail::MessageNotHandled(); }

    // Physics.
    virtual void OnTriggerEnter(Collider* other) { detail::MessageNotHandled(); }
    virtual void OnTriggerStay(Collider* other) { detail::MessageNotHandled(); }
    virtual void OnTriggerExit(Collider* other) { detail::MessageNotHandled(); }
    virtual void OnCollisionEnter(const Collision& collision) { detail::MessageNotHandled(); }
    virtual void OnCollisionStay(const Collision& collision) { detail::MessageNotHandled(); }
    virtual void OnCollisionExit(const Collision& collision) { detail::MessageNotHandled(); }
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) { detail::MessageNotHandled(); }
    virtual void OnTriggerEnter2D(Collider2D* other) { detail::MessageNotHandled(); }
    virtual void OnTriggerStay2D(Collider2D* other) { detail::MessageNotHandled(); }
    virtual void OnTriggerExit2D(Collider2D* other) { detail::MessageNotHandled(); }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { detail::MessageNotHandled(); }
    virtual void OnCollisionStay2D(const Collision2D& collision) { detail::MessageNotHandled(); }
    virtual void OnCollisionExit2D(const Collision2D& collision) { detail::MessageNotHandled(); }
    virtual void OnParticleCollision(GameObject* other) { detail::MessageNotHandled(); }

    // Rendering.
    virtual void OnPreCull() { detail::MessageNotHandled(); }
    virtual void OnPreRender() { detail::MessageNotHandled(); }
    virtual void OnPostRender() { detail::MessageNotHandled(); }
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) { detail::MessageNotHandled(); }
    virtual void OnRenderObject() { detail::MessageNotHandled(); }
    virtual void OnWillRenderObject() { detail::MessageNotHandled(); }
    virtual void OnBecameVisible() { detail::MessageNotHandled(); }
    virtual void OnBecameInvisible() { detail::MessageNotHandled(); }

    // Animation.
    virtual void OnAnimatorMove() { detail::MessageNotHandled(); }
    virtual void OnAnimatorIK(int layerIndex) { detail::MessageNotHandled(); }

    // GUI and pointer.
    virtual void OnGUI() { detail::MessageNotHandled(); }
    virtual void OnMouseEnter() { detail::MessageNotHandled(); }
    virtual void OnMouseOver() { detail::MessageNotHandled(); }
    virtual void OnMouseExit() { detail::MessageNotHandled(); }
    virtual void OnMouseDown() { detail::MessageNotHandled(); }
    virtual void OnMouseUp() { detail::MessageNotHandled(); }
    virtual void OnMouseUpAsButton() { detail::MessageNotHandled(); }
    virtual void OnMouseDrag() { detail::MessageNotHandled(); }

    // Editor only; never raised while playing, kept so that scripts carrying them build.
    virtual void OnDrawGizmos() {}
    virtual void OnDrawGizmosSelected() {}
    virtual void OnValidate() {}

    bool started() const noexcept { return started_; }

    // Runs the body at once up to its first wait; refused (empty handle, error logged) while
    // the object is inactive.
    Coroutine StartCoroutine(IEnumerator routine);
    // A described method of this behaviour's class that returns an IEnumerator and takes no
    // parameter, or one of the value's exact type. An unknown name or a wrong argument logs an
    // error and answers an empty handle.
    Coroutine StartCoroutine(std::string_view methodName);
    Coroutine StartCoroutine(std::string_view methodName, const reflection::Value& value);
    // Stops that coroutine, whichever behaviour runs it.
    void StopCoroutine(const Coroutine& routine);
    // Stops the coroutines this behaviour started by that name.
    void StopCoroutine(std::string_view methodName);
    void StopAllCoroutines();

    // Calls the parameterless method of that name after `time` seconds of game time, then (for
    // InvokeRepeating) every `repeatRate` seconds.
    void Invoke(std::string_view methodName, float time);
    void InvokeRepeating(std::string_view methodName, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

protected:
    MonoBehaviour();
    MonoBehaviour(const MonoBehaviour& other);

    void onAwake() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroying() override;
    void onObjectInactive() override;

private:
    friend class detail::World;
    friend class detail::CoroutineScheduler;

    std::size_t worldIndex_ = 0;  // place in the world's update list
    int coroutineCount_ = 0;      // running coroutines hosted here
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace engine
