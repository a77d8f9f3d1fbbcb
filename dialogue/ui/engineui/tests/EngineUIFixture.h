/*
 * Extends the base UI test with the Dialogue Manager and with builders that derived fixtures call
 * from their own set-up or tests. The builders return raw pointers to components on scene objects,
 * already wired where wiring is needed. A derived SetUp has to call this one first, because
 * manager is null until then.
 */
#pragma once
// The engine-UI dialogue tests' stage: an 800 x 600 overlay canvas with an event system, the
// Dialogue Manager, and builders for labels, panels and response buttons.

#include <string>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "dialogue/ui/engineui/UnityUIResponseButton.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/log/Debug.h"
#include "engine/tests/ui_fixture.h"

namespace dialogue::testing {

class EngineUIFixture : public engine::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Lives until SetUp returns, so it covers messages logged while the manager is obtained
        // but not those of the test body.
        engine::LogCapture quiet;
        manager = DialogueManager::Instance();
    }

    // Every label gets the same position and size, so several under one parent overlap unless a
    // layout moves them.
    engine::Text* TextAt(const std::string& name, engine::Transform* parent = nullptr) {
        engine::RectTransform* rt = Element(name, {400, 300}, {400, 60}, parent);
        return rt->gameObject()->AddComponent<engine::Text>();
    }

    UnityUIResponseButton* ResponseButton(const std::string& name, engine::Vector2 at,
                                          engine::Transform* parent = nullptr) {
        engine::Button* b = MakeButton(name, at, {160, 30}, parent);
        auto* rb = b->gameObject()->AddComponent<UnityUIResponseButton>();
        rb->button = engine::Ref<engine::Button>(b);
        rb->label = engine::Ref<engine::Text>(b->GetComponentInChildren<engine::Text>());
        // Connects the button's click event to the component, so a simulated click reaches OnClick
        // without the test calling it.
        b->onClick().AddPersistentListener(engine::UnityEvent<>::Action::Method(rb, &UnityUIResponseButton::OnClick, "OnClick"));
        return rb;
    }

    // Show and Hide triggers into half-second Shown and Hidden states; Hidden first.
    static engine::RuntimeAnimatorController* ShowHideAnimatorController(const std::string& name) {
        auto* controller = engine::RuntimeAnimatorController::Create(name);
        controller->AddParameter("Show", engine::AnimatorControllerParameterType::Trigger);
        controller->AddParameter("Hide", engine::AnimatorControllerParameterType::Trigger);
        engine::AnimatorControllerLayer& base = controller->baseLayer();
        base.AddState("Hidden", 0.5f);
        base.AddState("Shown", 0.5f);
        // Starting from any state with zero duration, a trigger switches states without a blend:
        // Show leads to Shown from Hidden, and Hide leads back.
        base.AddAnyStateTransition("Shown").AddCondition(engine::AnimatorConditionMode::If, 0.0f, "Show").duration = 0.0f;
        base.AddAnyStateTransition("Hidden").AddCondition(engine::AnimatorConditionMode::If, 0.0f, "Hide").duration = 0.0f;
        return controller;
    }

    DialogueManagerController* manager = nullptr;
};

}  // namespace dialogue::testing
