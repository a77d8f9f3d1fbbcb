/*
 * Polls the hub's Zoom activity each frame and turns its state into single transitions. The
 * zoomedIn flag remembers which side was last applied, so ZoomIn and ZoomOut may be called
 * repeatedly, from Update or by name, and act only on a change. The hub found in Awake is also
 * where the component registers while enabled.
 */
#include "utilities/characters/ScopeZoom.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace utilities {

void ScopeZoom::Describe(engine::reflection::ClassBuilder<ScopeZoom, engine::MonoBehaviour>& c) {
    using C = ScopeZoom;
    c.field("overlay", &C::overlay);
    c.field("zoomFieldOfView", &C::zoomFieldOfView);
    c.field("zoomInSound", &C::zoomInSound);
    c.field("zoomOutSound", &C::zoomOutSound);
    c.field("audioSource", &C::audioSource);
    c.method("ZoomIn", &C::ZoomIn);
    c.method("ZoomOut", &C::ZoomOut);
}

void ScopeZoom::Awake() { hub = transform()->root()->GetComponentInChildren<fp::fp_PlayerEventHandler>(); }

void ScopeZoom::OnEnable() {
    if (fp::fp_PlayerEventHandler* h = hub.get()) h->Register(this);
}

void ScopeZoom::OnDisable() {
    if (fp::fp_PlayerEventHandler* h = hub.get()) h->Unregister(this);
}

void ScopeZoom::Update() {
    fp::fp_PlayerEventHandler* h = hub.get();
    if (!h) throw engine::NullReferenceException("ScopeZoom: no player event hub among the root's children");
    if (!h->Zoom->Active()) {
        ZoomOut();
        aiming = false;
        return;
    }
    aiming = true;
    // With fewer than two ancestors, or no camera on the second, only the field of view is
    // skipped; sound and overlay still follow the zoom.
    engine::Transform* parent = transform()->parent();
    engine::Transform* camera = parent ? parent->parent() : nullptr;
    if (engine::Camera* c = camera ? camera->GetComponent<engine::Camera>() : nullptr)
        c->setFieldOfView(zoomFieldOfView);
    if (!zoomedIn) ZoomIn();
}

void ScopeZoom::ZoomIn() {
    if (zoomedIn) return;
    if (engine::AudioSource* s = audioSource.get()) {
        s->setClip(zoomInSound.get());
        s->Play();
    }
    // The overlay is flipped, not set, so it has to start inactive for zooming in to show it.
    if (engine::GameObject* o = overlay.get()) o->SetActive(!o->activeSelf());
    zoomedIn = true;
}

void ScopeZoom::ZoomOut() {
    if (!zoomedIn) return;
    if (engine::GameObject* o = overlay.get()) o->SetActive(!o->activeSelf());
    if (engine::AudioSource* s = audioSource.get()) {
        // Both sounds share one source, so the clip must be swapped before Play.
        s->setClip(zoomOutSound.get());
        s->Play();
    }
    zoomedIn = false;
}

}  // namespace utilities
