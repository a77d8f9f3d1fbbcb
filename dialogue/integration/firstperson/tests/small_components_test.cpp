// Death actions kept in Lua, the usable that starts its dialogue, the save a second after start,
// and the dialogue UI hooked into the range trigger's list.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/DialogueSceneComponents.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/firstperson/FirstPersonSceneComponents.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace dialogue {
namespace {

// Notes what the death brought, in order.
class DeathEar : public engine::MonoBehaviour {
public:
    // "OnSequenced" must match the name in the death sequence's SendMessage command; the other
    // names come from the constants the senders share.
    static void Describe(engine::reflection::ClassBuilder<DeathEar, engine::MonoBehaviour>& c) {
        c.method(TrackerUpdateMessage, &DeathEar::OnTracker);
        c.method(UseMessage, &DeathEar::OnUse);
        c.method("OnSequenced", &DeathEar::OnSequenced);
        c.method(PersistentDataManager::RecordMessage, &DeathEar::OnRecord);
    }
    // The death sequence's command, sent to its speaker (the dialogue manager).
    void OnSequenced() { heard.push_back("sequence:" + DialogueLua::GetVariable("Kills").AsString()); }
    // Notes the variables as they stand when the message arrives, which lets a test see what had
    // been written by then.
    void OnTracker() {
        heard.push_back("tracker:" + DialogueLua::GetVariable("Kills").AsString() + ":" +
                        DialogueLua::GetVariable("Dead").AsString());
    }
    // Kept per ear, unlike `heard`, so a test can tell which object received the use message.
    void OnUse(engine::Transform* actor) { usedBy.push_back(actor); }
    void OnRecord() { heard.push_back("record"); }
    // Shared by all ears and longer-lived than any of them or a single test, hence the clearing in
    // SetUp.
    static inline std::vector<std::string> heard;
    std::vector<engine::Transform*> usedBy;
};

class SmallComponents : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        DeathEar::heard.clear();
        // The ear sits on the manager's object, where the tracker message and the death sequence's
        // command arrive.
        manager->gameObject()->AddComponent<DeathEar>();
    }
};

TEST_F(SmallComponents, TheCounterIsClampedAndTextCountsAsZero) {
    // Start value, increment and expected result: 100 + 1 is held at 100, text and nil count as 0
    // and give 1, 1 - 3 is raised from -2 to 0, and 5 - 2 gives a plain 3.
    const struct {
        const char* start;
        int increment;
        int expected;
    } cases[] = {{"100", 1, 100}, {"'many'", 1, 1}, {"nil", 1, 1}, {"1", -3, 0}, {"5", -2, 3}};
    for (const auto& c : cases) {
        // The start is pasted in as Lua source, so the inner quotes make 'many' a string, while
        // nil clears the count left by the row before.
        Lua::Run(std::string("Variable['Kills'] = ") + c.start);
        auto* actions = engine::GameObject::Create("Enemy")->AddComponent<OnDeathActions>();
        actions->counterVariable = "Kills";
        actions->increment = c.increment;
        actions->gameObject()->SendMessage("Die");
        EXPECT_EQ(DialogueLua::GetVariable("Kills").AsInt(), c.expected) << c.start << " + " << c.increment;
    }
}

// Each step leaves a trace for the next: the Lua code sets 10, the sequence sees 10, the count
// makes it 11, and the tracker hears 11 while Dead is still nil.
TEST_F(SmallComponents, DeathRunsLuaThenTheSequenceThenCountsUpdatingTheTrackerThenMarksDeadThenDestroys) {
    auto* enemy = engine::GameObject::Create("Enemy");
    auto* actions = enemy->AddComponent<OnDeathActions>();
    actions->deathLua = "Variable['Kills'] = 10";
    actions->deathSequence = "SendMessage(OnSequenced)";
    actions->counterVariable = "Kills";
    actions->deadVariable = "Dead";
    actions->destroyOnDeath = true;
    enemy->SendMessage("Die");
    EXPECT_EQ(DeathEar::heard, (std::vector<std::string>{"sequence:10", "tracker:11:nil"}))
        << "Lua, the sequence, the count, then the dead flag";
    // Read directly, since no entry in `heard` tells of the flag being set.
    EXPECT_TRUE(DialogueLua::GetVariable("Dead").AsBool());
    engine::Runtime::step();
    EXPECT_FALSE(engine::GameObject::Find("Enemy"));

    // The next scene start removes it again: destroyed, or only deactivated.
    for (const bool destroy : {true, false}) {
        // Dead is still true from the death above, and that is what the new enemy finds when it
        // starts.
        auto* again = engine::GameObject::Create("Enemy");
        auto* next = again->AddComponent<OnDeathActions>();
        next->deadVariable = "Dead";
        next->destroyOnDeath = destroy;
        engine::Runtime::step(2);
        if (destroy) {
            // Looked up by name, as the pointer `again` must not be used once its object is
            // destroyed.
            EXPECT_FALSE(engine::GameObject::Find("Enemy"));
        } else {
            EXPECT_FALSE(again->activeSelf());
            // Shows that the object was only switched off and can be brought back; it is then
            // destroyed so that no enemy is left over.
            again->SetActive(true);
            EXPECT_TRUE(again->activeSelf());
            engine::Object::Destroy(again);
            engine::Runtime::step();
        }
    }
}

