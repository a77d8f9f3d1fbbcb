/*
 * Tests the static DialogueManager facade and the controller it finds or creates, without running
 * conversations. Some tests let Instance produce the controller; others build it on an inactive
 * object, fill in its settings and then activate it, since waking is when the settings are passed
 * on. The rest check what the facade reaches through that controller: the merged database, the
 * dialogue UI, input, alerts and tracker messages. Save settings are static and outlive a
 * controller, so a test that uses two controllers has to reset what the first one left.
 */
#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tests/TestDialogueUI.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using testing::TestDialogueUI;

// Adds just a log capture, so each test decides for itself when and how the first controller comes
// to be.
class DialogueManagerFacade : public engine::testing::EngineTest {
protected:
    engine::LogCapture log;
};

// HasInstance reports what is already known, while Instance searches the scene and makes a
// controller if it finds none. The test follows one from the scene, one made on demand, and the
// successor of a destroyed one.
TEST_F(DialogueManagerFacade, InstanceFindsOrMakesOneNamedController) {
    auto* inScene = engine::GameObject::Create("Scene Manager")->AddComponent<DialogueManagerController>();
    EXPECT_FALSE(DialogueManager::HasInstance());  // no search without Instance
    EXPECT_EQ(DialogueManager::Instance(), inScene);
    EXPECT_TRUE(DialogueManager::HasInstance());

    // Immediate destruction, so that the scene is empty when Instance is asked next and it has to
    // make a controller.
    engine::Object::DestroyImmediate(inScene->gameObject());
    EXPECT_FALSE(DialogueManager::HasInstance());
    DialogueManagerController* made = DialogueManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), DialogueManagerObjectName);
    EXPECT_EQ(DialogueManager::Instance(), made);
    EXPECT_EQ(engine::Object::FindObjectsOfType<DialogueManagerController>().size(), 1u);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "No dialogue database"));

    // Destroyed at the end of a frame: found again in the scene if another is there.
    auto* another = engine::GameObject::Create("Another")->AddComponent<DialogueManagerController>();
    EXPECT_EQ(another, nullptr);  // a second one removes itself while one exists
    // By instance id: the allocator may give the new controller the old one's address.
    const int madeID = made->GetInstanceID();
    engine::Object::Destroy(made->gameObject());
    // Destroy waits for the end of the frame; until this step the old controller would still be
    // found.
    engine::Runtime::step();
    ASSERT_NE(DialogueManager::Instance(), nullptr);
    EXPECT_NE(DialogueManager::Instance()->GetInstanceID(), madeID);
}

// Waking copies the save settings into the save service's static fields. The numbers 7 and 9
// differ, so a mix-up between the two per-frame limits would show.
TEST_F(DialogueManagerFacade, AwakeHandsTheSaveSettingsToTheSaveService) {
    engine::GameObject* go = engine::GameObject::Create("Dialogue Manager");
    // On an inactive object AddComponent does not wake the controller. On an active one it would
    // wake with the default settings, before the lines below could change them.
    go->SetActive(false);
    auto* controller = go->AddComponent<DialogueManagerController>();
    PersistentDataSettings& s = controller->persistentDataSettings;
    s.recordPersistentDataOn = PersistentDataNotificationMode::OnlyRegisteredGameObjects;
    s.includeActorData = false;
    s.includeAllItemData = true;
    s.includeLocationData = true;
    s.includeRelationshipAndStatusData = false;
    s.saveConversationSimStatusWithField = "Title";
    s.saveDialogueEntrySimStatusWithField = "Menu Text";
    s.recordPersistentDataOnGameObjectsPerFrame = 7;
    s.recordSimStatusEntriesPerFrame = 9;
    controller->includeSimStatus = true;
    go->SetActive(true);  // wakes

    EXPECT_EQ(PersistentDataManager::recordPersistentDataOn, PersistentDataNotificationMode::OnlyRegisteredGameObjects);
    EXPECT_FALSE(PersistentDataManager::includeActorData);
    EXPECT_TRUE(PersistentDataManager::includeAllItemData);
    EXPECT_TRUE(PersistentDataManager::includeLocationData);
    EXPECT_FALSE(PersistentDataManager::includeRelationshipAndStatusData);
    EXPECT_EQ(PersistentDataManager::saveConversationSimStatusWithField, "Title");
    EXPECT_EQ(PersistentDataManager::saveDialogueEntrySimStatusWithField, "Menu Text");
    EXPECT_EQ(PersistentDataManager::recordPersistentDataOnGameObjectsPerFrame, 7);
    EXPECT_EQ(PersistentDataManager::recordSimStatusEntriesPerFrame, 9);
    EXPECT_TRUE(PersistentDataManager::includeSimStatus);

    // Marking old responses needs the statuses: the save service keeps them too.
    engine::Object::DestroyImmediate(go);
    // The first controller left this static flag true. Without the reset the last check would pass
    // even if the second controller did nothing.
    PersistentDataManager::includeSimStatus = false;
    engine::GameObject* marked = engine::GameObject::Create("Dialogue Manager");
    marked->SetActive(false);
    auto* second = marked->AddComponent<DialogueManagerController>();
    // includeSimStatus is not set on this controller; the tag for old responses alone must switch
    // it on.
    second->displaySettings->inputSettings->emTagForOldResponses = 2;
    marked->SetActive(true);
    EXPECT_TRUE(PersistentDataManager::includeSimStatus);
}

