/*
 * Gives each widget-kit dialogue test a manager and a set of builders that hang objects under the
 * kit's root. The builders stack: Child makes the named object, Panel and Label add a widget to
 * it, and ResponseButton extends KitButton. RunUntil then drives the engine frame by frame until a
 * condition holds.
 */
#pragma once
// The widget-kit dialogue tests' stage: the kit's 800 x 600 root and event camera, the Dialogue
// Manager, and builders for labels, panels and response buttons.

#include <functional>
#include <string>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "dialogue/ui/widgetkit/NGUIResponseButton.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/tests/widgetkit_fixture.h"
#include "engine/widgetkit/EventDelegate.h"
#include "engine/widgetkit/UIButton.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPanel.h"

namespace dialogue::testing {

class WidgetKitUIFixture : public engine::testing::WidgetKitTest {
protected:
    // The base comes first, as it sets up the root the builders hang things on. The log is
    // captured only while the manager is fetched.
    void SetUp() override {
        WidgetKitTest::SetUp();
        engine::LogCapture quiet;
        manager = DialogueManager::Instance();
    }

    // Without a parent the object goes directly under the root; the position is local to the
    // parent.
    engine::GameObject* Child(const std::string& name, engine::GameObject* parent = nullptr,
                              engine::Vector3 at = engine::Vector3::zero) {
        engine::GameObject* go = engine::NGUITools::AddChild(parent ? parent : root);
        go->setName(name);
        go->transform()->setLocalPosition(at);
        return go;
    }

    engine::UIPanel* Panel(const std::string& name, engine::GameObject* parent = nullptr) {
        return Child(name, parent)->AddComponent<engine::UIPanel>();
    }

    engine::UILabel* Label(const std::string& name, engine::GameObject* parent = nullptr,
                           engine::Vector3 at = engine::Vector3::zero) {
        auto* label = Child(name, parent, at)->AddComponent<engine::UILabel>();
        label->setDepth(2);
        return label;
    }

    // A clickable sprite with a kit button and a label child.
    engine::UIButton* KitButton(const std::string& name, engine::Vector3 at, engine::GameObject* parent) {
        engine::UISprite* sprite = Clickable(name, at, 160, 30, parent);
        auto* button = sprite->gameObject()->AddComponent<engine::UIButton>();
        // No transition time, so the button's state colours change at once instead of over several
        // frames.
        button->duration = 0.0f;
        Label(name + " Label", sprite->gameObject());
        return button;
    }

    // A response button whose kit button's click calls its OnClick, as the scene wires it.
    NGUIResponseButton* ResponseButton(const std::string& name, engine::Vector3 at, engine::GameObject* parent) {
        engine::UIButton* b = KitButton(name, at, parent);
        auto* rb = b->gameObject()->AddComponent<NGUIResponseButton>();
        rb->button = engine::Ref<engine::UIButton>(b);
        // Finds the label that KitButton has just added as a child.
        rb->label = engine::Ref<engine::UILabel>(b->GetComponentInChildren<engine::UILabel>());
        engine::EventDelegate::Add(b->onClick, engine::EventDelegate(rb, "OnClick"));
        return rb;
    }

    // Time is counted in engine frames, not by the wall clock. The condition is tested before each
    // step and once more at the end, so one that already holds costs no step and one met by the
    // last step still counts.
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += engine::Runtime::frameDelta()) {
            if (done()) return true;
            engine::Runtime::step();
        }
        return done();
    }

    DialogueManagerController* manager = nullptr;
};

}  // namespace dialogue::testing
