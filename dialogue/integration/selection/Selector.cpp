/*
 * Finds what the player aims at and sends it the use message. Update tests the point from
 * GetSelectionPoint in 3D or 2D and passes hits to Consider or ConsiderAll, which keep the target
 * or change it through Select; without a usable hit the target is dropped by DeselectTarget. Use
 * input is read after that, so UseTarget works with this frame's target and distance. Select and
 * DeselectTarget also empty the cached texts, which OnGUI fills again when it next draws a target.
 */
#include "dialogue/integration/selection/Selector.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/InputTrigger.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/selection/SelectorTools.h"
#include "dialogue/ui/engineui/Usable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"

namespace dialogue {

// A bit mask, not a layer number: the value 1 is 1 << 0, which selects layer 0.
const engine::LayerMask Selector::DefaultLayerMask{1};

void Selector::Describe(engine::reflection::ClassBuilder<Selector, engine::MonoBehaviour>& c) {
    c.field("maxSelectionDistance", &Selector::maxSelectionDistance);
    c.field("raycastAll", &Selector::raycastAll);
    c.field("useDefaultGUI", &Selector::useDefaultGUI);
    c.field("guiStyleName", &Selector::guiStyleName);
    c.field("useButton", &Selector::useButton);
    c.field("defaultUseMessage", &Selector::defaultUseMessage);
    c.field("broadcastToChildren", &Selector::broadcastToChildren);
    c.field("actorTransform", &Selector::actorTransform);
    c.field("tooFarMessage", &Selector::tooFarMessage);
    c.field("drawGizmos", &Selector::drawGizmos);
    c.method("DeselectTarget", &Selector::DeselectTarget);
}

Selector::Selector()
    : guiStyleName(SelectorTexts::DefaultGuiStyleName),
      useButton(SelectorTexts::DefaultUseButton),
      defaultUseMessage(SelectorTexts::DefaultUseMessage) {}

// Null without a target, and also from the moment the target's Usable is destroyed, before Update
// has told the listeners.
Usable* Selector::CurrentUsable() const { return usable_.get(); }

// Only reports the problem. Update looks the camera up again each frame, so selection begins once
// a main camera exists.
void Selector::Start() {
    if (!engine::Camera::main()) engine::Debug::LogError(SelectorTexts::NoMainCameraError, this);
}

// An early return here keeps the current target and its distance as they were: while time stands
// still, without a main camera, or, when aiming with the mouse, while the pointer is over UI. Use
// input is not read on such frames either.
void Selector::Update() {
    if (!enabled() || engine::Time::timeScale() <= 0.0f) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (selectAt == SelectAt::MousePosition) {
        engine::EventSystem* events = engine::EventSystem::current();
        if (events && events->IsPointerOverGameObject(-1)) return;
    }
    // The target's Usable went (the object killed or picked up, or only its Usable removed):
    // listeners hear it leave, as none, before the ray looks again.
    if (hasTarget_ && !usable_) DeselectTarget();
    if (raycastDimension == RaycastDimension::In3D)
        UpdateSelection3D(*camera);
    else
        UpdateSelection2D(*camera);
    // The input is asked first even when there is no target, because IsUseButtonDown also records
    // presses. A press over nothing must replace the object remembered from an earlier press.
    if (IsUseButtonDown() && usable_) UseTarget();
}

engine::Vector3 Selector::GetSelectionPoint() const {
    // CenterOfScreen leaves the switch for the shared return below, as would a value outside the
    // enumeration.
    switch (selectAt) {
        case SelectAt::CustomPosition:
            return customPosition_;
        case SelectAt::MousePosition:
            return engine::Input::mousePosition();
        case SelectAt::CenterOfScreen:
            break;
    }
    // Halved as integers: a 1025-pixel screen aims at 512.
    return engine::Vector3(static_cast<float>(engine::Screen::width() / 2),
                           static_cast<float>(engine::Screen::height() / 2), 0.0f);
}

// The result is compared with the target's maxUseDistance. From this object at (0, 0, 0) to a hit
// object at (3, 0, 4) it is 5, measured between the two positions, however far along the ray the
// surface was hit.
float Selector::RangeTo(engine::GameObject* hit, float alongRay) const {
    if (distanceFrom == DistanceFrom::GameObject)
        return engine::Vector3::Distance(transform()->position(), hit->transform()->position());
    return alongRay;
}

// The event comes last, so listeners already read the new target; both callers have set distance_
// before this too.
void Selector::Select(engine::GameObject* hit, Usable* usable) {
    usable_ = engine::Ref<Usable>(usable);
    hasTarget_ = true;
    selection_ = engine::Ref<engine::GameObject>(hit);
    heading_.clear();
    useMessage_.clear();
    SelectedUsableObject.Raise(usable);
}

void Selector::Consider(engine::GameObject* hit, float range) {
    distance_ = range;
    // Keeping the target by object alone relies on Update having dropped one whose Usable was
    // removed. Otherwise the object, still alive, would match here and never be searched for a
    // Usable again.
    if (hit == selection_.get()) return;
    if (Usable* usable = hit->GetComponent<Usable>())
        Select(hit, usable);
    else
        DeselectTarget();
}

// The current target gets no preference over a usable that comes earlier in the list. With A
// selected and the hits wall, B, A, the wall gives false, B is selected and the walk ends before
// A.
bool Selector::ConsiderAll(engine::GameObject* hit, float range) {
    if (hit == selection_.get()) {
        distance_ = range;
        return true;
    }
    if (Usable* usable = hit->GetComponent<Usable>()) {
        distance_ = range;
        Select(hit, usable);
        return true;
    }
    return false;
}

void Selector::UpdateSelection3D(engine::Camera& camera) {
    lastRay_ = camera.ScreenPointToRay(GetSelectionPoint());
    if (!raycastAll) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(lastRay_, hit, maxSelectionDistance, layerMask)) {
            engine::GameObject* go = hit.collider->gameObject();
            Consider(go, RangeTo(go, hit.distance));
        } else {
            DeselectTarget();
        }
        // Stored after a miss as well, so the gizmo does not go on marking an earlier hit.
        lastHit_ = hit;
        return;
    }
    lastHits_ = engine::Physics::RaycastAll(lastRay_, maxSelectionDistance, layerMask);
    // Hits are taken in the order RaycastAll returned them; nothing sorts them by distance here.
    for (const engine::RaycastHit& hit : lastHits_) {
        engine::GameObject* go = hit.collider->gameObject();
        if (ConsiderAll(go, RangeTo(go, hit.distance))) return;
    }
    DeselectTarget();
}