// The run-time copy of the database plays each conversation with its own settings.
TEST_F(DialogueManagerFacade, TheDatabaseCopyKeepsEachConversationsOverrides) {
    auto* asset = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
    asset->setName("Asset");
    // The test keeps its own pointer to the conversation, to compare the copy with it afterwards.
    auto talk = std::make_shared<Conversation>();
    talk->id = 1;
    talk->SetTitle("Talk");
    talk->overrideSettings.useOverrides = talk->overrideSettings.overrideInputSettings = true;
    talk->overrideSettings.responseTimeout = 5.0f;
    asset->AddConversation(talk);
    engine::GameObject* go = engine::GameObject::Create("Dialogue Manager");
    // Inactive until the database and the copy flag are set, because both are read when the
    // controller wakes.
    go->SetActive(false);
    auto* controller = go->AddComponent<DialogueManagerController>();
    controller->initialDatabase = asset;
    controller->useDatabaseCopy = true;
    go->SetActive(true);

    Conversation* played = DialogueManager::MergedDatabase()->GetConversation("Talk");
    ASSERT_NE(played, nullptr);
    // After waking, the controller's own field points at the copy. The conversation must be
    // another object too, yet with equal overrides; a copy that dropped them would fall back to
    // the general settings.
    EXPECT_NE(controller->initialDatabase.get(), asset) << "a copy is played";
    EXPECT_NE(played, talk.get());
    EXPECT_EQ(played->overrideSettings, talk->overrideSettings);
}

// After quitting there is no controller and none is made. Queries then give plain defaults: text
// comes back unlocalized and input counts as switched off.
TEST_F(DialogueManagerFacade, QuittingStopsMakingControllersAndMembersStillAnswer) {
    // The order matters: destroyed before the quit is known, the controller would be replaced by
    // the next Instance call.
    DialogueManager::Instance()->OnApplicationQuit();
    engine::Object::DestroyImmediate(DialogueManager::Instance()->gameObject());
    EXPECT_EQ(DialogueManager::Instance(), nullptr);
    EXPECT_EQ(DialogueManager::MergedDatabase(), nullptr);
    EXPECT_EQ(DialogueManager::GetLocalizedText("Hi"), "Hi");
    EXPECT_TRUE(DialogueManager::IsDialogueInputDisabled());
    // These two have no result to check; they must return without a controller.
    DialogueManager::ShowAlert("nobody");
    DialogueManager::SendUpdateTracker();
}

// Asking for the UI while the setting names a prefab makes an instance and stores it in the
// setting, so that the next request returns the same object instead of making another.
TEST_F(DialogueManagerFacade, APrefabUIIsInstantiatedUnderTheController) {
    engine::GameObject* prefab = engine::Prefab::Create("Fancy UI", [](engine::GameObject& root) {
        // The UI sits on a child of the prefab's root, so it has to be searched for below the
        // root. From it, one parent up is the instance's root and two up is the controller.
        engine::Prefab::CreateChild(root, "Panel")->AddComponent<TestDialogueUI>();
    });
    DialogueManagerController* manager = DialogueManager::Instance();
    manager->displaySettings->dialogueUI = prefab;
    auto* ui = dynamic_cast<TestDialogueUI*>(DialogueManager::DialogueUI());
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->transform()->parent()->parent(), manager->transform());
    // The setting now holds the object that carries the UI, the panel, and no longer the prefab.
    EXPECT_EQ(manager->displaySettings->dialogueUI.get(), ui->gameObject());
    EXPECT_EQ(DialogueManager::DialogueUI(), ui);  // kept

    // UseDialogueUI switches to another scene UI.
    auto* other = engine::GameObject::Create("Other UI")->AddComponent<TestDialogueUI>();
    DialogueManager::UseDialogueUI(other->gameObject());
    EXPECT_EQ(DialogueManager::DialogueUI(), other);
}

