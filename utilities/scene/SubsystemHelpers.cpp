/*
 * AgentScanOrderer runs on a countdown and moves between two states held in its ordered flag:
 * without an order it looks for a threat and a group to send, with one it waits for the threat to
 * go. The other components do their setup in Start. EffectCollisionActivator hands itself to the
 * effect's controller and is called back from there, the two dialogue components pass on one
 * choice, and TextListInput prepares its field for the later calls of SubmitLine.
 */
#include "utilities/scene/SubsystemHelpers.h"

#include <span>
#include <string>

#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/GroupOrders.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "effects/controller/EffectController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/NGUIText.h"
#include "engine/widgetkit/UIInput.h"
#include "engine/widgetkit/UITextList.h"
#include "utilities/UtilityNames.h"

namespace utilities {

// ---- AgentScanOrderer ----

void AgentScanOrderer::Describe(engine::reflection::ClassBuilder<AgentScanOrderer, engine::MonoBehaviour>& c) {
    using C = AgentScanOrderer;
    c.field("memberSearchCenter", &C::memberSearchCenter);
    c.field("threatScanCenter", &C::threatScanCenter);
    c.field("routes", &C::routes);
    c.field("targets", &C::targets);
    c.field("gizmoRadius", &C::gizmoRadius);
    c.field("threatTeams", &C::threatTeams);
    c.field("memberTeams", &C::memberTeams);
    c.field("scanInterval", &C::scanInterval);
    c.field("threatRadius", &C::threatRadius);
    c.field("memberRadius", &C::memberRadius);
    c.field("drawGizmos", &C::drawGizmos);
    c.field("timer", &C::timer);
    c.field("ordered", &C::ordered);
    c.field("orderedGroup", &C::orderedGroup);
    c.field("drawRadii", &C::drawRadii);
}

// A tick does either a Scan or a Release, so an order stands until at least the next tick. The
// timer is set back to the full interval and the overshoot is dropped: at 0.01 with a frame of
// 0.03 it reaches -0.02 and restarts at 1.0, not 0.98.
void AgentScanOrderer::Update() {
    timer -= engine::Time::deltaTime();
    if (timer >= 0.0f) return;
    if (ordered)
        Release();
    else
        Scan();
    timer = scanInterval;
}

// Scan and Release share this test, so an order is given and withdrawn by the same teams, radius
// and centre. It reads the position of threatScanCenter, which must be set.
bool AgentScanOrderer::ThreatPresent() const {
    const ai::AgentTargetRegistry& registry = *engine::Ref<ai::AgentTargetRegistry>(ai::AgentTargetRegistry::Instance());
    return registry.AnyTargetInRadius(std::span<const int>(threatTeams), threatRadius, threatScanCenter->position());
}

// Stops at the first group whose TryOrder returns true. Targets without a transform or without a
// group component on it are passed over. If no group accepts, ordered stays false and the next
// tick tries again.
void AgentScanOrderer::Scan() {
    if (!ThreatPresent()) return;
    const ai::AgentTargetRegistry& registry = *ai::AgentTargetRegistry::Instance();
    for (const ai::RegisteredTarget& found :
         registry.FindTargetsInRadius(std::span<const int>(memberTeams), memberRadius, memberSearchCenter->position())) {
        const engine::Transform* at = found.Transform.get();
        ai::AgentGroupController* group = at ? at->GetComponent<ai::AgentGroupController>() : nullptr;
        if (group && group->TryOrder(routes, targets)) {
            // The flag and the group are set together, as Release relies on both.
            ordered = true;
            orderedGroup = group;
            return;
        }
    }
}

// Does nothing while the threat is still there, so the order is checked again at the next tick.
void AgentScanOrderer::Release() {
    if (ThreatPresent()) return;
    // Cleared whether or not the group still exists; otherwise a destroyed group would keep Update
    // in the release branch and no new group would be ordered.
    ordered = false;
    // A group destroyed while it held the order has nothing left to clear.
    if (ai::AgentGroupController* group = orderedGroup.get()) group->ClearAllOrders();
}

void AgentScanOrderer::OnDrawGizmos() {
    if (!drawGizmos || !memberSearchCenter || !threatScanCenter) return;
    engine::Gizmos::setColor(engine::Color::cyan);
    // Null entries are skipped, so a partly filled list can still be drawn.
    for (const engine::Transform* t : targets)
        if (t) engine::Gizmos::DrawWireSphere(t->position(), gizmoRadius);
    if (!drawRadii) return;
    engine::Gizmos::setColor(engine::Color::grey);
    engine::Gizmos::DrawWireSphere(transform()->position(), threatRadius);
    engine::Gizmos::setColor(engine::Color::white);
    engine::Gizmos::DrawWireSphere(transform()->position(), memberRadius);
}

// ---- EffectCollisionActivator ----

void EffectCollisionActivator::Describe(
    engine::reflection::ClassBuilder<EffectCollisionActivator, engine::MonoBehaviour>& c) {
    using C = EffectCollisionActivator;
    c.field("activateOnCollision", &C::activateOnCollision);
    c.field("delay", &C::delay);
    c.field("faceHitNormal", &C::faceHitNormal);
    c.field("controller", &C::controller);
    c.method("OnEffectCollision", &C::OnEffectCollision);
}

void EffectCollisionActivator::Start() {
    // The lookup replaces whatever controller was assigned before. OnEffectCollision uses the
    // stored result later.
    controller = effects::FindEffectController(*this);
    effects::EffectController& found = *controller;
    if (activateOnCollision) {
        found.AddActivateOnCollision(gameObject(), delay);
        // The object is registered first, so the controller already knows it when it goes
        // inactive. SetActive does not end this method, so the handler below is still added.
        gameObject()->SetActive(false);
    } else {
        found.AddDeactivateOnCollision(gameObject(), delay);
    }
    if (faceHitNormal)
        found.AddCollisionEnterHandler(
            effects::CollisionHandler::Method(this, &EffectCollisionActivator::OnEffectCollision));
}

// Looks at the point one hit normal away from the controller. With the controller at (2, 0, 0) and
// a normal of (0, 1, 0) that point is (2, 1, 0), so an object placed at the controller faces along
// the normal.
void EffectCollisionActivator::OnEffectCollision(engine::Object*, const effects::CollisionInfo& info) {
    transform()->LookAt(controller->transform()->position() + info.Hit.normal);
}

// ---- Dialogue choices ----

void DialogueUiSelector::Describe(engine::reflection::ClassBuilder<DialogueUiSelector, engine::MonoBehaviour>& c) {
    c.field("dialogueUi", &DialogueUiSelector::dialogueUi);
}

void DialogueUiSelector::Start() { dialogue::DialogueManager::UseDialogueUI(dialogueUi.get()); }

void SubtitleContinueModeSetter::Describe(
    engine::reflection::ClassBuilder<SubtitleContinueModeSetter, engine::MonoBehaviour>& c) {
    c.field("continueButtonOn", &SubtitleContinueModeSetter::continueButtonOn);
}

void SubtitleContinueModeSetter::Start() {
    // The two levels are checked one by one, so the exception text tells whether the settings or
    // their subtitle section is absent.
    const std::shared_ptr<dialogue::DisplaySettings> settings = dialogue::DialogueManager::GetDisplaySettings();
    if (!settings) throw engine::NullReferenceException("SubtitleContinueModeSetter: no dialogue display settings");
    if (!settings->subtitleSettings)
        throw engine::NullReferenceException("SubtitleContinueModeSetter: the display settings have no subtitle section");
    settings->subtitleSettings->continueButton = continueButtonOn ? 1 : 0;
}

// ---- TextListInput ----

void TextListInput::Describe(engine::reflection::ClassBuilder<TextListInput, engine::MonoBehaviour>& c) {
    c.field("targetList", &TextListInput::targetList);
    c.field("fillWithSampleLines", &TextListInput::fillWithSampleLines);
    c.method("SubmitLine", &TextListInput::SubmitLine);
}

// Needs a UIInput on the same object, with its label set. The reference is kept for SubmitLine,
// and the label is held to one line even when no sample lines are wanted.
void TextListInput::Start() {
    input_ = GetComponent<engine::UIInput>();
    input_->label->setMaxLineCount(1);
    if (!fillWithSampleLines || !targetList) return;
    for (int i = 0; i < kSampleLines; ++i) {
        targetList->Add(std::string(i % 2 == 0 ? names::kSampleEven : names::kSampleOdd) + std::string(names::kSampleText) +
                        std::to_string(i) + std::string(names::kSampleSuffix));
    }
}

void TextListInput::SubmitLine() {
    if (!targetList) return;
    engine::UIInput& input = *input_;
    // Symbols are stripped before the empty test, so a line made up of nothing but colour codes is
    // not added. In that case the field keeps its content and its focus.
    const std::string text = engine::NGUIText::StripSymbols(input.value());
    if (text.empty()) return;
    targetList->Add(text);
    // The text has already been copied and added, so clearing the field loses nothing.
    input.setValue("");
    input.RemoveFocus();
}

}  // namespace utilities
