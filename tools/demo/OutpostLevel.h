#pragma once
// The demo's level, "Outpost", built in code as a scene: a floor and walls with colliders, a
// navigation mesh over them, the first-person player, the Warden with the conversation zone
// around him, and a target on the range behind the inner wall. The dialogue manager loads the
// level's database from its file as an asset.

#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/core/conversation/Response.h"
#include "dialogue/core/conversation/Subtitle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace demo {

class DemoLog;

// Starts its conversation through the dialogue manager when the player walks into its trigger,
// freezes the player's input while it runs and gives it back at the end.
class ConversationZone : public engine::MonoBehaviour {
public:
    std::string conversation;
    engine::Ref<engine::Transform> conversant;
    DemoLog* log = nullptr;

    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;

    bool running() const { return running_; }
    int conversationsEnded() const { return ended_; }

private:
    void Begin(engine::Transform* player);
    void End();
    engine::Ref<engine::GameObject> player_;
    bool running_ = false;
    int ended_ = 0;
};

// Writes the conversation's lines and menus into the demo log; sits on the dialogue manager,
// which hears every line of every conversation.
class ConversationLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ConversationLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    void OnConversationLine(dialogue::Subtitle subtitle);
    void OnConversationResponseMenu(std::vector<dialogue::Response> responses);
};

class OutpostLevel {
public:
    static constexpr const char* SceneName = "Outpost";
    static constexpr const char* DatabaseResource = "Databases/Outpost";
    static constexpr const char* QuestName = "Clear the Range";
    static constexpr const char* AgreedVariable = "Agreed";

    // Registers the scene and the database asset read from `databaseFile`.
    static void Register(const std::filesystem::path& databaseFile, DemoLog& log);
};

}  // namespace demo
