/*
 * Tests the components that start barks by themselves, on an event or after a random wait, and
 * what they keep between barks. A helper builds a starter on an object of its own that barks
 * through the conversant, whose UI records the text and the start time. The tests then call the
 * event handlers directly or let the engine run. They check who is addressed, when a starter set
 * to run once goes away, what caching freezes, and how the sequential index travels through a
 * save.
 */
#include <gtest/gtest.h>

#include "dialogue/core/database/Field.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/BarkOnIdle.h"
#include "dialogue/quests/BarkTrigger.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;

// Notes each line with its listener, and lets it go at once unless told to hold it.
class HeardUI : public engine::MonoBehaviour, public IBarkUI {
public:
    static void Describe(engine::reflection::ClassBuilder<HeardUI, engine::MonoBehaviour>& c) {
        c.method(BarkController::BarkStartMessage, &HeardUI::OnStart);
    }
    // With hold left false the UI reports itself as not playing as soon as it has the line, so a
    // bark has no UI to wait for and can end inside the call that began it.
    void Bark(const Subtitle& subtitle) override {
        shown.push_back(subtitle.formattedText.text);
        playing = hold;
    }
    void Hide() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    void OnStart(engine::Transform*) { times.push_back(engine::Time::time()); }
    bool hold = false;
    bool playing = false;
    std::vector<std::string> shown;
    std::vector<float> times;
};

// Hears who a bark was addressed to.
class ListenerEar : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ListenerEar, engine::MonoBehaviour>& c) {
        c.method(BarkController::BarkStartMessage, &ListenerEar::OnStart);
    }
    void OnStart(engine::Transform*) { ++heard; }
    int heard = 0;
};

// "Barks": three NPC lines, the second with a sequence and markup. "Talk" for a running
// conversation. Actor 3, the merchant, has a display name per language.
class BarkStarters : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        auto merchant = b.t.CreateActor(3, "Merchant", false);
        Field::SetValueText(merchant->fields, "Display Name", "Trader Joss");
        Field::SetValueText(merchant->fields, "Display Name de", "Haendler Joss");
        b.db->actors.push_back(merchant);
        Conversation* barks = b.Conv(1, "Barks");
        DialogueEntry* start = b.Entry(barks, 0, 1, "");
        for (int i = 1; i <= 3; ++i) {
            // The second line is the odd one out, with markup and a 5 second sequence, so that a
            // test can tell whether the two were processed. The links are made in the order 1, 2,
            // 3, which is the order of a sequential bark.
            DialogueEntry* line = b.Entry(barks, i, 2, i == 2 ? "Line [em1]2[/em1]" : "Line " + std::to_string(i));
            if (i == 2) line->SetSequence("Delay(5)");
            DatabaseBuilder::Link(start, line);
        }
        Conversation* talk = b.Conv(3, "Talk");
        DatabaseBuilder::Link(b.Entry(talk, 0, 1, ""), b.Entry(talk, 1, 2, "Talking"));
        manager->AddDatabase(b.Finish());
        engine::Runtime::step();
        npcUI = conversant->gameObject()->AddComponent<HeardUI>();
    }

    // A bark starter on the NPC, set up before it wakes.
    template <class T>
    T* Make(BarkOrder order = BarkOrder::Sequential) {
        // On an inactive object the component does not wake when added; it does so at
        // SetActive(true), with conversation, conversant and order in place. The starter has an
        // object of its own, so destroying it leaves the barker alone.
        engine::GameObject* go = engine::GameObject::Create("Starter");
        go->SetActive(false);
        T* starter = go->AddComponent<T>();
        starter->conversation = "Barks";
        starter->conversant = conversant;
        starter->barkOrder = order;
        go->SetActive(true);
        return starter;
    }

    // Reuses the collider that is there, so repeated calls for one object do not pile up bodies.
    engine::Collider* Body(engine::Transform* t) {
        auto* c = t->gameObject()->GetComponent<engine::BoxCollider>();
        return c ? c : t->gameObject()->AddComponent<engine::BoxCollider>();
    }

    DatabaseBuilder b;
    HeardUI* npcUI = nullptr;
    engine::LogCapture log;
};

TEST_F(BarkStarters, TriggerEnterBarksAtTheEntererOrTheTargetTestingTheEnterer) {
    auto* trigger = Make<BarkTrigger>();
    trigger->trigger = DialogueTriggerEvent::OnTriggerEnter;
    trigger->condition = Condition();
    trigger->condition->acceptedTags = {"Player"};
    actor->gameObject()->setTag("Player");
    auto* playerEar = actor->gameObject()->AddComponent<ListenerEar>();
    engine::Transform* stranger = engine::GameObject::Create("Stranger")->transform();
    auto* strangerEar = stranger->gameObject()->AddComponent<ListenerEar>();

    trigger->OnTriggerEnter(Body(stranger));  // not a Player: no bark
    trigger->OnTriggerEnter(Body(actor));
    EXPECT_EQ(npcUI->shown.size(), 1u);
    EXPECT_EQ(playerEar->heard, 1);
    EXPECT_EQ(strangerEar->heard, 0);

    engine::Transform* post = engine::GameObject::Create("Post")->transform();
    auto* postEar = post->gameObject()->AddComponent<ListenerEar>();
    // A target takes the enterer's place as listener but not as the one tested. The stranger still
    // fails on the tag, and the player's entry is now heard at the post while the player's own
    // count stays at 1.
    trigger->target = post;
    trigger->OnTriggerEnter(Body(stranger));  // the condition still tests the enterer
    EXPECT_EQ(postEar->heard, 0);
    trigger->OnTriggerEnter(Body(actor));
    EXPECT_EQ(postEar->heard, 1);
    EXPECT_EQ(playerEar->heard, 1);
}

