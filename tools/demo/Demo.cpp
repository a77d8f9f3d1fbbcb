#include "tools/demo/Demo.h"

#include <cstdio>
#include <functional>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/input/InputInjection.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/render/Snapshot.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIDriver.h"
#include "player/input/fp_InputManager.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/OutpostLevel.h"

namespace demo {

using engine::InputInjection;
using engine::KeyCode;
using engine::Runtime;

namespace {

std::string Format(const char* pattern, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// Steps frames until `done` holds, at most `limit` frames; false when it never did.
bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Runtime::step();
    }
    return done();
}

class Play {
public:
    Play(const DemoOptions& options, DemoLog& log) : options_(options), log_(log) {}

    bool Run() {
        if (!Load()) return false;
        if (!WalkToTheWarden()) return false;
        if (!TakeTheQuest()) return false;
        return true;
    }

    void Summary() {
        log_.Line("");
        log_.Line("summary:");
        log_.Line(Format("  quest \"%s\": %s", OutpostLevel::QuestName, questState_.c_str()));
        log_.Line(Format("  variable %s: %s", OutpostLevel::AgreedVariable, agreed_ ? "true" : "false"));
        log_.Line("  not played yet: the fight, the pickup, saving and the continued run");
        log_.Line(Format("  frames: %d, errors: %zu", engine::Time::frameCount(), log_.errors().size()));
    }

private:
    bool Fail(const std::string& why) {
        log_.Event("FAILED " + why);
        return false;
    }

    bool Load() {
        engine::SceneManager::LoadScene(OutpostLevel::SceneName);
        Runtime::step();  // a load completes at the end of the frame
        if (engine::SceneManager::GetActiveScene().name() != OutpostLevel::SceneName)
            return Fail("the level did not load");
        log_.Event(Format("level \"%s\" loaded", OutpostLevel::SceneName));
        // The player's input asks for the view toggle, which the default bindings lack.
        if (auto* input = fp::fp_InputManager::Instance()) {
            input->AddButton("ToggleView", KeyCode::V);
            input->UpdateDictionaries();
        }
        if (!engine::NavMeshBuilder::BuildNavMeshFromScene()) return Fail("no navigation mesh");
        log_.Event(Format("navigation mesh: %zu triangles",
                          engine::NavMesh::CalculateTriangulation().indices.size() / 3));
        player_ = engine::GameObject::Find("Player");
        zone_ = engine::Object::FindObjectOfType<ConversationZone>();
        ui_ = engine::Object::FindObjectOfType<dialogue::UnityDialogueUI>();
        if (!player_ || !zone_ || !ui_) return Fail("the level lacks its player, zone or dialogue UI");
        Runtime::step(30);  // the player settles on the floor
        LogPlayer("player stands");
        return true;
    }

    void LogPlayer(const char* what) {
        const engine::Vector3 p = player_->transform()->position();
        log_.Event(Format("%s at (%.1f, %.1f)", what, static_cast<double>(p.x), static_cast<double>(p.z)));
    }

    bool WalkToTheWarden() {
        log_.Event("key W down: walking north");
        InputInjection::PressKey(KeyCode::W);
        const bool reached = StepUntil([this] { return zone_->running(); }, 600);
        InputInjection::ReleaseKey(KeyCode::W);
        if (!reached) return Fail("the player never reached the Warden");
        LogPlayer("key W up: the player stops");
        return true;
    }

    bool TakeTheQuest() {
        const std::string choice = "I'll take care of it.";
        const auto shown = [&] {
            return ui_->IsOpen() && engine::GUIDrawList::Find(engine::GUIDrawKind::Button, choice) != nullptr;
        };
        if (!StepUntil(shown, 1200)) return Fail("the response menu never offered \"" + choice + "\"");
        Snapshot("response-menu.png");
        log_.Event("click on the button \"" + choice + "\"");
        // The mouse goes down and up on the button where the last frame drew it.
        if (!engine::UIDriver::ClickButton(choice)) return Fail("no button \"" + choice + "\" to click");
        if (!StepUntil([this] { return !zone_->running(); }, 1200)) return Fail("the conversation never ended");
        agreed_ = dialogue::DialogueLua::GetVariable(OutpostLevel::AgreedVariable).AsBool();
        questState_ = dialogue::DialogueLua::GetQuestField(OutpostLevel::QuestName, "State").AsString();
        log_.Event(Format("variable %s = %s", OutpostLevel::AgreedVariable, agreed_ ? "true" : "false"));
        log_.Event(Format("quest \"%s\" is %s", OutpostLevel::QuestName, questState_.c_str()));
        if (!agreed_ || questState_ != "active") return Fail("the chosen response did not take the quest");
        return true;
    }

    void Snapshot(const char* name) {
        if (options_.snapshots.empty() || !engine::gl::Rendering::backend()) return;
        const std::string file = options_.snapshots + "/" + name;
        if (engine::Snapshot::Save(file)) log_.Event("snapshot " + file);
    }

    const DemoOptions& options_;
    DemoLog& log_;
    engine::GameObject* player_ = nullptr;
    ConversationZone* zone_ = nullptr;
    dialogue::UnityDialogueUI* ui_ = nullptr;
    bool agreed_ = false;
    std::string questState_;
};

}  // namespace

int Demo::Run(const DemoOptions& options, DemoLog& log) {
    fp::fp_InputManager::AddEngineLookAxes();
    OutpostLevel::Register(options.databaseFile, log);
    log.Line("demo: the Outpost level, played by scripted input at 60 frames per second");
    Play play(options, log);
    const bool played = play.Run();
    play.Summary();
    if (!log.errors().empty()) log.Line(Format("demo: failed, %zu errors logged", log.errors().size()));
    return played && log.errors().empty() ? 0 : 1;
}

}  // namespace demo
