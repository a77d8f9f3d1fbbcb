/*
 * Draws the target's name, use hint and reticle at the target itself, in place of the selector's
 * own GUI. Awake finds the Selector and ProximitySelector on this object, OnEnable switches their
 * default GUI off and OnDisable puts the earlier setting back. OnGUI takes target, style and
 * colours from the Selector, or from the ProximitySelector when there is no Selector, and places
 * everything by projecting the target's position through the main camera.
 */
#include "dialogue/integration/selection/SelectorFollowTarget.h"

#include "dialogue/core/tools/Tools.h"
#include "dialogue/integration/selection/ProximitySelector.h"
#include "dialogue/integration/selection/Selector.h"
#include "dialogue/ui/engineui/Usable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"

namespace dialogue {

namespace {

// A rect of that size centred on a screen point given from the bottom left.
engine::Rect CentredOn(engine::Vector3 screenPoint, engine::Vector2 size) {
    // Screen points count y upwards and GUI rects downwards. On a screen 600 high, the point (400,
    // 450) with a size of 100 by 20 gives the rect (350, 140, 100, 20).
    const float top = static_cast<float>(engine::Screen::height()) - screenPoint.y;
    return engine::Rect(screenPoint.x - size.x / 2.0f, top - size.y / 2.0f, size.x, size.y);
}

}  // namespace

void SelectorFollowTarget::Describe(
    engine::reflection::ClassBuilder<SelectorFollowTarget, engine::MonoBehaviour>& c) {
    c.field("offset", &SelectorFollowTarget::offset);
    c.field("selector", &SelectorFollowTarget::selector);
    c.field("proximitySelector", &SelectorFollowTarget::proximitySelector);
}

// Replaces whatever the two fields held before; each is empty when this object lacks that
// component.
void SelectorFollowTarget::Awake() {
    selector = engine::Ref<Selector>(GetComponent<Selector>());
    proximitySelector = engine::Ref<ProximitySelector>(GetComponent<ProximitySelector>());
}

void SelectorFollowTarget::OnEnable() {
    if (Selector* s = selector.get()) {
        // Remembered rather than assumed true, so a default GUI that was already off stays off
        // after OnDisable.
        previousSelectorUseDefaultGUI_ = s->useDefaultGUI;
        s->useDefaultGUI = false;
    }
    if (ProximitySelector* p = proximitySelector.get()) {
        previousProximityUseDefaultGUI_ = p->useDefaultGUI;
        p->useDefaultGUI = false;
    }
}

void SelectorFollowTarget::OnDisable() {
    if (Selector* s = selector.get()) s->useDefaultGUI = previousSelectorUseDefaultGUI_;
    if (ProximitySelector* p = proximitySelector.get()) p->useDefaultGUI = previousProximityUseDefaultGUI_;
}

void SelectorFollowTarget::OnGUI() {
    Usable* target = nullptr;
    float range = 0.0f;
    const Reticle* reticle = nullptr;
    engine::GUIStyle* style = nullptr;
    const std::string* defaultUseMessage = nullptr;
    TextStyle textStyle = TextStyle::None;
    engine::Color textStyleColor, inRangeColor, outOfRangeColor;
    if (Selector* s = selector.get()) {
        target = s->CurrentUsable();
        range = s->CurrentDistance();
        reticle = &s->reticle;
        // GuiStyle also sets the GUI skin and may only be called inside OnGUI. It returns the
        // selector's own style, not a copy, so the text colour set further down is written into
        // that style.
        style = &s->GuiStyle();
        defaultUseMessage = &s->defaultUseMessage;
        textStyle = s->textStyle;
        textStyleColor = s->textStyleColor;
        inRangeColor = s->inRangeColor;
        outOfRangeColor = s->outOfRangeColor;
    } else if (ProximitySelector* p = proximitySelector.get()) {
        // range stays 0 and reticle null on this path: the proximity selector offers no distance,
        // and one colour serves both cases.
        target = p->CurrentUsable();
        style = &p->GuiStyle();
        defaultUseMessage = &p->defaultUseMessage;
        textStyle = p->textStyle;
        textStyleColor = p->textStyleColor;
        inRangeColor = outOfRangeColor = p->color;
    } else {
        return;
    }
    if (!target) return;
    // The texts are read again only for another target or while the heading is empty, not on each
    // draw.
    if (target != lastUsable_.get() || heading_.empty()) {
        lastUsable_ = engine::Ref<Usable>(target);
        heading_ = target->GetName();
        useMessage_ = target->overrideUseMessage.empty() ? *defaultUseMessage : target->overrideUseMessage;
    }
    usableHeight_ = Tools::GetGameObjectHeight(target->gameObject());
    headingSize_ = style->CalcSize(engine::GUIContent(heading_));
    useMessageSize_ = style->CalcSize(engine::GUIContent(useMessage_));
    const bool inRange = range <= target->maxUseDistance;
    style->normal.textColor = inRange ? inRangeColor : outOfRangeColor;

    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 position = target->transform()->position();
    // The offset is added after the projection, so it is in screen pixels and does not shrink with
    // distance.
    const engine::Vector3 anchor = camera->WorldToScreenPoint(position + engine::Vector3::up * usableHeight_) + offset;
    engine::Vector3 headingPoint = anchor;
    // Still counted upwards from the anchor. With both texts 20 high and the anchor at y 400, the
    // heading is centred at 440 and the hint at 420, so they touch without overlapping.
    headingPoint.y += useMessageSize_.y + headingSize_.y;
    // Behind the camera the projection mirrors: nothing is drawn.
    if (headingPoint.z < 0.0f) return;
    UnityGUITools::DrawText(CentredOn(headingPoint, headingSize_), heading_, *style, textStyle, textStyleColor);
    engine::Vector3 hintPoint = anchor;
    hintPoint.y += useMessageSize_.y;
    UnityGUITools::DrawText(CentredOn(hintPoint, useMessageSize_), useMessage_, *style, textStyle, textStyleColor);
    if (!reticle) return;
    engine::Texture2D* texture = inRange ? reticle->inRange.get() : reticle->outOfRange.get();
    if (!texture) return;
    // Half the height above the target's position, without the offset that moves the texts.
    const engine::Vector3 middle = camera->WorldToScreenPoint(position + engine::Vector3::up * (0.5f * usableHeight_));
    engine::GUI::Label(CentredOn(middle, engine::Vector2(reticle->width, reticle->height)), texture);
}

}  // namespace dialogue
