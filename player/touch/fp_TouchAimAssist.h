#pragma once
// The crosshair of the touch UI, a textured quad in front of the UI camera. It looks for a target
// (layer 25) along the player's view, slides over it on the screen, tints while locked and, while
// the player gives no look input, turns the view toward it. It shows the crosshair texture the
// player's Crosshair value is set to (an empty-named texture hides it), hides while zooming or
// dead, and pulses while attacking. Searching and dropping pause while the player climbs or
// carries a grabbed object. Without a manager or a player it does nothing.

#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/events/fp_GlobalEvent.h"
#include "player/fp_Uncopied.h"
#include "player/touch/fp_TouchControl.h"
#include "player/touch/fp_UITweenManager.h"

namespace fp {

class fp_FirstPersonEventHandler;
class fp_Interactable;

class fp_TouchAimAssist : public fp_TouchControl {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchAimAssist, fp_TouchControl>& c);

    // Layer 25 only.
    static constexpr int kTargetLayers = 0x02000000;
    static constexpr int kBlockerFreeLayer = 27;

    engine::Color LockedColor{1.0f, 0.0f, 0.0f, 1.0f};
    float ColorFadeDuration = 0.25f;
    int TargetLayers = kTargetLayers;
    float TextureScale = 2.0f;
    engine::Ref<engine::Texture> LockedTexture;
    bool PulseEnabled = true;
    float PulseScale = 1.25f;
    bool AutoTurn = true;
    float CrosshairSpeed = 20.0f;
    float AcquireRadius = 1.0f;
    float TrackRadius = 2.0f;
    engine::Ref<engine::Renderer> CrosshairRenderer;
    engine::Ref<engine::GameObject> CrosshairObject;
    engine::Color BaseColor = engine::Color::white;
    engine::Ref<engine::Camera> PlayerCamera;
    engine::Vector3 RestPosition = engine::Vector3::zero;
    engine::Vector3 BaseScale = engine::Vector3::one;
    std::string BaseTextureName;
    // By collider instance id; never emptied.
    std::unordered_map<int, engine::Ref<engine::Transform>> TransformCache;
    engine::Vector3 CrosshairTarget = engine::Vector3::zero;
    engine::Ref<engine::Transform> Target;
    bool Suppressed = false;
    fp_UITweenManager::Handle ColorHandle;
    fp_UITweenManager::Handle ScaleHandle;

    fp_TouchAimAssist() = default;
    fp_TouchAimAssist(const fp_TouchAimAssist& other);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual bool Locked() const { return locked_; }
    virtual engine::Color CurrentColor() const;
    virtual void ApplyColor();
    virtual void SteerToTarget();
    // Zoom's start and stop, and Dead's.
    virtual void HideWhileZooming() { setVisible(false); }
    virtual void ShowAfterZooming() { setVisible(true); }
    virtual void HideWhileDead() { setVisible(false); }
    virtual void ShowAfterDeath() { setVisible(true); }
    // Attack's start and stop.
    virtual void PulseUp();
    virtual void PulseDown();
    virtual void setVisible(bool value) { visible_ = value; }
    bool Visible() const noexcept { return visible_; }
    void FindTarget();

    // The player's Crosshair value.
    virtual engine::Texture* get_Value_Crosshair();
    virtual void set_Value_Crosshair(engine::Texture* texture);

protected:
    fp_FirstPersonEventHandler* PlayerHub() const;
    // Whether the interactable in use suspends the aim assist (exact class).
    static bool Suspends(const fp_Interactable* used);
    engine::Transform* CachedTransform(engine::Collider* collider);
    void ScaleCrosshair(engine::Vector3 scale, float duration);
    void setLocked(bool value) { locked_ = value; }

private:
    bool locked_ = false;
    bool visible_ = true;
    struct Callbacks {
        fp_GlobalCallback<bool> visible;
        fp_GlobalCallbackReturn<bool> locked;
    };
    fp_Uncopied<Callbacks> callbacks_;
};

}  // namespace fp
