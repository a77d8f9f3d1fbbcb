#pragma once
// Targets by walking up to things: every usable whose collider enters this object's trigger
// area is listed, the newest becomes the target, and the use key, button or a touch in an area
// of the screen sends it the use message. Whatever is in the area is in range until none of its
// colliders touches any collider of this object (the trigger area, the body) any more. Draws the
// target's name and use hint with the immediate-mode GUI unless a display has taken that over.

#include <optional>
#include <string>
#include <vector>

#include "dialogue/integration/selection/UsableEvents.h"
#include "dialogue/ui/legacy/ScaledRect.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/TextAnchor.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace dialogue {

class Usable;

class ProximitySelector : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ProximitySelector, engine::MonoBehaviour>& c);

    // Use input is ignored this long after start and after a conversation.
    static constexpr float UseDelaySeconds = 0.5f;

    bool useDefaultGUI = true;
    engine::Ref<engine::GUISkin> guiSkin;
    std::string guiStyleName;
    engine::TextAnchor alignment = engine::TextAnchor::UpperCenter;
    engine::Color color = engine::Color::yellow;
    TextStyle textStyle = TextStyle::Shadow;
    engine::Color textStyleColor = engine::Color::black;
    std::string defaultUseMessage;
    engine::KeyCode useKey = engine::KeyCode::Space;
    std::string useButton;
    bool enableTouch = false;
    ScaledRect touchArea = ScaledRect::empty;
    bool broadcastToChildren = true;
    engine::Ref<engine::Transform> actorTransform;

    UsableEventList SelectedUsableObject;
    UsableEventList DeselectedUsableObject;

    ProximitySelector();

    Usable* CurrentUsable() const { return targeting_.current.get(); }
    // Inside OnGUI only.
    engine::GUIStyle& GuiStyle();
    // In order of entry.
    std::vector<Usable*> usablesInRange() const;
    const std::string& currentHeading() const { return targeting_.heading; }
    const std::string& currentUseMessage() const { return targeting_.useMessage; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnGUI() override;

protected:
    // `collider` is the one that entered or left; a usable stays in range while any of its
    // colliders that entered is still inside (none given: the object itself counts as one).
    void CheckTriggerEnter(engine::GameObject* other, engine::Component* collider = nullptr);
    void CheckTriggerExit(engine::GameObject* other, engine::Component* collider = nullptr);
    void SetCurrentUsable(Usable* usable);
    bool IsUseButtonDown() const;
    bool IsTouchDown() const;
    void SetGuiStyle();

private:
    // One of a usable's colliders inside. The messages name only the usable's collider, one per
    // collider of this object touching it; each physics step reports every pair still touching
    // (an enter or a stay) before any pair that stopped, so an exit heard after the same step
    // reported the collider means another of this object's colliders still touches it.
    struct Touch {
        engine::Ref<engine::Component> collider;
        // The fixed step that last reported it touching; none when only told outside the physics
        // step (by a direct call).
        std::optional<double> step;
    };
    struct InRange {
        engine::Ref<Usable> usable;
        std::vector<Touch> colliders;  // inside, each once
    };
    // What is in range and targeted. Only the trigger area's own messages build it, so a copy
    // (Instantiate) starts empty and learns from its own area.
    struct Targeting {
        std::vector<InRange> inRange;
        engine::Ref<Usable> current;
        bool hasTarget = false;  // set while a target is held, so its destruction is noticed
        std::string heading;
        std::string useMessage;
        Targeting() = default;
        Targeting(const Targeting&) {}
        Targeting& operator=(const Targeting&) { return *this; }
    };

    InRange* Find(const Usable* usable);
    // Whether a collider that entered can still be inside: a disabled or deactivated one left
    // without an exit (and enters afresh when back); between steps, one the physics reported
    // before but not in its latest step touches nothing of this object any more.
    static bool StillCounts(const Touch& touch);
    // A destroyed, disabled or deactivated collider sends no exit, nor do the pairs this object's
    // area lost while it was away (deactivated while the selector was switched off) or a
    // collider of its own switched off: such colliders stop counting here (the last two once a
    // physics step has passed without reporting them), usables without one left (or destroyed)
    // leave the list, and a target that left hands over to the earliest one still inside.
    void DropGone();
    // A stay: the pair still touches in this step.
    void NoteTouching(const engine::Component* collider);
    // The target left the range: it is deselected (as none when destroyed), then the earliest
    // usable still inside is selected.
    void HandOverTarget(Usable* leaving);

    Targeting targeting_;
    std::optional<engine::GUIStyle> guiStyle_;
    float timeToEnableUseButton_ = 0.0f;
};

}  // namespace dialogue
