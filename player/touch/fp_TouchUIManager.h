#pragma once
// The root of the on-screen touch UI: finds the UI camera, the player's hub and an audio source
// for UI sounds, collects the controls and screen anchors below it, puts the UI on its layer,
// registers the controls with the mobile input manager, keeps the per-touch control table and
// the double-tap interval, answers the global TouchUIEnabled and announces each refresh.

#include <map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "framework/events/fp_GlobalEvent.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_FirstPersonEventHandler;
class fp_TouchControl;
class fp_TouchScreenAnchor;

class fp_TouchUIManager : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchUIManager, engine::MonoBehaviour>& c);

    fp_TouchUIManager() = default;
    fp_TouchUIManager(const fp_TouchUIManager& other);

    // The camera on the object of the first UI-camera marker (fp_TouchCameraSortMode) under the
    // transform's root, inactive ones included; null without one.
    static engine::Camera* GetUICamera(const engine::Transform* transform);
    // Each component to `decimals` places, halves to even.
    static engine::Vector3 RoundVector3(engine::Vector3 v, int decimals);

    void Awake() override;
    virtual void Init();
    void OnEnable() override;
    void OnDisable() override;
    virtual bool TouchEnabled() { return TouchEnabledFlag; }
    // Once per control: a second registration does nothing.
    virtual void RegisterControl(fp_TouchControl* control);
    virtual void UnregisterControl(fp_TouchControl* control);
    virtual void ForceRefresh();
    virtual engine::Vector2 ScreenSize();

    // A new screen size or orientation refreshes the layout (the anchors move) and tells each
    // control; run every frame, and by a control before it reads a touch's position.
    void CheckScreenSize();
    void Update() override { CheckScreenSize(); }
    // Focus lost or the application paused: the platform may never end the fingers down, so
    // every control lets go of its finger without acting.
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void DropAllTouches();

    int UILayer = 24;
    engine::Ref<fp_FirstPersonEventHandler> Player;
    engine::Ref<engine::AudioSource> AudioSource;
    engine::Vector2 ReferenceResolution{1024.0f, 768.0f};
    engine::Vector2 ScaledResolution{1024.0f, 768.0f};
    engine::Ref<engine::Camera> UICamera;
    // Touch input is used even while no finger is down (always so outside the editor).
    bool TouchEnabledFlag = true;
    std::vector<engine::Ref<fp_TouchControl>> Controls;
    std::vector<engine::Ref<fp_TouchScreenAnchor>> Anchors;
    std::vector<engine::Ref<engine::Transform>> LayerTransforms;
    float DoubleTapInterval = 0.25f;
    std::map<int, std::vector<engine::Ref<fp_TouchControl>>> ControlsByTouch;

protected:
    // Parts of Init: the objects on the UI layer, the controls below (registered again while
    // playing), the player and its audio source.
    void CollectLayerTransforms();
    void CollectControls();
    void FindPlayer();

private:
    fp_Uncopied<fp_GlobalCallbackReturn<bool>> answer_;
    engine::Vector2 laidOutFor_;
};

}  // namespace fp
