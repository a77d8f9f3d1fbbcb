#pragma once
// Base of the game's scripts. The engine calls the message functions below in its order:
// Awake and OnEnable when the object becomes active (Awake once), Start once before the
// first FixedUpdate or Update, then per frame FixedUpdate (per fixed step), Update and
// LateUpdate while active and enabled; OnDisable and OnDestroy at the end.
//
// The other messages are raised by the stand-in's areas (physics, rendering, GUI, ...).
// Their default bodies mark the message as not handled, so an area can tell whether a
// behaviour implements one (a camera blits only through components that handle OnRenderImage).

#include <cstddef>

#include "engine/core/Behaviour.h"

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
}  // namespace detail

class MonoBehaviour : public Behaviour {
public:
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

protected:
    MonoBehaviour();
    MonoBehaviour(const MonoBehaviour& other);

    void onAwake() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroying() override;

private:
    friend class detail::World;

    std::size_t worldIndex_ = 0;  // place in the world's update list
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace engine
