/*
 * Prepares a running dialogue manager with the fixture database for save tests. SetUp builds on
 * ConversationFixture, switches sim status on, loads and adds the database, steps the runtime once
 * and then creates the listening object. Tests can then save, evaluate Lua expressions as text,
 * and ask the listener what it heard and in which order.
 */
#pragma once
// The fixture database loaded into the dialogue manager, and an object that notes the save
// service's messages it hears.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/PersistentDataManager.h"

namespace dialogue::testing {

class PersistenceEar : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PersistenceEar, engine::MonoBehaviour>& c) {
        c.method(PersistentDataManager::RecordMessage, &PersistenceEar::OnRecord);
        c.method(PersistentDataManager::ApplyMessage, &PersistenceEar::OnApply);
        c.method(PersistentDataManager::LevelWillBeUnloadedMessage, &PersistenceEar::OnUnload);
    }
    void OnRecord() { heard.push_back("record"); }
    void OnApply() { heard.push_back("apply"); }
    void OnUnload() { heard.push_back("unload"); }
    // Counts exact matches: after record, apply, record, Count("record") is 2 and Count("unload")
    // is 0.
    int Count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }
    std::vector<std::string> heard;
};

class SaveFixture : public ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        // Sim status is switched on for the manager, the Lua layer and the save service, all
        // before the database is added.
        manager->includeSimStatus = true;
        DialogueLua::setIncludeSimStatus(true);
        PersistentDataManager::includeSimStatus = true;
        fixture = DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) / "fixture_database.json");
        // A failed assertion returns from SetUp here, before the pointer is handed to the manager;
        // ear then stays null.
        ASSERT_TRUE(fixture);
        manager->GetDatabaseManager()->setDefaultDatabase(fixture.get());
        manager->AddDatabase(fixture.get());
        engine::Runtime::step();  // the controller's Start registers the quest functions
        // Created after the step, so heard holds nothing from the set-up before it.
        ear = engine::GameObject::Create("Ear")->AddComponent<PersistenceEar>();
    }

    static std::string Save() { return PersistentDataManager::GetSaveData(); }
    static std::string Text(std::string_view expression) {
        return Lua::Run(std::string(LuaReturnPrefix) + std::string(expression)).AsString();
    }

    // Owns the database, while the manager is given a raw pointer, so this must stay alive as long
    // as the manager uses it.
    std::unique_ptr<DialogueDatabase> fixture;
    PersistenceEar* ear = nullptr;
};

}  // namespace dialogue::testing
