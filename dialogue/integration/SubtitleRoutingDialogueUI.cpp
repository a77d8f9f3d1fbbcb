/*
 * Chooses a panel for each subtitle from who is speaking and hands the line to that panel's
 * controls; response menus go on to AbstractDialogueUI once the player's panel is hidden.
 */
#include "dialogue/integration/SubtitleRoutingDialogueUI.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void SubtitleRoutingDialogueUI::Describe(
    engine::reflection::ClassBuilder<SubtitleRoutingDialogueUI, NGUIDialogueUI>& c) {
    c.field("routingFlag", &SubtitleRoutingDialogueUI::routingFlag);
}

void SubtitleRoutingDialogueUI::ShowSubtitle(const Subtitle& subtitle) {
    AbstractUISubtitleControls* panel = nullptr;
    // Tested first, so a player who is also the current conversant still gets the player's panel.
    if (subtitle.speakerInfo.IsPlayer())
        panel = DialogueControls()->PCSubtitleControls();
    else if (subtitle.speakerInfo.transform.get() == DialogueManager::CurrentConversant())
        panel = DialogueControls()->NPCSubtitleControls();
    if (!panel) return;  // a third character: not shown
    panel->Hide();
    panel->ShowSubtitle(&subtitle);
}

void SubtitleRoutingDialogueUI::ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses,
                                              float timeout) {
    DialogueControls()->PCSubtitleControls()->Hide();
    // The qualified name calls this version directly, so an override in NGUIDialogueUI, if there
    // is one, does not run.
    AbstractDialogueUI::ShowResponses(subtitle, responses, timeout);
}

void SubtitleRoutingDialogueUI::ShowQTEIndicator(int) {}

}  // namespace dialogue
