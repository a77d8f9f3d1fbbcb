#pragma once
// The flow's tests with the dialogue engine: a dialogue manager over an empty database, so that
// saved texts can be made, applied and reset.

#include <memory>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "shell/flow/tests/FlowFixture.h"

namespace game::testing {

class MenuTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StartDialogue();
    }
    void StartDialogue() {
        database = std::make_unique<dialogue::DialogueDatabase>("Menu");
        dialogue::DialogueManagerController* manager = dialogue::DialogueManager::Instance();
        manager->GetDatabaseManager()->setDefaultDatabase(database.get());
        manager->AddDatabase(database.get());
        engine::Runtime::step();
    }
    static int Gold() { return dialogue::DialogueLua::GetVariable("Gold").AsInt(); }
    static void SetGold(int value) { dialogue::DialogueLua::SetVariable("Gold", value); }

    std::unique_ptr<dialogue::DialogueDatabase> database;
};

}  // namespace game::testing
