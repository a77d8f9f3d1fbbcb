/*
 * Gives the selector displays a common way to take over a selector's drawing and hand it back, and
 * the selectors common code for messaging a target and drawing its label. Connecting and
 * disconnecting look the selectors up on the object afresh, so either call copes with one, both or
 * neither being there. Nothing is kept between calls: the caller holds the message and passes
 * equal handlers both times.
 */
#include "dialogue/integration/selection/SelectorTools.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/selection/ProximitySelector.h"
#include "dialogue/integration/selection/Selector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUISkin.h"
#include "engine/reflection/Value.h"

namespace dialogue {

void SelectorTools::ConnectDisplay(engine::GameObject* go, const Handler& selected, const Handler& deselected,
                                   std::string& defaultUseMessage) {
    if (auto* s = go->GetComponent<Selector>()) {
        s->useDefaultGUI = false;
        s->SelectedUsableObject.Add(selected);
        s->DeselectedUsableObject.Add(deselected);
        defaultUseMessage = s->defaultUseMessage;
    }
    if (auto* p = go->GetComponent<ProximitySelector>()) {
        p->useDefaultGUI = false;
        p->SelectedUsableObject.Add(selected);
        p->DeselectedUsableObject.Add(deselected);
        // Runs after the Selector's block, so with both components present the Selector's message
        // stays unless it is empty.
        if (defaultUseMessage.empty()) defaultUseMessage = p->defaultUseMessage;
    }
}

void SelectorTools::DisconnectDisplay(engine::GameObject* go, const Handler& selected, const Handler& deselected) {
    if (auto* s = go->GetComponent<Selector>()) {
        s->useDefaultGUI = true;
        s->SelectedUsableObject.Remove(selected);
        s->DeselectedUsableObject.Remove(deselected);
    }
    if (auto* p = go->GetComponent<ProximitySelector>()) {
        p->useDefaultGUI = true;
        p->SelectedUsableObject.Remove(selected);
        p->DeselectedUsableObject.Remove(deselected);
    }
}

void SelectorTools::SendUseMessage(engine::GameObject* target, engine::Transform* actor, bool broadcastToChildren) {
    const engine::reflection::Value argument(actor);
    // Without DontRequireReceiver a target that has no use handler would count as an error.
    if (broadcastToChildren)
        target->BroadcastMessage(UseMessage, argument, engine::SendMessageOptions::DontRequireReceiver);
    else
        target->SendMessage(UseMessage, argument, engine::SendMessageOptions::DontRequireReceiver);
}

engine::GUIStyle SelectorTools::MakeLabelStyle(std::string_view styleName, engine::TextAnchor alignment) {
    engine::GUISkin* current = engine::GUI::skin();
    const engine::GUIStyle* named = current->FindStyle(styleName);
    // The style is copied before its alignment is set, so the skin's own style keeps its alignment
    // for other users.
    engine::GUIStyle style(named ? *named : current->label);
    style.alignment = alignment;
    return style;
}

void SelectorTools::DrawNameAndHint(std::string_view heading, std::string_view useMessage, engine::GUIStyle& style,
                                    TextStyle textStyle, engine::Color textStyleColor) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    UnityGUITools::DrawText(engine::Rect(0, 0, width, height), heading, style, textStyle, textStyleColor);
    // Measured from a fixed sample rather than from the heading, so the hint keeps its place
    // whatever the name's length, even when the name is empty.
    const float lineHeight = style.CalcSize(engine::GUIContent(SelectorTexts::LineHeightSample)).y;
    UnityGUITools::DrawText(engine::Rect(0, lineHeight, width, height), useMessage, style, textStyle, textStyleColor);
}

}  // namespace dialogue
