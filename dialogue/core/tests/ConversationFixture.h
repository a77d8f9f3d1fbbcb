/*
 * Builds small conversation databases in code and runs them against a test UI on a clock moved by
 * hand. A test makes conversations, entries and links with the builder, calls Finish for the
 * database, and passes that to the fixture's Start. Run then advances the dialogue clock and the
 * engine frames together, while callbacks collect the spoken texts and count the ends. The builder
 * owns the database and must outlive its use.
 */
#pragma once
// Conversations assembled by hand: a small database builder, and a fixture with the dialogue
// manager, a test UI, a main camera, and a model, view, sequencer and controller put together
// as the dialogue manager does.

#include <memory>
#include <string>
#include <vector>

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tests/TestDialogueUI.h"
#include "dialogue/sequencer/Sequencer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace dialogue::testing {

// Actors: 1 Player (PC), 2 NPC.
struct DatabaseBuilder {
    Template t = Template::WithDefaultFields();
    std::unique_ptr<DialogueDatabase> db = std::make_unique<DialogueDatabase>("Built");
    // Holds the conversations until Finish hands them to the database; before that the database
    // has just its actors.
    std::vector<std::shared_ptr<Conversation>> conversations;

    DatabaseBuilder() { db->actors = {t.CreateActor(1, "Player", true), t.CreateActor(2, "NPC", false)}; }

    Conversation* Conv(int id, const std::string& title) {
        auto c = t.CreateConversation(id, title);
        c->SetActorID(1);
        c->SetConversantID(2);
        conversations.push_back(c);
        return c.get();
    }
    // Speaker and listener are opposites: actor 1 speaks to 2, and any other actor speaks to 1.
    // Entry 0 gets the title START. The returned pointer survives later additions, because the
    // conversation stores pointers to entries and not the entries themselves.
    DialogueEntry* Entry(Conversation* c, int id, int actor, const std::string& text, const std::string& menu = "") {
        auto e = t.CreateDialogueEntry(id, c->id, id == 0 ? "START" : "");
        e->SetActorID(actor);
        e->SetConversantID(actor == 1 ? 2 : 1);
        e->SetDefaultDialogueText(text);
        if (!menu.empty()) e->SetDefaultMenuText(menu);
        c->dialogueEntries.push_back(std::move(e));
        return c->dialogueEntries.back().get();
    }
    // START (entry 0) linked to `count` lines of the NPC, "Line 1" to "Line <count>".
    Conversation* Lines(int id, const std::string& title, int count) {
        Conversation* c = Conv(id, title);
        DialogueEntry* start = Entry(c, 0, 1, "");
        for (int i = 1; i <= count; ++i) Link(start, Entry(c, i, 2, "Line " + std::to_string(i)));
        return c;
    }
    static void Link(DialogueEntry* from, const DialogueEntry* to) {
        // Both ends carry their conversation's id, so a link may also lead into another
        // conversation.
        from->outgoingLinks.emplace_back(from->conversationID, from->id, to->conversationID, to->id);
    }
    DialogueDatabase* Finish() {
        // Call this once, after the last Conv; a conversation made later would not be in the
        // database.
        for (auto& c : conversations) db->AddConversation(c);
        return db.get();
    }
};

class ConversationFixture : public engine::testing::EngineTest {
public:
    // Notes the texts of the line ends it hears.
    class Recorder : public engine::MonoBehaviour {
    public:
        static void Describe(engine::reflection::ClassBuilder<Recorder, engine::MonoBehaviour>& c) {
            // Registers the handler under the view's message name, which ties OnLineEnd to that
            // message whatever the method is called.
            c.method(ConversationView::LineEndMessage, &Recorder::OnLineEnd);
        }
        void OnLineEnd(Subtitle s) { lineEnds.push_back(s.formattedText.text); }
        std::vector<std::string> lineEnds;
    };

protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With the custom clock, dialogue time stands still between calls to Run, so timings do
        // not depend on how fast the test executes.
        DialogueTime::setMode(TimeMode::Custom);
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        {
            // Keeps the log output of creating the manager out of the test's own log; the capture
            // ends with this block.
            engine::LogCapture quiet;
            manager = DialogueManager::Instance();
        }
        ui = engine::GameObject::Create("UI")->AddComponent<TestDialogueUI>();
        manager->setDialogueUI(ui);
        actor = engine::GameObject::Create("Player")->transform();
        conversant = engine::GameObject::Create("NPC")->transform();
    }

    // Model, view, sequencer and controller for the conversation, made the active one.
    void Start(DialogueDatabase* database, const std::string& title) {
        // Starting a second conversation from the same database skips the add. The assignment
        // inside the call remembers which database was added last.
        if (database != loaded) manager->AddDatabase(loaded = database);
        auto model = std::make_unique<ConversationModel>(manager->MergedDatabase(), title, actor, conversant, false,
                                                         EntryValidityCallback());
        view = manager->gameObject()->AddComponent<ConversationView>();
        view->Initialize(ui, manager->CreateSequencer(), manager->displaySettings,
                         ConversationView::LineSpokenCallback::Lambda([this](const Subtitle& s) {
                             spoken.push_back(s.formattedText.text);
                         }));
        controller = std::make_shared<ConversationController>(
            std::move(model), view, manager->displaySettings->inputSettings->alwaysForceResponseMenu,
            [this](ConversationController&) { ++ended; });
        // The manager gets a plain pointer, while the fixture's shared pointer keeps the
        // controller alive.
        manager->conversationController = controller.get();
    }

    // Steps the dialogue clock and the frames on by `seconds` in tenths.
    void Run(float seconds) {
        // A span that is not a whole number of tenths is rounded up: Run(0.25) takes three steps
        // and moves the clock by 0.3. Zero or less takes none.
        for (float t = 0; t < seconds; t += 0.1f) {
            now += 0.1f;
            // The clock is set before the frame is stepped, so code running in that frame already
            // sees the new time.
            DialogueTime::setTime(now);
            engine::Runtime::step();
        }
    }

    DialogueManagerController* manager = nullptr;
    TestDialogueUI* ui = nullptr;
    engine::Transform* actor = nullptr;
    engine::Transform* conversant = nullptr;
    DialogueDatabase* loaded = nullptr;
    ConversationView* view = nullptr;
    std::shared_ptr<ConversationController> controller;
    std::vector<std::string> spoken;
    int ended = 0;
    // Carries over from one Run to the next, so the dialogue clock never jumps back within a test.
    float now = 0.0f;
};

}  // namespace dialogue::testing