// The missing default UI must be reported even when the debug level silences the other messages.
TEST_F(DialogueManagerFacade, AMissingDefaultUIIsAnErrorAtEveryLevel) {
    DialogueManager::setDebugLevel(DebugLevel::None);
    EXPECT_EQ(DialogueDebug::Level(), DebugLevel::None);
    // Cleared so that the error found below comes from the request itself and not from making the
    // manager.
    log.clear();
    EXPECT_EQ(DialogueManager::DialogueUI(), nullptr);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "default dialogue UI resource was not found"));

    // With the default resource registered it is instantiated.
    engine::Resources::RegisterPrefab(std::string(defaultDialogueUIName),
                                      [](engine::GameObject& root) { root.AddComponent<TestDialogueUI>(); });
    // The earlier failure is not remembered: the next request looks again and finds the resource.
    EXPECT_NE(dynamic_cast<TestDialogueUI*>(DialogueManager::DialogueUI()), nullptr);
}

// Switching input off replaces the button query with one that answers false and saves the real one
// for switching back on.
TEST_F(DialogueManagerFacade, DialogueInputCanBeSwitchedOffAndBack) {
    int asked = 0;
    DialogueManager::setGetInputButtonDown(InputButtonDownDelegate::Lambda([&](const std::string&) {
        ++asked;
        return true;
    }));
    EXPECT_FALSE(DialogueManager::IsDialogueInputDisabled());
    DialogueManager::SetDialogueInput(false);
    EXPECT_TRUE(DialogueManager::IsDialogueInputDisabled());
    EXPECT_FALSE(DialogueManager::GetInputButtonDown()("Fire1"));
    // If a second switch-off saved the current query, it would overwrite the real one with the one
    // that answers false, and input could not come back.
    DialogueManager::SetDialogueInput(false);  // already off: the saved query stays
    DialogueManager::SetDialogueInput(true);
    EXPECT_TRUE(DialogueManager::GetInputButtonDown()("Fire1"));
    // Of the two button queries just the last reached the delegate; the one made while input was
    // off was answered without it.
    EXPECT_EQ(asked, 1);
}

// Covers an alert's text and how long it stays: the table translates the key, and the length
// follows from the text unless the caller gives one.
TEST_F(DialogueManagerFacade, AlertsShowLocalizedForTheirLength) {
    // With the custom clock, dialogue time is still 0 after the engine step, so each doneTime
    // below equals the alert's length.
    DialogueTime::setMode(TimeMode::Custom);
    auto* ui = engine::GameObject::Create("UI")->AddComponent<TestDialogueUI>();
    DialogueManager::setDialogueUI(ui);
    engine::Runtime::step();
    auto* table = engine::ScriptableObject::CreateInstance<LocalizedTextTable>();
    table->languages = {"default"};
    // Each field lists one value for each language, in the order of the languages above.
    table->fields = {{"Greeting", {"Hello there"}}};
    DialogueManager::GetDisplaySettings()->localizationSettings->localizedText = table;

    DialogueManager::ShowAlert("Greeting");
    EXPECT_EQ(ui->alert.message, "Hello there");
    EXPECT_EQ(ui->alert.doneTime, 2.0f);  // max(2, 8 / 30)
    DialogueManager::ShowAlert(std::string(90, 'x'));
    // 90 letters / 30 a second = 3, which is above the minimum of 2.
    EXPECT_EQ(ui->alert.doneTime, 3.0f);
    DialogueManager::ShowAlert("Greeting", 7.0f);
    // A duration given by the caller is used as it stands, without the minimum or the letter
    // count.
    EXPECT_EQ(ui->alert.doneTime, 7.0f);

    // The Lua alert variable is shown once and cleared.
    Lua::Run("Variable['Alert'] = 'From Lua'");
    DialogueManager::CheckAlerts();
    EXPECT_EQ(ui->alert.message, "From Lua");
    // Clearing the variable keeps a later check from showing the same alert again.
    EXPECT_EQ(Lua::Run("return Variable['Alert']").AsString(), "");
}

// The update message goes from the controller down to its children, so a tracker display parented
// under the manager hears it.
TEST_F(DialogueManagerFacade, UpdateTrackerReachesTheControllersChildren) {
    struct Tracker : engine::MonoBehaviour {
        // The message is delivered by name, so the method has to be registered under
        // TrackerUpdateMessage to be found.
        static void Describe(engine::reflection::ClassBuilder<Tracker, engine::MonoBehaviour>& c) {
            c.method(TrackerUpdateMessage, &Tracker::UpdateTracker);
        }
        void UpdateTracker() { ++updates; }
        int updates = 0;
    };
    engine::GameObject* child = engine::GameObject::Create("HUD");
    // Parented before the message is sent, since the message travels through the controller's
    // hierarchy.
    child->transform()->SetParent(DialogueManager::Instance()->transform());
    auto* tracker = child->AddComponent<Tracker>();
    DialogueManager::SendUpdateTracker();
    EXPECT_EQ(tracker->updates, 1);
}

}  // namespace
}  // namespace dialogue
