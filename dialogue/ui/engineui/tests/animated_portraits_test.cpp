/*
 * Checks which animator controller ends up on each portrait image after a series of conversation
 * messages. The fixture wires three images into an inactive dialogue UI, points the display
 * settings at it and adds UseAnimatedPortraits to the manager's object. Line, Menu and End then
 * broadcast messages to that object, and the tests read the results back from the images. Message
 * order matters, since the component remembers the last speaker and its lookups between messages.
 */
#include <gtest/gtest.h>

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/conversation/ConversationView.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/ui/engineui/AnimatedPortrait.h"
#include "dialogue/ui/engineui/UnityUIDialogueUI.h"
#include "dialogue/ui/engineui/UseAnimatedPortraits.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/runtime/Runtime.h"

namespace dialogue {
namespace {

using engine::Runtime;

// The dialogue UI's portrait images, the component on the Dialogue Manager's object, and the
// conversation messages as the conversation view sends them there.
class AnimatedPortraits : public testing::EngineUIFixture {
protected:
    void SetUp() override {
        // Runs first because the code below dereferences manager.
        EngineUIFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Dialogue UI");
        go->SetActive(false);  // only its wiring is read
        auto* ui = go->AddComponent<UnityUIDialogueUI>();
        npcPortrait = Element("NPC Portrait", {100, 500}, {64, 64})->gameObject()->AddComponent<engine::Image>();
        pcPortrait = Element("PC Portrait", {100, 100}, {64, 64})->gameObject()->AddComponent<engine::Image>();
        menuImage = Element("Menu Image", {700, 100}, {64, 64})->gameObject()->AddComponent<engine::Image>();
        // The subtitle and menu objects are used without a check, so they must exist as soon as
        // the component is added, even on an inactive object.
        ui->dialogue.npcSubtitle->portraitImage = engine::Ref<engine::Image>(npcPortrait);
        ui->dialogue.pcSubtitle->portraitImage = engine::Ref<engine::Image>(pcPortrait);
        ui->dialogue.responseMenu->pcImage = engine::Ref<engine::Image>(menuImage);
        // UseAnimatedPortraits finds the UI through this setting; left unset, its handlers would
        // return without touching an image.
        manager->displaySettings->dialogueUI = engine::Ref<engine::GameObject>(go);
        portraits = manager->gameObject()->AddComponent<UseAnimatedPortraits>();
        Runtime::step();
    }

    engine::Transform* Actor(const std::string& name, engine::RuntimeAnimatorController* controller) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // A null controller means no AnimatedPortrait is added at all, which gives the speaker a
        // null cache entry.
        if (controller) go->AddComponent<AnimatedPortrait>()->animatorController = engine::Ref(controller);
        return go->transform();
    }

    void Line(engine::Transform* speaker, CharacterType type) {
        Subtitle subtitle(CharacterInfo(1, speaker->gameObject()->name(), speaker, type, nullptr), CharacterInfo(),
                          FormattedText(), "", "", nullptr);
        manager->gameObject()->BroadcastMessage(ConversationView::LineStartMessage, engine::reflection::Value(subtitle));
        // The controller is set by a coroutine at the end of the frame, so a check without this
        // step would still see the state before the line.
        Runtime::step();
    }
    // No frame step is needed here, because the response menu handler sets the controller during
    // the broadcast.
    void Menu() {
        manager->gameObject()->BroadcastMessage(ConversationView::ResponseMenuMessage,
                                                engine::reflection::Value(std::vector<Response>{}));
    }
    void End() {
        manager->gameObject()->BroadcastMessage(ConversationController::ConversationEndMessage,
                                                engine::reflection::Value(manager->transform()));
    }
    static engine::RuntimeAnimatorController* Controller(const std::string& name) {
        // The tests compare controllers by pointer only, so the states inside don't matter.
        return ShowHideAnimatorController(name);
    }
    engine::RuntimeAnimatorController* ControllerOf(engine::Image* image) {
        engine::Animator* animator = image->GetComponent<engine::Animator>();
        // Null covers both a missing Animator and one without a controller, so tests that need to
        // tell them apart also check for the component.
        return animator ? animator->runtimeAnimatorController() : nullptr;
    }

    engine::Image* npcPortrait = nullptr;
    engine::Image* pcPortrait = nullptr;
    engine::Image* menuImage = nullptr;
    UseAnimatedPortraits* portraits = nullptr;
};

TEST_F(AnimatedPortraits, TheImageGainsAnAnimatorOnTheFirstLineAndASpeakerWithoutOneLeavesTheController) {
    engine::RuntimeAnimatorController* wardenFace = Controller("Warden Face");
    engine::Transform* clerk = Actor("Clerk", nullptr);
    engine::Transform* warden = Actor("Warden", wardenFace);
    engine::Transform* player = Actor("Player", nullptr);

    // The clerk's line adds an Animator to the NPC image but no controller, and leaves the PC
    // image alone.
    Line(clerk, CharacterType::NPC);
    ASSERT_NE(npcPortrait->GetComponent<engine::Animator>(), nullptr) << "also for a speaker without a portrait";
    EXPECT_EQ(ControllerOf(npcPortrait), nullptr);
    EXPECT_EQ(pcPortrait->GetComponent<engine::Animator>(), nullptr);

    Line(warden, CharacterType::NPC);
    EXPECT_EQ(ControllerOf(npcPortrait), wardenFace);
    // The clerk's cached null entry skips the assignment, so the warden's face remains.
    Line(clerk, CharacterType::NPC);
    EXPECT_EQ(ControllerOf(npcPortrait), wardenFace) << "the previous controller stays";

    // Makes the warden the last speaker again; after the clerk's line the menu would look up the
    // clerk and set nothing.
    Line(warden, CharacterType::NPC);
    Menu();
    EXPECT_EQ(ControllerOf(menuImage), wardenFace) << "the menu's PC image takes the most recent speaker's";
    // A PC line works on the PC image and its own Animator slot, so the NPC image keeps the
    // warden's controller.
    Line(player, CharacterType::PC);
    ASSERT_NE(pcPortrait->GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(ControllerOf(npcPortrait), wardenFace);
}

TEST_F(AnimatedPortraits, ASpeakerIsLookedUpOncePerConversationAndTheCacheClearsAtTheEnd) {
    engine::Transform* clerk = Actor("Clerk", nullptr);
    // Caches a null entry for the clerk before the portrait component exists.
    Line(clerk, CharacterType::NPC);
    engine::RuntimeAnimatorController* clerkFace = Controller("Clerk Face");
    clerk->gameObject()->AddComponent<AnimatedPortrait>()->animatorController = engine::Ref(clerkFace);
    // This line finds the null entry from the first one, so the new component is missed and the
    // cache still holds one speaker.
    Line(clerk, CharacterType::NPC);
    EXPECT_EQ(ControllerOf(npcPortrait), nullptr) << "not seen before the conversation ends";
    EXPECT_EQ(portraits->cachedSpeakerCount(), 1u);

    End();
    EXPECT_EQ(portraits->cachedSpeakerCount(), 0u);
    // With the cache empty the clerk is searched again, and the component added earlier is found.
    Line(clerk, CharacterType::NPC);
    EXPECT_EQ(ControllerOf(npcPortrait), clerkFace);
}

}  // namespace
}  // namespace dialogue
