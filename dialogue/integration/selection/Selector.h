#pragma once
// What the player looks at: every frame a ray (or, in 2D, a point test) from the main camera
// through a screen point picks the first hit that carries a Usable as the target; the use key or
// button sends it the use message when it is within its own use distance. By default the
// target's name, use hint and a reticle are drawn with the immediate-mode GUI; the selector
// displays switch that off and draw from this component's state and events.

#include <string>
#include <vector>

#include "dialogue/integration/selection/UsableEvents.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/TextAnchor.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include <optional>
#include "engine/physics/RaycastHit.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UnityEvent.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace dialogue {

class Usable;

// The reticle textures by range and their size in pixels.
struct Reticle {
    engine::Ref<engine::Texture2D> inRange;
    engine::Ref<engine::Texture2D> outOfRange;
    float width = 64.0f;
    float height = 64.0f;
};

class Selector : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Selector, engine::MonoBehaviour>& c);

    enum class SelectAt : int { CenterOfScreen = 0, MousePosition = 1, CustomPosition = 2 };
    // Camera: along the ray; GameObject: from this object to the hit object.
    enum class DistanceFrom : int { Camera = 0, GameObject = 1 };
    enum class RaycastDimension : int { In2D = 0, In3D = 1 };

    // The engine's Default layer only.
    static const engine::LayerMask DefaultLayerMask;

    engine::LayerMask layerMask = DefaultLayerMask;
    SelectAt selectAt = SelectAt::CenterOfScreen;
    DistanceFrom distanceFrom = DistanceFrom::Camera;
    float maxSelectionDistance = 30.0f;  // the ray's length
    RaycastDimension raycastDimension = RaycastDimension::In3D;
    // Every hit of the ray is looked at for a usable, through obstacles.
    bool raycastAll = false;
    bool useDefaultGUI = true;
    engine::Ref<engine::GUISkin> guiSkin;
    std::string guiStyleName;
    engine::TextAnchor alignment = engine::TextAnchor::UpperCenter;
    TextStyle textStyle = TextStyle::Shadow;
    engine::Color textStyleColor = engine::Color::black;
    engine::Color inRangeColor = engine::Color::yellow;
    engine::Color outOfRangeColor = engine::Color::gray;
    Reticle reticle;
    engine::KeyCode useKey = engine::KeyCode::Space;  // None: no key
    std::string useButton;                            // empty: no button
    std::string defaultUseMessage;                    // when the target's Usable has none
    bool broadcastToChildren = true;
    engine::Ref<engine::Transform> actorTransform;  // none: this transform
    std::string tooFarMessage;                      // alerted on a use beyond range when set
    engine::UnityEvent<> onTooFar;
    bool drawGizmos = false;

    UsableEventList SelectedUsableObject;
    UsableEventList DeselectedUsableObject;

    Selector();

    engine::Vector3 CustomPosition() const { return customPosition_; }
    void setCustomPosition(engine::Vector3 value) { customPosition_ = value; }
    Usable* CurrentUsable() const;
    float CurrentDistance() const { return distance_; }
    // Inside OnGUI only: makes the style on first use and sets the skin.
    engine::GUIStyle& GuiStyle();

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDrawGizmos() override;

    virtual void DeselectTarget();

    engine::GameObject* selection() const { return selection_.get(); }
    engine::GameObject* clickedDownOn() const { return clickedDownOn_.get(); }
    const engine::Ray& lastRay() const { return lastRay_; }

protected:
    // The screen point the ray goes through.
    engine::Vector3 GetSelectionPoint() const;
    bool IsUseButtonDown();
    void SetGuiStyle();

private:
    void UpdateSelection3D(engine::Camera& camera);
    void UpdateSelection2D(engine::Camera& camera);
    // Keeps the target when the hit object is it; else selects a usable or deselects.
    void Consider(engine::GameObject* hit, float range);
    // The walk of every hit: the target kept, or the first usable taken; false when neither.
    bool ConsiderAll(engine::GameObject* hit, float range);
    void Select(engine::GameObject* hit, Usable* usable);
    float RangeTo(engine::GameObject* hit, float alongRay) const;
    void UseTarget();

    engine::Vector3 customPosition_;
    engine::Ref<engine::GameObject> selection_;
    engine::Ref<Usable> usable_;
    bool hasTarget_ = false;  // a target was selected; usable_ reads null once it is destroyed
    engine::Ref<engine::GameObject> clickedDownOn_;
    std::string heading_;
    std::string useMessage_;
    float distance_ = 0.0f;
    std::optional<engine::GUIStyle> guiStyle_;
    engine::Ray lastRay_;
    engine::RaycastHit lastHit_;
    std::vector<engine::RaycastHit> lastHits_;
};

}  // namespace dialogue