TEST_F(SmallComponents, InteractableDialogueSendsUseOnlyWhileEnabled) {
    auto* npc = engine::GameObject::Create("Talker");
    auto* usable = npc->AddComponent<InteractableDialogue>();
    // This ear is on the talker itself, and its own usedBy list is read, not the one of the
    // manager's ear.
    auto* ear = npc->AddComponent<DeathEar>();
    EXPECT_FLOAT_EQ(usable->InteractDistance, 2.0f);
    usable->setEnabled(false);
    EXPECT_FALSE(usable->TryInteract(nullptr));
    EXPECT_TRUE(ear->usedBy.empty());
    usable->setEnabled(true);
    auto* player = engine::GameObject::Create("Player")->AddComponent<fp::fp_FirstPersonEventHandler>();
    EXPECT_TRUE(usable->TryInteract(player));
    // The message carries the transform of the player, not the event handler that was passed in.
    EXPECT_EQ(ear->usedBy, (std::vector<engine::Transform*>{player->transform()}));
}

TEST_F(SmallComponents, SaveOnStartWritesTheOneSaveKeyASecondAfterStart) {
    // Pins the literal key, so a change to the constant, which would orphan existing saves, shows
    // up here.
    EXPECT_EQ(menu_texts::GameSaverDefaultKey, "Save0");
    Lua::Run("Variable['Seen'] = true");
    engine::GameObject::Create("Saver")->AddComponent<SaveOnStart>();
    // The two checks stand on either side of the delay: at 60 frames a second they fall at 0.5 and
    // 1.5 seconds.
    engine::Runtime::step(30);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(menu_texts::GameSaverDefaultKey));
    engine::Runtime::step(60);
    // Finding the variable's name in the saved text shows that the Lua state went into the save,
    // not just that the key exists.
    EXPECT_NE(engine::PlayerPrefs::GetString(menu_texts::GameSaverDefaultKey).find("Seen"), std::string::npos);
}

TEST_F(SmallComponents, TheKeptObjectOutlivesASceneLoadAndTheRecorderSendsTheRecordNotice) {
    auto* kept = engine::GameObject::Create("Kept");
    kept->AddComponent<DontDestroyOnLoad>();
    // The counterpart without the component: it has to vanish, or the survival of the kept object
    // would prove nothing.
    engine::GameObject::Create("Left");
    engine::SceneManager::RegisterScene("Next", [] { engine::GameObject::Create("Next Floor"); });
    engine::SceneManager::LoadScene("Next");
    engine::Runtime::step(2);
    // Stops here if the new scene was not built, since the checks below mean something only after
    // a real load.
    ASSERT_TRUE(engine::GameObject::Find("Next Floor"));
    // Compares the pointer, so a new object that merely bears the same name would not pass.
    EXPECT_EQ(engine::GameObject::Find("Kept"), kept);
    EXPECT_FALSE(engine::GameObject::Find("Left"));

    engine::LogCapture log;
    kept->AddComponent<PersistentDataRecorder>();
    kept->SendMessage("Record");
    EXPECT_TRUE(log.contains(engine::LogType::Log, scene_texts::kRecordLogLine));
    // Counts the one entry rather than comparing the whole list, so other messages heard meanwhile
    // do not matter.
    EXPECT_EQ(std::count(DeathEar::heard.begin(), DeathEar::heard.end(), "record"), 1);
}

TEST_F(SmallComponents, UiListHookupStoresTheDialogueUiInTheFirstEmptyEntryOnly) {
    // The dialogue UI sits below the manager's object, as the manager's prefab holds it.
    ui->transform()->SetParent(manager->transform(), false);
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::BoxCollider>();
    auto* range = engine::GameObject::Create(std::string(scene_texts::kUiListHolderName))->AddComponent<RangeTrigger>();
    // Found while inactive too, below an active root.
    range->transform()->SetParent(engine::GameObject::Create("Level")->transform(), false);
    range->gameObject()->SetActive(false);
    // One taken entry and two empty ones: the UI must land in the second, leaving the first
    // untouched and the third empty.
    range->components = {other, nullptr, nullptr};
    auto* hookup = engine::GameObject::Create("Wiring")->AddComponent<UiListHookup>();
    engine::LogCapture log;
    hookup->gameObject()->SendMessage("HookUp");
    ASSERT_EQ(range->components.size(), 3u);
    EXPECT_EQ(range->components[0].get(), other);
    EXPECT_EQ(range->components[1].get(), ui);
    EXPECT_FALSE(range->components[2]);
    EXPECT_TRUE(log.contains(engine::LogType::Log, scene_texts::kUiListStoreLogLine));

    // With no empty entry there is nowhere to store the UI; the list must neither grow nor lose an
    // entry.
    range->components = {other, other};
    hookup->HookUp();
    EXPECT_EQ(range->components[1].get(), other) << "a full list stays as it was";
}

TEST_F(SmallComponents, UiListHookupWarnsOfAMissingObjectOrComponentAndChangesNothing) {
    // The first row has no object of the wanted name; the second has one, but with only a collider
    // on it. The name goes in through data(), so its text must be zero-terminated.
    const struct {
        const char* objectName;
        const char* warning;
    } cases[] = {{"Elsewhere", "no object named"}, {scene_texts::kUiListHolderName.data(), "has no RangeTrigger"}};
    auto* hookup = engine::GameObject::Create("Wiring")->AddComponent<UiListHookup>();
    for (const auto& c : cases) {
        auto* object = engine::GameObject::Create(c.objectName);
        auto* collider = object->AddComponent<engine::BoxCollider>();
        engine::LogCapture log;
        hookup->HookUp();
        EXPECT_TRUE(log.contains(engine::LogType::Warning, c.warning)) << c.objectName;
        EXPECT_FALSE(log.contains(engine::LogType::Log, scene_texts::kUiListHookUpLogLine)) << c.objectName;
        EXPECT_TRUE(collider->enabled());
        // Destroyed at once, not at a later step, so that the next row starts without this object.
        engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace dialogue
