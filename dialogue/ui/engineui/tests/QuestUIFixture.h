#pragma once
// The quest windows' stage: two fixture quests in the quest table ("Find the Key" in group Gate,
// made active; "Pay the Toll", tracked) and builders for rows laid out top-down, so that the
// driver clicks what shows.

#include <string>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace dialogue::testing {

class QuestUIFixture : public EngineUIFixture {
protected:
    void SetUp() override {
        EngineUIFixture::SetUp();
        engine::Runtime::step();  // the Dialogue Manager sets up its database first
        Lua::Run(R"(
            Item['Find_the_Key'] = { Name = 'Find the Key', Group = 'Gate', State = 'unassigned',
                                     Description = 'The gate key is lost somewhere in town.',
                                     Trackable = true, Abandonable = true,
                                     Entry_Count = 1, Entry_1 = 'Ask the smith', Entry_1_State = 'active' }
            Item['Pay_the_Toll'] = { Name = 'Pay the Toll', State = 'active', Description = 'The keeper wants a coin.',
                                     Trackable = true, Track = true, Abandonable = true }
        )");
        QuestLog::SetQuestState("Find the Key", QuestState::Active);
    }

    // Rows of 30 stacked from the top of `parent`.
    static void StackRows(engine::Component* parent) {
        auto* group = parent->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        group->setChildForceExpandHeight(false);
    }
    static void Row(engine::Component* c, float height = 30.0f) {
        c->gameObject()->AddComponent<engine::LayoutElement>()->setPreferredHeight(height);
    }
    engine::Text* RowText(const std::string& name, engine::Transform* parent) {
        engine::Text* t = TextAt(name, parent);
        Row(t);
        return t;
    }
    engine::Button* RowButton(const std::string& label, engine::Transform* parent) {
        engine::Button* b = MakeButton(label, {0, 0}, {160, 30}, parent);
        Row(b);
        return b;
    }
};

}  // namespace dialogue::testing