void Selector::UpdateSelection2D(engine::Camera& camera) {
    const engine::Vector3 world = camera.ScreenToWorldPoint(GetSelectionPoint());
    const engine::Vector2 point(world.x, world.y);
    // In 2D the range along the ray is 0: a point test has no length.
    if (!raycastAll) {
        // The zero direction makes this a test of what lies at the point. With distanceFrom set to
        // Camera the range is then 0, so any target with a maxUseDistance of 0 or more can be
        // used.
        const engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(point, engine::Vector2::zero, maxSelectionDistance, layerMask);
        if (!hit) {
            DeselectTarget();
            return;
        }
        engine::GameObject* go = hit.collider->gameObject();
        Consider(go, RangeTo(go, 0.0f));
        return;
    }
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll(point, engine::Vector2::zero, maxSelectionDistance, layerMask)) {
        engine::GameObject* go = hit.collider->gameObject();
        if (ConsiderAll(go, RangeTo(go, 0.0f))) return;
    }
    DeselectTarget();
}

// Can be called every frame without a target: the event is raised only while hasTarget_ is set. It
// is raised before the fields are cleared, so listeners can still read the old target. distance_
// keeps its last value and means something only while there is a target.
void Selector::DeselectTarget() {
    if (hasTarget_) DeselectedUsableObject.Raise(usable_.get());  // null when it is gone
    hasTarget_ = false;
    selection_ = nullptr;
    usable_ = nullptr;
    heading_.clear();
    useMessage_.clear();
}

