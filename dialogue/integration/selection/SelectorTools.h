#pragma once
// What the selectors share: the use message sent to a target, their label style, and the
// name-over-hint drawing at the top of the screen.

#include <string>
#include <string_view>

#include "dialogue/integration/selection/UsableEvents.h"
#include "dialogue/ui/legacy/UnityGUITools.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/TextAnchor.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class GUISkin;
class Transform;
}  // namespace engine

namespace dialogue {

class SelectorTools {
public:
    using Handler = engine::Delegate<void(Usable*)>;

    // A display takes over from the selectors on its object: their built-in GUI off, the handlers
    // subscribed, and the Selector's default use message taken (the proximity selector's only
    // when there is none yet).
    static void ConnectDisplay(engine::GameObject* go, const Handler& selected, const Handler& deselected,
                               std::string& defaultUseMessage);
    // The handlers unsubscribed and the selectors' built-in GUI on, whatever it was before.
    static void DisconnectDisplay(engine::GameObject* go, const Handler& selected, const Handler& deselected);

    // OnUse with the actor to the target, or to it and its children; no receiver required.
    static void SendUseMessage(engine::GameObject* target, engine::Transform* actor, bool broadcastToChildren);
    // A copy of the current skin's style of that name, or of its label style when it has none,
    // with the alignment.
    static engine::GUIStyle MakeLabelStyle(std::string_view styleName, engine::TextAnchor alignment);
    // The name over the whole screen, the hint one line of the sample text below it.
    static void DrawNameAndHint(std::string_view heading, std::string_view useMessage, engine::GUIStyle& style,
                                TextStyle textStyle, engine::Color textStyleColor);
};

}  // namespace dialogue
