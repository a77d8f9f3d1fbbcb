#pragma once
// Follows the player's Zoom activity: while it runs, the weapon camera (two levels above this
// object) takes the zoom field of view every frame and the scope overlay shows with a zoom-in
// sound; when it ends the overlay hides with a zoom-out sound. The field of view is never put
// back. Without a hub the per-frame step raises a null-reference error.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {
class fp_PlayerEventHandler;
}

namespace utilities {

class ScopeZoom : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ScopeZoom, engine::MonoBehaviour>& c);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ZoomIn();
    void ZoomOut();

    bool aiming = false;
    engine::Ref<fp::fp_PlayerEventHandler> hub;
    engine::Ref<engine::GameObject> overlay;
    bool zoomedIn = false;
    float zoomFieldOfView = 0.0f;
    engine::Ref<engine::AudioClip> zoomInSound;
    engine::Ref<engine::AudioClip> zoomOutSound;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace utilities