// The key acts when pressed, the button when released. A press made while dialogue input is
// disabled is not recorded.
bool Selector::IsUseButtonDown() {
    if (DialogueManager::IsDialogueInputDisabled()) return false;
    if (!useButton.empty()) {
        const InputButtonDownDelegate query = DialogueManager::GetInputButtonDown();
        if (query && query(useButton)) clickedDownOn_ = selection_;
    }
    if (useKey != engine::KeyCode::None && engine::Input::GetKeyDown(useKey)) return true;
    if (useButton.empty()) return false;
    // Pressed and released over the same target (both none counts as the same).
    return engine::Input::GetButtonUp(useButton) && selection_.get() == clickedDownOn_.get();
}

// Needs a live target, which Update checks. The remembered press is cleared first, so one press
// serves one use.
void Selector::UseTarget() {
    clickedDownOn_ = nullptr;
    Usable* target = usable_.get();
    // The limit itself is in range: with a maxUseDistance of 5, a distance of 5 sends the message
    // and 5.1 goes on to the alert and onTooFar.
    if (distance_ <= target->maxUseDistance) {
        SelectorTools::SendUseMessage(target->gameObject(), actorTransform ? actorTransform.get() : transform(),
                                      broadcastToChildren);
        return;
    }
    if (!tooFarMessage.empty()) DialogueManager::ShowAlert(tooFarMessage);
    onTooFar.Invoke();
}

void Selector::SetGuiStyle() {
    engine::GUI::setSkin(UnityGUITools::GetValidGUISkin(guiSkin.get()));
    // Built once and kept, so changing guiStyleName or alignment after the first call has no
    // effect, whereas the skin is set on each call.
    if (!guiStyle_) guiStyle_ = SelectorTools::MakeLabelStyle(guiStyleName, alignment);
}

engine::GUIStyle& Selector::GuiStyle() {
    SetGuiStyle();
    return *guiStyle_;
}

void Selector::OnGUI() {
    if (!useDefaultGUI) return;
    SetGuiStyle();
    Usable* target = usable_.get();
    if (!target) return;
    const bool inRange = distance_ <= target->maxUseDistance;
    guiStyle_->normal.textColor = inRange ? inRangeColor : outOfRangeColor;
    // Select emptied the heading, so the texts are read once per selection; a name changed while
    // the target stays selected does not show.
    if (heading_.empty()) {
        heading_ = target->GetName();
        useMessage_ = target->overrideUseMessage.empty() ? defaultUseMessage : target->overrideUseMessage;
    }
    SelectorTools::DrawNameAndHint(heading_, useMessage_, *guiStyle_, textStyle, textStyleColor);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    engine::Texture2D* texture = inRange ? reticle.inRange.get() : reticle.outOfRange.get();
    // Centred on the screen: a 64 by 64 reticle on a 1920 by 1080 screen starts at (928, 508).
    if (texture)
        engine::GUI::Label(engine::Rect((width - reticle.width) * 0.5f, (height - reticle.height) * 0.5f, reticle.width,
                                        reticle.height),
                           texture);
}

void Selector::OnDrawGizmos() {
    if (!drawGizmos) return;
    engine::Gizmos::setColor(engine::Color::yellow);
    // lastRay_ is set by the 3D selection only; the 2D one leaves it alone.
    engine::Gizmos::DrawLine(lastRay_.origin, lastRay_.origin + lastRay_.direction() * maxSelectionDistance);
    const auto mark = [](const engine::RaycastHit& hit) {
        engine::Collider* collider = hit.collider.get();
        // Empty after a miss, or when the collider has been destroyed since the cast.
        if (!collider) return;
        engine::Gizmos::setColor(collider->GetComponent<Usable>() ? engine::Color::green : engine::Color::red);
        engine::Gizmos::DrawWireSphere(hit.point, 0.2f);
    };
    if (raycastAll) {
        for (const engine::RaycastHit& hit : lastHits_) mark(hit);
    } else {
        mark(lastHit_);
    }
}

}  // namespace dialogue