TEST_F(BarkStarters, ListeningToItsOwnBarkersEndBarksOnceWithoutRecursing) {
    // On the barker itself: the end of its own bark (line 1 waits for nothing) arrives while
    // the trigger is still barking.
    auto* trigger = conversant->gameObject()->AddComponent<BarkTrigger>();
    trigger->conversation = "Barks";
    // The component woke when it was added, before its fields were set, so the test hands it a
    // history itself.
    trigger->barkHistory = std::make_shared<BarkHistory>(BarkOrder::Sequential);
    trigger->trigger = DialogueTriggerEvent::OnBarkEnd;
    trigger->OnBarkEnd(actor);
    engine::Runtime::step(3);
    EXPECT_EQ(npcUI->shown, std::vector<std::string>{"Line 1"});
}

TEST_F(BarkStarters, OnceKeepsAFalseConditionAndGoesWhenAConversationBlocks) {
    auto* stays = Make<BarkTrigger>();
    stays->once = true;
    stays->condition = Condition();
    stays->condition->luaConditions = {"false"};
    stays->OnUse();
    engine::Runtime::step();
    EXPECT_TRUE(static_cast<bool>(engine::Ref<BarkTrigger>(stays)));

    manager->setDialogueUI(ui);
    DialogueManager::StartConversation("Talk", actor, conversant);
    ASSERT_TRUE(DialogueManager::IsConversationActive());
    auto* blocked = Make<BarkTrigger>();
    // Taken while the component exists. The reference can be asked afterwards whether its object
    // is gone, which the plain pointer cannot.
    engine::Ref<BarkTrigger> blockedRef(blocked);
    blocked->once = true;
    blocked->OnUse();
    engine::Runtime::step();
    EXPECT_FALSE(static_cast<bool>(blockedRef));
    EXPECT_TRUE(npcUI->shown.empty());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "barks are not allowed during conversations"));
}

TEST_F(BarkStarters, CachedLinesBarkPlainWithoutSequencesAndKeepTheirConditions) {
    DialogueEntry* third = b.db->GetConversation("Barks")->GetDialogueEntry(3);
    third->condition = "Variable['Open'] == true";
    DialogueLua::SetVariable("Open", true);
    auto* trigger = Make<BarkTrigger>();
    trigger->cacheBarkLines = true;
    for (int i = 0; i < 3; ++i) {
        trigger->OnUse();
        if (i == 0) DialogueLua::SetVariable("Open", false);  // later state changes nothing
    }
    EXPECT_EQ(npcUI->shown, (std::vector<std::string>{"Line 1", "Line [em1]2[/em1]", "Line 3"}));
    EXPECT_EQ(BarkController::LastSequencer(), nullptr);
    EXPECT_EQ(trigger->sequencer(), nullptr);
}

// The index is kept under the name the barker's state is saved under: neither a save and load
// nor a change of language loses it.
TEST_F(BarkStarters, SequentialIndexSurvivesSaveLoadAndLanguage) {
    auto* name = conversant->gameObject()->AddComponent<OverrideActorName>();
    // The override names an actor whose display name differs by language, "Trader Joss" or
    // "Haendler Joss". An index kept under the displayed name would be lost when the language
    // changes below.
    name->overrideName = "Merchant";
    name->useLocalizedNameInDatabase = true;
    auto* trigger = Make<BarkTrigger>();
    trigger->OnUse();
    trigger->OnUse();
    ASSERT_EQ(trigger->BarkHistoryIndex(), 2);
    const std::string text = PersistentDataManager::GetSaveData();
    ASSERT_NE(text.find("BarkIndex=2"), std::string::npos) << text;

    Localization::SetLanguage("de");
    // Removed at once, so the old trigger cannot pass its index on; what the new one gets has to
    // come from the saved text.
    engine::Object::DestroyImmediate(trigger->gameObject());
    ASSERT_TRUE(PersistentDataManager::ApplySaveData(text));
    auto* again = Make<BarkTrigger>();
    EXPECT_EQ(again->BarkHistoryIndex(), 0);
    PersistentDataManager::Apply();
    EXPECT_EQ(again->BarkHistoryIndex(), 2);
    npcUI->shown.clear();
    again->OnUse();
    EXPECT_EQ(npcUI->shown, std::vector<std::string>{"Line 3"});
}

TEST_F(BarkStarters, IdleBarksAfterItsRandomWaitAndSkipsWhileTheClockIsPaused) {
    auto* idle = Make<BarkOnIdle>();
    idle->minSeconds = 5;
    idle->maxSeconds = 10;
    const float started = engine::Time::time();
    engine::Runtime::step();  // Start
    // The loop leaves at the first bark. Its cap of 660 frames is 11 seconds at 60 frames a
    // second, a little over the longest wait, so a missing bark fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 11 * 60 && npcUI->times.empty(); ++i) engine::Runtime::step();
    ASSERT_EQ(npcUI->times.size(), 1u);
    EXPECT_GE(npcUI->times[0] - started, 5.0f);
    EXPECT_LE(npcUI->times[0] - started, 10.1f);

    DialogueTime::setIsPaused(true);
    // Thirty seconds is three times the longest wait, so a clock that ran on would have brought at
    // least one more bark.
    engine::Runtime::runFor(30.0f);
    EXPECT_EQ(npcUI->times.size(), 1u);
    DialogueTime::setIsPaused(false);
    engine::Runtime::runFor(10.1f);  // still looping
    EXPECT_EQ(npcUI->times.size(), 2u);

    idle->setEnabled(false);  // loops on without barking
    engine::Runtime::runFor(30.0f);
    EXPECT_EQ(npcUI->times.size(), 2u);
}

}  // namespace
}  // namespace dialogue
