/*
 * Times a bark and decides whether it may be seen, while the companion component holds and draws
 * the text. Bark hands the companion the line and starts a countdown; Update runs it down, checks
 * the line to the camera and calls Hide when it ends, unless the bark waits for its end message.
 * Fades run as coroutines on this component, so a new bark can stop one that is still under way.
 */
#include "dialogue/ui/legacy/UnityBarkUI.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/BarkController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

void UnityBarkUI::Describe(engine::reflection::ClassBuilder<UnityBarkUI, engine::MonoBehaviour>& c) {
    c.field("textPosition", &UnityBarkUI::textPosition);
    c.field("guiSkin", &UnityBarkUI::guiSkin);
    c.field("guiStyleName", &UnityBarkUI::guiStyleName);
    c.field("includeName", &UnityBarkUI::includeName);
    c.field("duration", &UnityBarkUI::duration);
    c.field("fadeDuration", &UnityBarkUI::fadeDuration);
    c.field("textDisplaySetting", &UnityBarkUI::textDisplaySetting);
    c.field("waitUntilSequenceEnds", &UnityBarkUI::waitUntilSequenceEnds);
    c.field("checkLineOfSight", &UnityBarkUI::checkLineOfSight);
    c.method(BarkController::BarkEndMessage, &UnityBarkUI::OnBarkEnd);
}

UnityBarkUIOnGUI* UnityBarkUI::EnsureCompanion() {
    // Reuses a companion already on the object before adding one, and finds or adds it again if
    // the held reference has gone empty.
    if (!barkUIOnGUI) {
        barkUIOnGUI = gameObject()->GetComponent<UnityBarkUIOnGUI>();
        if (!barkUIOnGUI) barkUIOnGUI = gameObject()->AddComponent<UnityBarkUIOnGUI>();
    }
    return barkUIOnGUI.get();
}

void UnityBarkUI::Awake() { EnsureCompanion(); }

void UnityBarkUI::OnDestroy() {
    if (barkUIOnGUI) engine::Object::Destroy(barkUIOnGUI.get());
    barkUIOnGUI = nullptr;
}

bool UnityBarkUI::ShouldShowText() const {
    if (textDisplaySetting == 1) return true;
    if (textDisplaySetting != 0) return false;
    const std::shared_ptr<DisplaySettings> settings = DialogueManager::GetDisplaySettings();
    // Missing display settings or subtitle settings count as no, so in mode 0 the bark is dropped.
    return settings && settings->subtitleSettings && settings->subtitleSettings->showNPCSubtitlesDuringLine;
}

void UnityBarkUI::Bark(const Subtitle& subtitle) {
    // A previous bark then stays up unchanged.
    if (!ShouldShowText() || Tools::IsBlank(subtitle.formattedText.text)) return;
    if (!engine::Camera::main() && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(engine::StringFormat::Format(NoCameraWarning, LogPrefix, name()), this);
    UnityBarkUIOnGUI* companion = EnsureCompanion();
    companion->Show(subtitle, guiSkin.get(), guiStyleName, textStyle, includeName, textPosition.get(), duration,
                    textStyleColor);
    FindCamera();
    StopAllCoroutines();  // a running fade ends; the companion stays enabled
    // With duration 4 the countdown starts at 4 seconds; with 0 the manager's text duration for
    // this line is used instead.
    secondsLeft = Tools::ApproximatelyZero(duration) ? DialogueManager::GetTextDuration(subtitle.formattedText.text)
                                                     : duration;
}

void UnityBarkUI::Update() {
    if (secondsLeft <= 0.0f) return;
    secondsLeft -= engine::Time::deltaTime();
    // Checked before Hide on the last frame: text blocked at that moment is disabled, and Hide
    // then starts no fade for it.
    if (checkLineOfSight) CheckLineOfSight();
    if (secondsLeft <= 0.0f && !waitUntilSequenceEnds) Hide();
}

void UnityBarkUI::Hide() {
    if (barkUIOnGUI && barkUIOnGUI->enabled()) StartCoroutine(barkUIOnGUI->FadeOut(fadeDuration));
    secondsLeft = 0.0f;
}

void UnityBarkUI::OnBarkEnd(engine::Transform* actor) {
    if (waitUntilSequenceEnds) Hide();
}

void UnityBarkUI::FindCamera() {
    if (cameraTransform) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    cameraTransform = camera->transform();
    cameraCollider = camera->gameObject()->GetComponent<engine::Collider>();
}

void UnityBarkUI::CheckLineOfSight() {
    FindCamera();
    bool visible = true;
    if (cameraTransform && barkUIOnGUI) {
        engine::RaycastHit hit;
        // No hit means a clear view. The line ends at the camera, so it may strike the camera's
        // own collider, which counts as clear too; with no collider on the camera, any hit blocks.
        if (engine::Physics::Linecast(barkUIOnGUI->WorldPosition(), cameraTransform->position(), hit,
                                      lineOfSightLayerMask.value))
            visible = hit.collider.get() == cameraCollider.get();
    }
    if (!barkUIOnGUI) return;
    if (visible && !barkUIOnGUI->enabled())
        barkUIOnGUI->setEnabled(true);
    else if (!visible && barkUIOnGUI->enabled())
        barkUIOnGUI->setEnabled(false);
}

}  // namespace dialogue
