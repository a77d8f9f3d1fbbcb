/*
 * Plays the game through its menu and levels by injected keys, mouse moves and clicks, and reports
 * how it went. Demo::Run sets up the process-wide state, lets one Play run the script, prints its
 * summary and turns the result into an exit code. The script is a chain of stages returning bool,
 * joined by &&, so the first failure skips the rest. Stages inject input and then step frames,
 * mostly through StepUntil, which waits for a condition with a frame limit and also notices a
 * request to stop. References to scene objects are looked up anew in each playable level.
 */
#include "tools/demo/Demo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

#include "combat/hud/fp_HudGui.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/quests/GameSaver.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/input/InputInjection.h"
#include "engine/math/SystemRandom.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Snapshot.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIDriver.h"
#include "engine/widgetkit/UILabel.h"
#include "framework/utility/fp_Utility.h"
#include "player/input/fp_InputManager.h"
#include "tools/demo/AmmunitionRecord.h"
#include "tools/demo/ConversationFreeze.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/OutpostLevel.h"
#include "tools/demo/OutpostFight.h"
#include "tools/demo/LevelParts.h"
#include "tools/demo/CavesLevel.h"
#include "tools/demo/GameFlow.h"
#include "tools/demo/GameLogs.h"
#include "levels/doors/Doors.h"
#include "levels/sequences/AnimatedSequences.h"
#include "levels/sequences/FadeSequences.h"
#include "effects/lightning/LightningBolt.h"
#include "shell/flow/FadeScreen.h"
#include "shell/rules/InventoryTally.h"
#include "shell/rules/TemperatureController.h"
#include "shell/settings/PreferenceKeys.h"
#include "engine/audio/AudioLog.h"
#include "tools/demo/SavedGame.h"
#include "tools/demo/TargetLog.h"

namespace demo {

using engine::InputInjection;
using engine::KeyCode;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

namespace {

// The values go through C varargs: pass a std::string as c_str() and keep the types matched to the
// pattern. Text beyond 511 characters is cut off, not overrun.
std::string Format(const char* pattern, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// What the script looks at after every frame it steps (a snapshot of a passing moment), and
// the caller's own look (the window's pace).
std::function<void()> afterEachFrame;
std::function<void()> onFrame;
std::function<bool()> stopRequested;
// Once set it stays set for the run: each later StepUntil gives up before its first frame unless
// its condition already holds, so the script unwinds quickly. Fail stays silent meanwhile, and
// Demo::Run clears the flag for the next run.
bool stopped = false;

// Every frame of the script goes through here.
void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        // Both looks come after the frame is complete, so what they read, and a snapshot they
        // take, belongs to the frame just stepped.
        Runtime::step();
        if (afterEachFrame) afterEachFrame();
        if (onFrame) onFrame();
    }
}

// Steps frames until `done` holds, at most `limit` frames; false when it never did, or when the
// script is asked to stop.
bool StepUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame and once more after the last, so a limit of 30
    // means at most 30 frames and 31 tests. Many conditions also inject input while they are not
    // yet met; the Step that follows delivers it.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (stopped || (stopRequested && stopRequested())) {
            stopped = true;
            return false;
        }
        Step();
    }
    return done();
}

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.0f, v.z); }

// One run of the script with all it remembers between stages. It keeps references to the options
// and the log, which must outlive it, and hands callbacks holding its own address to the scene
// manager and to afterEachFrame, which Run takes back before it returns.
class Play {
public:
    Play(const DemoOptions& options, DemoLog& log) : options_(options), log_(log) {}

    bool Run() {
        Step();  // the kept objects wake: the database is in Lua
        log_.Line("demo: saved games in " + engine::PlayerPrefs::filePath().string());
        game_ = engine::Object::FindObjectOfType<GameLog>();
        // Notes each level for the log and for the summary's list. Registered before the menu is
        // opened, so that the menu is on the list as well.
        loaded_ = engine::SceneManager::sceneLoaded().AddListener([this](engine::Scene scene, engine::LoadSceneMode) {
            log_.Event(Format("level \"%s\" loaded (build index %d)", scene.name().c_str(), scene.buildIndex()));
            levels_.push_back(scene.name());
        });
        afterEachFrame = [this] {
            // One try: a picture that cannot be written is reported once, not every frame after.
            if (!strikeTaken_ && game_ && game_->strikeInFullView()) {
                strikeTaken_ = true;
                Snapshot("strike.png");
            }
        };
        LookForTheSave();
        if (game_) {
            // The reason not to save, empty when saving is fine, reaches the game's log before
            // that component is enabled. LookForTheSave must have run by then, as it decides the
            // reason.
            game_->refusal = keepSaving_;
            game_->setEnabled(true);
        }
        // The save found, or not, picks the middle part; both ways then share the rest of the
        // game. A failure falls through to the clean-up below instead of returning past it.
        const bool played = OpenTheMenu() && (continued_ ? Continue() : Fresh()) && PlayOnToTheMenu();
        // The listener and the frame callback capture this object, so neither may stay registered
        // after it is gone.
        engine::SceneManager::sceneLoaded().RemoveListener(loaded_);
        afterEachFrame = nullptr;
        return played;
    }

    const std::string& saveFailed() const { return saveFailed_; }

    // Runs after success and failure alike, when the level may already be gone. The hits and
    // deaths come from shared tallies and the quest from Lua, while the ammunition line is left
    // out when the player's record no longer exists.
    void Summary() {
        log_.Line("");
        log_.Line("summary:");
        log_.Line(continued_ ? "  run: continued from the saved game" : "  run: played from the start");
        log_.Line(Format("  quest \"%s\": %s", OutpostLevel::QuestName, QuestState().c_str()));
        log_.Line(Format("  variable %s: %s", OutpostLevel::AgreedVariable, Agreed() ? "true" : "false"));
        if (const std::optional<Ammunition> ammo = Ammo())
            log_.Line(Format("  ammunition: %d in the clip, %d in reserve", ammo->clip, ammo->reserve));
        // A continued run starts after the fights and the save, so it has nothing to tell about
        // them.
        if (!continued_) {
            log_.Line(Format("  target: %s after %d hits", target_ && target_->dead ? "dead" : "standing", hits_));
            for (const std::shared_ptr<SoldierTally>& s : soldiers_)
                log_.Line(Format("  %s: %s after %d hits, %d rounds fired from cover", s->name.c_str(),
                                 s->dead ? "dead" : "standing", s->hits, s->coverShots));
            log_.Line(!saveFailed_.empty() ? "  saved: failed (" + saveFailed_ + ")"
                      : savedAt_.empty()   ? "  saved: no"
                                           : "  saved: " + savedAt_);
        }
        std::string levels;
        // Joins the names in loading order, so levels A, B and C read "A > B > C"; a level loaded
        // twice is listed twice.
        for (const std::string& name : levels_) levels += (levels.empty() ? "" : " > ") + name;
        log_.Line("  levels: " + levels);
        log_.Line("  tally stored: " + engine::PlayerPrefs::GetString(game::PreferenceKeys::ItemCounts, "none"));
        log_.Line(Format("  lightning strikes: %d", game_ ? game_->strikes() : 0));
        log_.Line(completed_ ? "  completed: back at the menu" : "  completed: no");
        log_.Line(Format("  frames: %d, errors: %zu", engine::Time::frameCount(), log_.errors().size()));
    }

private:
    // Returns false in every case, so that a stage can report and leave in one statement. A stop
    // that was asked for also makes the waits fail, but it is not logged as a failure.
    bool Fail(const std::string& why) {
        if (!stopped) log_.Event("FAILED " + why);
        return false;
    }

    // ---- the save ----

    void LookForTheSave() {
        if (options_.fresh) {
            log_.Event("--new: playing from the start; a saved game is replaced by the pause menu's save");
            return;
        }
        const SavedGame save = SavedGame::Find(OutpostLevel::SaveSlot, log_);
        switch (save.found) {
            case SavedGame::Found::None:
                log_.Event("no saved game: playing from the start");
                break;
            case SavedGame::Found::Broken:
                log_.Event("the saved game in " + save.file.string() + " cannot be used: " + save.reason);
                if (!save.keptAs.empty())
                    log_.Event("the broken file is kept aside as " + save.keptAs.string());
                else
                    keepSaving_ = "the broken save could not be kept aside";
                log_.Event("playing from the start");
                break;
            case SavedGame::Found::Sound:
                log_.Event("saved game found in " + save.file.string() + " (slot " +
                           std::to_string(OutpostLevel::SaveSlot) + "): continuing");
                // From here the run clicks the continue button, takes the Continue stages and
                // leaves the fights out of its summary.
                continued_ = true;
                break;
        }
    }

    // ---- the level ----

    bool FindTheLevel(const char* level = OutpostLevel::SceneName) {
        // Must run again after each change of level, since the references it fills point at the
        // objects of one scene. The scene's name is checked first, so a load that went wrong is
        // reported as such and not as a missing player.
        if (engine::SceneManager::GetActiveScene().name() != level) return Fail(std::string("the level ") + level + " did not load");
        if (!engine::NavMeshBuilder::BuildNavMeshFromScene()) return Fail("no navigation mesh");
        // Three indices make one triangle: 36 indices are logged as 12 triangles.
        log_.Event(Format("navigation mesh: %zu triangles",
                          engine::NavMesh::CalculateTriangulation().indices.size() / 3));
        player_ = engine::GameObject::Find("Player");
        talk_ = player_ ? player_->GetComponent<ConversationFreeze>() : nullptr;
        ui_ = engine::Object::FindObjectOfType<dialogue::UnityDialogueUI>();
        // Replaced only when the level has a target, so the Outpost's tally is still there for the
        // summary after the Caves have loaded.
        if (auto* target = engine::Object::FindObjectOfType<TargetLog>()) target_ = target->tally();
        if (!player_ || !talk_ || !ui_) return Fail("the level lacks its player or the dialogue UI");
        body_ = player_->GetComponent<game::TemperatureController>();
        cold_ = player_->GetComponent<TemperatureLog>();
        if (!body_ || !cold_) return Fail("the player lacks the body temperature");
        // The count as the Outpost begins; WaitForTheChain later looks for any change from it.
        // Other levels must not overwrite it.
        if (std::string_view(level) == OutpostLevel::SceneName) successorLock_ = game::CutsceneStep::lockCount;
        ammo_ = player_->GetComponent<AmmunitionRecord>();
        hud_ = player_->GetComponent<fp::fp_HudGui>();
        eye_ = player_->GetComponentInChildren<engine::Camera>();
        return true;
    }

    // The player's input asks for the view toggle, which the default bindings lack: bound as
    // soon as the level is there, before the player's first Update.
    bool BindTheViewToggle() {
        // Does nothing when the binding is already made or no player exists yet, so it can be
        // called every frame. ArriveIn clears the flag when a new level needs the binding again.
        if (viewToggleBound_ || engine::GameObject::Find("Player") == nullptr) return false;
        if (auto* input = fp::fp_InputManager::Instance()) {
            input->AddButton("ToggleView", KeyCode::V);
            input->UpdateDictionaries();
            viewToggleBound_ = true;
        }
        return viewToggleBound_;
    }

    void LogPlayer(const char* what) {
        if (!player_) return;  // the level has gone
        const Vector3 p = player_->transform()->position();
        log_.Event(Format("%s at (%.1f, %.1f)", what, static_cast<double>(p.x), static_cast<double>(p.z)));
    }

    // Empty when the player's record is missing or destroyed, as between levels; callers must test
    // it before reading the rounds.
    std::optional<Ammunition> Ammo() const {
        if (!ammo_) return std::nullopt;
        return ammo_->Current();
    }

    // What the HUD drew in the last frame, its texts in drawing order.
    std::string HudTexts() const {
        std::string shown;
        if (!hud_) return shown;
        // The draw list is shared by the whole GUI, so just the commands owned by this HUD count.
        // Empty texts are skipped and the others joined by single spaces.
        for (const engine::GUIDrawCommand& draw : engine::GUIDrawList::commands()) {
            if (draw.ownerInstanceId != hud_->GetInstanceID() || draw.text.empty()) continue;
            if (!shown.empty()) shown += ' ';
            shown += draw.text;
        }
        return shown;
    }

    void LogAmmo(const char* what) {
        const std::optional<Ammunition> ammo = Ammo();
        if (!ammo) return;
        log_.Event(Format("%s: %d in the clip, %d in reserve (HUD: %s)", what, ammo->clip, ammo->reserve,
                          HudTexts().c_str()));
    }

    static bool Agreed() { return dialogue::DialogueLua::GetVariable(OutpostLevel::AgreedVariable).AsBool(); }
    static std::string QuestState() {
        return dialogue::DialogueLua::GetQuestField(OutpostLevel::QuestName, "State").AsString();
    }
    void LogQuest() {
        log_.Event(Format("variable %s = %s", OutpostLevel::AgreedVariable, Agreed() ? "true" : "false"));
        log_.Event(Format("quest \"%s\" is %s", OutpostLevel::QuestName, QuestState().c_str()));
    }

    // ---- moving: the mouse turns, W walks ----

    // The degrees to turn right to face `point`, on the ground.
    float Bearing(Vector3 point) const {
        // Both directions are flattened, so looking up or down does not disturb the angle. Facing
        // along +z with the point straight along +x gives 90: turn right; a point along -x gives
        // -90.
        const Vector3 facing = Flat(eye_->transform()->forward());
        const Vector3 toward = Flat(point - player_->transform()->position());
        return Vector3::SignedAngle(facing, toward, Vector3::up);
    }

    // The turn shrinks as the angle closes, so the view settles on the point instead of swinging
    // past it at full speed. A bearing of 10 gives a move of 4; from 30 degrees on the clamp holds
    // it at 12.
    static Vector2 MouseFor(float bearing) { return Vector2(std::clamp(bearing * 0.4f, -12.0f, 12.0f), 0.0f); }

    // The degrees to look up to face `point` (negative: down).
    float Pitch(Vector3 point) const {
        const Vector3 facing = eye_->transform()->forward();
        const Vector3 toward = point - eye_->transform()->position();
        // The angle of the view above the ground, in radians; the wanted angle is found the same
        // way, and the factor below turns the difference into degrees. From a level view, a point
        // 1 up and 1 ahead gives 45.
        const float now = std::atan2(facing.y, Flat(facing).magnitude());
        const float wanted = std::atan2(toward.y, Flat(toward).magnitude());
        return (wanted - now) * 57.29578f;
    }

    // The mouse that turns toward `point` in both directions.
    Vector2 MouseToward(Vector3 point) const {
        return Vector2(std::clamp(Bearing(point) * 0.4f, -12.0f, 12.0f), std::clamp(Pitch(point) * 0.4f, -12.0f, 12.0f));
    }

    // Back to a level view, as the walks and the range expect.
    void LookLevel() {
        StepUntil(
            [&] {
                // A point 10 units ahead at the eye's own height, taken afresh each frame. Its
                // pitch is zero by construction, so the difference that Pitch returns is just what
                // the view has to lose.
                const Vector3 ahead = eye_->transform()->position() + Flat(eye_->transform()->forward()).normalized() * 10.0f;
                const float pitch = Pitch(ahead);
                if (std::fabs(pitch) < 0.1f) return true;
                InputInjection::MoveMouse(Vector2(0.0f, std::clamp(pitch * 0.4f, -12.0f, 12.0f)));
                return false;
            },
            120);
    }

    // Return gives the mouse to the game (the look ignores a free cursor).
    void TakeTheMouse() {
        // Nothing is pressed when the cursor is already locked, which lets each walk, turn and
        // shot begin with this call.
        if (fp::fp_Utility::LockCursor()) return;
        log_.Event("key Return: the game takes the mouse");
        InputInjection::TapKey(KeyCode::Return);
        Step();
    }

    bool TurnToward(Vector3 point, const char* what) {
        TakeTheMouse();
        // Turns on the spot and corrects the bearing alone, leaving the pitch as it is. Half a
        // degree is close enough; 600 frames are 10 seconds at the script's 60 frames per second.
        const bool faced = StepUntil(
            [&] {
                const float bearing = Bearing(point);
                if (std::fabs(bearing) < 0.5f) return true;
                InputInjection::MoveMouse(MouseFor(bearing));
                return false;
            },
            600);
        if (!faced) return Fail(std::string("the player never turned toward ") + what);
        log_.Event(std::string("mouse moved: the player faces ") + what);
        return true;
    }

    // Turns toward `point` and walks there, until within `reach` or `done` holds.
    bool WalkTo(Vector3 point, float reach, const char* what, const std::function<bool()>& done = {}) {
        TakeTheMouse();
        log_.Event(std::string("key W down: walking to ") + what);
        bool walking = false;
        const bool reached = StepUntil(
            [&] {
                if (done && done()) return true;
                // A caller's own condition replaces the distance test, which is why such calls
                // pass a reach of 0. The walk then goes on past the nearest point until the effect
                // itself is seen, such as rounds gained or a door opening.
                if (!done && Flat(point - player_->transform()->position()).magnitude() < reach) return true;
                const float bearing = Bearing(point);
                if (std::fabs(bearing) > 0.5f) InputInjection::MoveMouse(MouseFor(bearing));
                // The steering is a straight line at the point, with no path finding, so walls
                // must be passed by way of points chosen by the caller. Beyond 20 degrees the
                // player stands and turns: at a bearing of 90 the key is up, at 15 it is down.
                const bool ahead = std::fabs(bearing) < 20.0f;
                // The key is touched just when the state changes, not pressed again in every
                // frame.
                if (ahead != walking) {
                    walking = ahead;
                    if (walking)
                        InputInjection::PressKey(KeyCode::W);
                    else
                        InputInjection::ReleaseKey(KeyCode::W);
                }
                return false;
            },
            1800);
        // Released however the wait ended, so that a failed or stopped walk does not leave the key
        // held down.
        InputInjection::ReleaseKey(KeyCode::W);
        Step();  // the release lands before any next press
        if (!reached) {
            LogPlayer("the player stopped");
            return Fail(std::string("the player never reached ") + what);
        }
        LogPlayer("key W up: the player stops");
        return true;
    }

    // ---- the first run ----

    // ---- the menu ----

    bool OpenTheMenu() {
        engine::SceneManager::LoadScene(scenes::MainMenu);
        Step();  // a load completes at the end of the frame
        if (engine::SceneManager::GetActiveScene().name() != scenes::MainMenu) return Fail("the main menu did not load");
        const std::string button = continued_ ? MainMenu::ContinueButton : MainMenu::NewGameButton;
        // The button is looked for among what the GUI drew, so it must have appeared on screen
        // before the click is tried.
        if (!StepUntil([&] { return engine::GUIDrawList::Find(engine::GUIDrawKind::Button, button) != nullptr; }, 60))
            return Fail("the main menu shows no button \"" + button + "\"");
        Step(120);  // the menu fades in
        Snapshot("menu.png");
        log_.Event("click on the button \"" + button + "\"");
        if (!engine::UIDriver::ClickButton(button)) return Fail("no button \"" + button + "\" to click");
        return true;
    }

    // Steps until `level` is the active scene, then binds what the level's player needs.
    bool ArriveIn(const char* level, int limit) {
        const bool arrived = StepUntil(
            [&] {
                // When the old level's player has gone, the flag is dropped so that the next
                // player is bound as soon as it appears.
                if (viewToggleBound_ && engine::GameObject::Find("Player") == nullptr) viewToggleBound_ = false;
                BindTheViewToggle();
                return engine::SceneManager::GetActiveScene().name() == level;
            },
            limit);
        if (!arrived) return Fail(std::string("the level ") + level + " never loaded");
        // One level's player can be replaced by the next between two looks, and the flag would
        // then still stand from the old one. Clearing it here binds once more for the level just
        // reached.
        viewToggleBound_ = false;
        BindTheViewToggle();
        return true;
    }

    bool Fresh() {
        // The loading scene comes first and has to be seen as the active one before the wait for
        // the Outpost begins.
        if (!ArriveIn(scenes::Loading, 120) || !ArriveIn(OutpostLevel::SceneName, 300)) return false;
        if (!FindTheLevel()) return false;
        Step();  // the fader starts
        log_.Event(Format("fade: the level opens at %.2f of black", static_cast<double>(game::FadeScreen::Alpha)));
        Step(30);  // the player settles on the floor and draws the pistol
        Snapshot("outpost-fade-in.png");
        LogPlayer("player stands");
        LogAmmo("pistol");
        // The order carries the game's state: the hound falls before the range, the range empties
        // part of the clip that Reload fills, and the save comes last so that it holds the quest
        // and the fights' outcome.
        return WalkToTheWarden() && TakeTheQuest() && ShootTheHound() && Fight() && Reload() && PickUpTheBullets() &&
               FightTheSoldiers() && SaveInThePauseMenu();
    }

    // Walks without steering, as the Warden stands straight ahead of the start. The end of the
    // walk is the conversation itself, which ConversationFreeze reports, and not a distance.
    bool WalkToTheWarden() {
        log_.Event("key W down: walking north");
        InputInjection::PressKey(KeyCode::W);
        const bool reached = StepUntil([this] { return talk_->running(); }, 600);
        InputInjection::ReleaseKey(KeyCode::W);
        if (!reached) return Fail("the player never reached the Warden");
        LogPlayer("key W up: the player stops");
        return true;
    }

    bool TakeTheQuest() {
        const std::string choice = "I'll take care of it.";
        // The response must be drawn as a button while the dialogue is open, since the click goes
        // to where the last frame drew it.
        const auto shown = [&] {
            return ui_->IsOpen() && engine::GUIDrawList::Find(engine::GUIDrawKind::Button, choice) != nullptr;
        };
        if (!StepUntil(shown, 1200)) return Fail("the response menu never offered \"" + choice + "\"");
        Snapshot("response-menu.png");
        log_.Event("click on the button \"" + choice + "\"");
        // The mouse goes down and up on the button where the last frame drew it.
        if (!engine::UIDriver::ClickButton(choice)) return Fail("no button \"" + choice + "\" to click");
        if (!StepUntil([this] { return !talk_->running(); }, 1200)) return Fail("the conversation never ended");
        LogQuest();
        // The response has two effects, a Lua variable and the quest's state, and both must show;
        // one alone means the dialogue's script ran in part.
        if (!Agreed() || QuestState() != "active") return Fail("the chosen response did not take the quest");
        return true;
    }

    bool Fight() {
        if (!target_) return Fail("the level has no target");
        // The gap is a stop of its own because the walk goes straight and the range lies behind a
        // wall.
        if (!WalkTo(OutpostLevel::RangeGap, 0.4f, "the gap in the range wall")) return false;
        if (!WalkTo(OutpostLevel::FiringSpot, 0.4f, "the range")) return false;
        if (!TurnToward(OutpostLevel::TargetPosition, "the target")) return false;
        log_.Event("mouse button down: firing");
        InputInjection::PressMouseButton(0);
        int clip = Ammo() ? Ammo()->clip : 0;
        const bool killed = StepUntil(
            [&] {
                // Shots are counted by watching the clip go down from one frame to the next: 8
                // rounds and then 7 counts one. The trigger stays held all the while.
                if (const std::optional<Ammunition> ammo = Ammo(); ammo && ammo->clip < clip) {
                    clip = ammo->clip;
                    ++shots_;
                }
                return target_->dead;
            },
            600);
        InputInjection::ReleaseMouseButton(0);
        Step();
        log_.Event("mouse button up");
        hits_ = target_->hits;
        if (!killed) return Fail(Format("the target still stands after %d shots", shots_));
        LogAmmo("after the fight");
        return true;
    }

    bool Reload() {
        log_.Event("key R: reloading");
        InputInjection::TapKey(KeyCode::R);
        const bool full = StepUntil([this] { return Ammo() && Ammo()->clip == OutpostLevel::ClipCapacity; }, 300);
        if (!full) return Fail("the pistol never reloaded");
        LogAmmo("reloaded");
        Snapshot("after-the-fight.png");
        return true;
    }

    bool PickUpTheBullets() {
        // The reserve before the walk; the box counts as picked up when the reserve rises above
        // it, wherever the player then stands.
        const int before = Ammo() ? Ammo()->reserve : 0;
        if (!WalkTo(OutpostLevel::BulletsPosition, 0.0f, "the box of bullets",
                    [&] { return Ammo() && Ammo()->reserve > before; }))
            return false;
        LogAmmo("picked up bullets");
        return true;
    }

    // The hound came hunting from its den beside the walk as the player went to the Warden; once
    // the talk is over the player shoots it.
    bool ShootTheHound() {
        engine::GameObject* hound = engine::GameObject::Find(OutpostFight::HoundName);
        // A missing hound fails the run, so it must still be alive when the talk with the Warden
        // ends.
        if (!hound) return Fail("the Outpost has no hound");
        if (!ShootTheCreature("the hound", *hound)) return false;
        // A full clip for the range.
        if (Ammo() && Ammo()->clip < OutpostLevel::ClipCapacity) {
            log_.Event("key R: reloading");
            InputInjection::TapKey(KeyCode::R);
            if (!StepUntil([this] { return Ammo() && Ammo()->clip == OutpostLevel::ClipCapacity; }, 300))
                return Fail("the pistol never reloaded");
            LogAmmo("reloaded");
        }
        return true;
    }

    // A creature falls when its body, the one child it has, takes the hits its health gives.
    bool ShootTheCreature(const std::string& name, engine::GameObject& creature) {
        // The checked reference turns false once the creature is destroyed, and that is what
        // counts as dead here. A plain pointer could not be asked.
        const engine::Ref<engine::GameObject> alive(&creature);
        engine::Ref<engine::Transform> body;
        for (engine::Transform* child : creature.GetComponentsInChildren<engine::Transform>())
            if (child->gameObject() != &creature) body = child;
        return ShootDown(name, body, [alive] { return !alive; }, false);
    }

    // ---- the soldiers ----

    // The player walks onto the range's alarm, which wakes the soldiers; they take cover and
    // fire, and the player shoots each down in turn, reloading as the clip empties, then takes
    // the medical kit if hurt.
    bool FightTheSoldiers() {
        if (!WalkTo(OutpostFight::FightSpot, 0.3f, "the range's alarm")) return false;
        std::vector<engine::Ref<SoldierLog>> soldiers;
        const bool awake = StepUntil(
            [&] {
                // The list is built anew each frame, so soldiers seen on an earlier look are not
                // counted twice on the way to two.
                soldiers.clear();
                for (SoldierLog* s : engine::Object::FindObjectsOfType<SoldierLog>()) soldiers.emplace_back(s);
                return soldiers.size() == 2;
            },
            30);
        if (!awake) return Fail("the alarm woke no soldiers");
        // The order in which the search returns them is not relied on: sorted by name, the first
        // to be shot and pictured is the same in each run.
        std::sort(soldiers.begin(), soldiers.end(), [](const auto& a, const auto& b) { return a->tally->name < b->tally->name; });
        // The tallies are kept in the order just sorted, so that index i means the same soldier in
        // both lists below. Being shared, they also outlive the soldiers for the summary.
        for (const auto& s : soldiers) soldiers_.push_back(s->tally);
        // Both in cover and firing before the player answers.
        if (!StepUntil([&] { return std::all_of(soldiers_.begin(), soldiers_.end(), [](const auto& t) { return t->coverShots > 0; }); },
                       60 * 20))
            return Fail("the soldiers never fired from cover");
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            const std::shared_ptr<SoldierTally> tally = soldiers_[i];
            if (!ShootDown(tally->name, soldiers[i]->chest, [tally] { return tally->dead; }, i == 0)) return false;
        }

        LogAmmo("after the soldiers");
        log_.Event(Format("the player's health: %.2f", static_cast<double>(cold_->health())));
        // An unhurt player skips the walk. Otherwise full health ends it, which shows that the kit
        // worked and was not merely reached.
        if (cold_->health() < parts::kPlayerHealth) {
            if (!WalkTo(OutpostFight::Medkit, 0.0f, "the medical kit", [&] { return cold_->health() >= parts::kPlayerHealth; }))
                return false;
            log_.Event(Format("the medical kit is taken: health %.2f", static_cast<double>(cold_->health())));
        }
        return true;
    }

    // Aims at `mark` and fires while on it, reloading as needed, until `dead` holds; the first
    // soldier's moment in the sights is the named snapshot.
    bool ShootDown(const std::string& name, const engine::Ref<engine::Transform>& mark, const std::function<bool()>& dead,
                   bool first) {
        TakeTheMouse();
        log_.Event("the player aims at \"" + name + "\"");
        bool firing = false;
        bool pictured = !first;
        const bool down = StepUntil(
            [&] {
                // Tested before anything is read from the mark, as the creature and its body may
                // be destroyed by the last shot.
                if (dead() || !mark) return true;
                if (const std::optional<Ammunition> ammo = Ammo(); ammo && ammo->clip == 0) {
                    // The trigger is let go before the reload and the flag cleared with it, so the
                    // next aimed frame sends a new press.
                    if (firing) InputInjection::ReleaseMouseButton(0);
                    firing = false;
                    // Out of rounds altogether: true just ends the wait here. The check after it
                    // asks again whether the mark is dead and reports the failure.
                    if (ammo->reserve == 0) return true;
                    log_.Event("key R: reloading");
                    InputInjection::TapKey(KeyCode::R);
                    // Steps its own frames inside the outer wait's test, so the time spent
                    // reloading does not count against the limit for the fight.
                    StepUntil([this] { return Ammo() && Ammo()->clip > 0; }, 300);
                    LogAmmo("reloaded");
                    return false;
                }
                const float bearing = Bearing(mark->position());
                const float pitch = Pitch(mark->position());
                if (std::fabs(bearing) > 0.2f || std::fabs(pitch) > 0.2f) InputInjection::MoveMouse(MouseToward(mark->position()));
                // The aim is corrected from 0.2 degrees on, but firing is allowed within 1.
                // Between the two the trigger stays down while the mouse still follows a moving
                // mark.
                const bool aimed = std::fabs(bearing) < 1.0f && std::fabs(pitch) < 1.0f;
                if (aimed && !pictured) {
                    Snapshot("soldier-in-cover.png");
                    pictured = true;
                }
                if (aimed != firing) {
                    firing = aimed;
                    if (firing)
                        InputInjection::PressMouseButton(0);
                    else
                        InputInjection::ReleaseMouseButton(0);
                }
                return false;
            },
            60 * 30);
        // The wait can end with the button down, by the death, the limit or a stop. It is let go
        // in each case, and one frame is stepped to deliver that.
        InputInjection::ReleaseMouseButton(0);
        Step();
        LookLevel();
        // The wait also ends when the mark vanishes or the rounds run out, so the death is asked
        // for once more and decides the result.
        if (!down || !dead()) return Fail("\"" + name + "\" still stands");
        return true;
    }

    bool SaveInThePauseMenu() {
        const std::string save(dialogue::menu_texts::kSaveButton);
        if (!keepSaving_.empty()) {
            // Nothing may be written over the broken file: the game plays on unsaved.
            saveFailed_ = keepSaving_;
            log_.Event("the game is not saved: " + keepSaving_);
            return true;
        }
        log_.Event("key Escape: the pause menu");
        InputInjection::TapKey(KeyCode::Escape);
        if (!StepUntil([&] { return engine::GUIDrawList::Find(engine::GUIDrawKind::Button, save) != nullptr; }, 30))
            return Fail("the pause menu never showed \"" + save + "\"");
        log_.Event(Format("pause menu open: time scale %.0f", static_cast<double>(engine::Time::timeScale())));
        log_.Event("click on the button \"" + save + "\"");
        // The count before the click; a save is recognised by the count changing, not by the menu
        // closing.
        const int before = game_ ? game_->saves() : 0;
        if (!engine::UIDriver::ClickButton(save)) return Fail("no button \"" + save + "\" to click");
        Step();
        const bool saved = game_ && game_->saves() != before;
        // No save and no reason for it is a fault of the run and ends it. A failure with a reason
        // lets the game play on, but the exit code still becomes 1 through saveFailed.
        if (!saved && (!game_ || game_->saveFailure().empty())) return Fail("the game was not saved");
        log_.Event(Format("pause menu closed: time scale %.0f", static_cast<double>(engine::Time::timeScale())));
        if (!saved) {
            // Reported once where it failed; the run plays on without a save.
            saveFailed_ = game_->saveFailure();
            log_.Event("alert: \"" + Alert() + "\"");
            return true;
        }
        savedAt_ = engine::PlayerPrefs::filePath().string();
        LogPlayer("saved with the player");
        return true;
    }

    std::string Alert() const {
        // Any missing link, the dialogue UI, its alert line or the line's label, gives an empty
        // text instead of a read through null.
        const dialogue::UnityDialogueUI* ui = ui_.get();
        const dialogue::GUILabel* line = ui ? ui->alert.line.get() : nullptr;
        return line ? line->text : "";
    }

    // ---- the cold, the hut, the store, the way out ----

    static std::string TallyLabel() {
        engine::GameObject* text = engine::GameObject::Find("Relic Count Text");
        auto* label = text ? text->GetComponent<engine::UILabel>() : nullptr;
        // The text comes in quotes, so an empty label reads as two quotes and can be told from a
        // missing one, which reads none.
        return label ? "\"" + label->text() + "\"" : "none";
    }

    void LogBody(const char* what) {
        log_.Event(Format("%s: temperature %.1f, health %.2f", what, static_cast<double>(body_->Temperature),
                          static_cast<double>(cold_->health())));
    }

    bool TheCold() {
        if (!WalkTo(OutpostLevel::ColdSpot, 0.4f, "the cold yard")) return false;
        const int frames = 600;  // 10 s
        // The seconds are those the temperature log has counted at the yard's temperature. The
        // limit is twice the frames asked for, which leaves room for the air around the player to
        // settle.
        if (!StepUntil([&] { return cold_->FramesAt(OutpostLevel::YardTemperature) >= frames; }, 1200))
            return Fail("the player never stood 10 s in the cold");
        LogBody("10 s in the cold");
        Snapshot("frost.png");
        return true;
    }

    bool TheHut() {
        auto* door = engine::Object::FindObjectOfType<game::TriggerDoor>();
        if (!door) return Fail("the hut has no door");
        // Past the two relics to the front of the hut, facing its door for the picture, then
        // up to the door, which opens to the player.
        const Vector3 relic = OutpostLevel::SecondRelic;
        // Three straight legs, as a walk does not go round corners: over the relics, to the front,
        // then facing the door while there is still distance enough for the picture.
        if (!WalkTo(Vector3(relic.x, 0.0f, relic.z), 0.4f, "the relics") ||
            !WalkTo(OutpostLevel::HutFront, 0.4f, "the front of the hut") ||
            !TurnToward(OutpostLevel::HutDoorStep, "the hut's door"))
            return false;
        Snapshot("hut-door.png");
        if (!WalkTo(OutpostLevel::HutDoorStep, 0.4f, "the hut's door")) return false;
        if (!StepUntil([&] { return !door->closed; }, 300)) return Fail("the hut door never opened");
        log_.Event("tally label: " + TallyLabel());
        if (!WalkTo(OutpostLevel::HutInside, 0.4f, "the middle of the hut")) return false;
        if (!StepUntil([&] { return body_->Temperature > 30.0f; }, 1800)) return Fail("the hut never warmed the player");
        Step(120);
        LogBody("2 s later in the hut");
        const float warmth = body_->Temperature;
        // Taken after two more seconds in the hut, the baseline lies near the warmth already
        // gained. The drink must add more than 1 degree to it: from 35 the walk ends above 36, so
        // a slow rise from the room is less likely to pass for it.
        if (!WalkTo(OutpostLevel::WarmthPosition, 0.0f, "the hot drink", [&] { return body_->Temperature > warmth + 1.0f; }))
            return false;
        return true;
    }

    bool TheStore() {
        auto* store = engine::GameObject::Find("Store Door");
        auto* watch = store ? store->GetComponent<DoorLog>() : nullptr;
        if (!watch) return Fail("the store has no door");
        // Back to the doorway first: a straight line from inside the hut to the plate would run
        // into its wall.
        if (!WalkTo(OutpostLevel::HutDoorStep, 0.4f, "the hut's doorway")) return false;
        if (!WalkTo(OutpostLevel::StorePlate, 0.0f, "the store's plate", [&] { return watch->openings() > 0; })) return false;
        // The flicker is waited for apart from the opening, so the stage ends when both have been
        // seen.
        if (!StepUntil([&] { return watch->flickers() > 0; }, 600)) return Fail("the store door never flickered");
        return true;
    }

    // What the player carries from one level into the next: health and the pistol's rounds.
    std::string Carried() const {
        const Ammunition ammo = Ammo().value_or(Ammunition{});
        return Format("health %.2f, %d in the clip, %d in reserve", static_cast<double>(cold_->health()), ammo.clip,
                      ammo.reserve);
    }

    bool LeaveForTheCaves() {
        std::string carried;  // as the Outpost's last frame left the player
        if (!WalkTo(OutpostLevel::ExitPosition, 0.0f, "the way out", [&] {
                // The scene's name is tested before the player is read, for after the change the
                // old player is gone. The text keeps its value from the Outpost's last frame, to
                // be compared with what the Caves start with.
                if (engine::SceneManager::GetActiveScene().name() != OutpostLevel::SceneName) return true;
                carried = Carried();
                return false;
            }))
            return false;
        log_.Event("the Outpost ends with " + carried);
        // The references still point into the Outpost until FindTheLevel has run for the Caves;
        // nothing may read the player between the two.
        if (!ArriveIn(CavesLevel::SceneName, 120) || !FindTheLevel(CavesLevel::SceneName)) return false;
        log_.Event("tally stored: " + engine::PlayerPrefs::GetString(game::PreferenceKeys::ItemCounts, "none"));
        Step(30);
        LogPlayer("player stands");
        log_.Event("the Caves start with " + Carried());
        return true;
    }

    bool TheCaves() {
        auto* door = engine::Object::FindObjectOfType<game::HoldOpenDoor>();
        if (!door) return Fail("the caves have no door");
        // Each plate is proved by its effect: this one by the door no longer being closed, the
        // release plate by the hold being lifted. The player must be past the door before the
        // release, as it then shuts.
        if (!WalkTo(CavesLevel::DoorPlate, 0.0f, "the door's plate", [&] { return !door->closed; })) return false;
        if (!WalkTo(Vector3(0.0f, 0.0f, 2.5f), 0.4f, "the far side of the cave door")) return false;
        if (!WalkTo(CavesLevel::ReleasePlate, 0.0f, "the release plate", [&] { return !door->holdOpen; })) return false;
        if (!StepUntil([&] { return door->closed; }, 600)) return Fail("the cave door never closed after its release");
        if (!WalkTo(CavesLevel::ExchangePlate, 0.0f, "the miners",
                    [] { return !engine::AudioLog::ForClip("Miner Line 1").empty(); }))
            return false;
        // The creature beyond the door comes hunting while the miners talk; the player, carrying the
        // Outpost's wounds, shoots it as the hound before once it has left its den.
        const engine::Ref<engine::GameObject> creature(engine::GameObject::Find(CavesLevel::CreatureName));
        if (!creature) return Fail("the caves have no creature");
        // Read through the checked reference: a level script may remove the creature meanwhile.
        const auto hunting = [&] {
            // More than 0.5 from the den on the ground counts as hunting. A creature already
            // removed also ends the wait, and the shooting is then skipped.
            return !creature || Flat(creature->transform()->position() - CavesLevel::CreatureDen).magnitude() > 0.5f;
        };
        if (!StepUntil(hunting, 60 * 20)) return Fail("the creature never came hunting");
        if (creature && !ShootTheCreature("the creature", *creature)) return false;
        if (!StepUntil([] { return !engine::AudioLog::ForClip("Miner Line 12").empty(); }, 3600))
            return Fail("the miners never finished");
        // The finale's plate starts the closing cutscene; its end shows the dawn and the loader.
        engine::GameObject* host = engine::GameObject::Find("Closing Cutscene");
        auto* scene = host ? host->GetComponent<game::ThreePartCutscene>() : nullptr;
        if (!scene || !scene->endShowA) return Fail("the caves have no closing cutscene");
        // Held from before the walk, as a checked reference: the cutscene switches this object on
        // at its end, and the wait below reads that as the sign that it is over.
        const engine::Ref<engine::GameObject> end = scene->endShowA;
        const auto there = [&] { return Flat(CavesLevel::Finale - player_->transform()->position()).magnitude() < 0.3f; };
        if (!WalkTo(CavesLevel::Finale, 0.0f, "the finale", there)) return false;
        if (!StepUntil([&] { return end && end->activeSelf(); }, 60 * 60)) return Fail("the closing cutscene never ended");
        Step(30);  // the dawn in full view
        Snapshot("caves-finale.png");
        if (!ArriveIn(scenes::MainMenu, 60 * 10)) return false;
        completed_ = true;
        log_.Event("level completed: back at the menu");
        return true;
    }

    // The chain plays on after the prologue's end for 93.8 s before it unlocks the next scene;
    // the player stays in the Outpost, warm in the hut, until it has.
    bool WaitForTheChain() {
        // Any change of the count will do, and it may have come while the player was still busy
        // elsewhere; then there is no wait. The limit of 160 seconds leaves ample room beyond the
        // 93.8.
        if (game::CutsceneStep::lockCount != successorLock_) return true;
        log_.Event("the player waits in the hut for the cutscene chain");
        if (!StepUntil([&] { return game::CutsceneStep::lockCount != successorLock_; }, 60 * 160))
            return Fail("the cutscene chain never lowered its successor's lock");
        return true;
    }

    bool PlayOnToTheMenu() {
        // Both kinds of run join here, still in the Outpost. The cold comes before the hut because
        // the hut is where the player warms up, and the chain is waited out there before the
        // player leaves for the store.
        return TheCold() && TheHut() && WaitForTheChain() && TheStore() && LeaveForTheCaves() && TheCaves();
    }

    // ---- the second run ----

    bool Continue() {
        // The level manager loads the saved level, then applies the save to it.
        const bool applied = StepUntil(
            [this] {
                BindTheViewToggle();
                // Searched for in each frame, since the record arrives with the level. Its count
                // of applied saves tells a restored player from one that was merely loaded.
                auto* record = engine::Object::FindObjectOfType<AmmunitionRecord>();
                return record && record->applies() > 0;
            },
            600);
        // Asked before the result of the wait, so a level that did not load at all is reported as
        // that and not as a save left unapplied.
        if (!FindTheLevel()) return false;
        if (!applied) return Fail("the saved game was never applied");
        log_.Event("saved game loaded");
        log_.Event("tally label: " + TallyLabel());
        Step(30);  // the player draws the pistol and the HUD shows it
        LogQuest();
        LogAmmo("pistol");
        LogPlayer("player stands");
        // The same two facts TakeTheQuest checks in a first run, read here after the load: they
        // must have come back from the saved game.
        if (QuestState() != "active" || !Agreed()) return Fail("the save did not bring the quest back");
        return ReturnToTheWarden();
    }

    bool ReturnToTheWarden() {
        // The way from the range back to the Warden, by the same gap as before. It ends at the gap
        // again, where a straight walk to the next stage can begin.
        if (!WalkTo(OutpostLevel::FiringSpot, 0.4f, "the middle of the range")) return false;
        if (!WalkTo(OutpostLevel::RangeGap, 0.4f, "the gap in the range wall")) return false;
        if (!WalkTo(OutpostLevel::WardenPosition, 0.0f, "the Warden", [this] { return talk_->running(); }))
            return false;
        if (!StepUntil([this] { return !talk_->running(); }, 1800)) return Fail("the conversation never ended");
        LogQuest();
        return WalkTo(OutpostLevel::RangeGap, 0.4f, "the gap in the range wall");
    }

    // True when the file was written.
    bool Snapshot(const char* name) {
        // Without a folder or a renderer there are no pictures, and that is no failure: the
        // callers ignore the result, so the script plays the same with or without them.
        if (options_.snapshots.empty() || !engine::gl::Rendering::backend()) return false;
        const std::string file = options_.snapshots + "/" + name;
        if (!engine::Snapshot::Save(file)) return false;
        log_.Event("snapshot " + file);
        return true;
    }

    const DemoOptions& options_;
    DemoLog& log_;
    bool continued_ = false;
    std::string keepSaving_;  // why no save may write over the store's file, or ""
    bool viewToggleBound_ = false;
    engine::Ref<engine::GameObject> player_;
    engine::Ref<engine::Camera> eye_;
    engine::Ref<ConversationFreeze> talk_;
    engine::Ref<dialogue::UnityDialogueUI> ui_;
    // Shared with the component that counts the hits, so the tally can still be read after the
    // target's scene has been unloaded.
    std::shared_ptr<TargetTally> target_;
    std::vector<std::shared_ptr<SoldierTally>> soldiers_;
    engine::Ref<GameLog> game_;
    engine::Ref<game::TemperatureController> body_;
    engine::Ref<TemperatureLog> cold_;
    // The handle with which Run removes its scene listener.
    int loaded_ = -1;
    std::vector<std::string> levels_;
    bool completed_ = false;
    bool strikeTaken_ = false;
    engine::Ref<AmmunitionRecord> ammo_;
    engine::Ref<fp::fp_HudGui> hud_;
    int shots_ = 0;
    int hits_ = 0;
    int successorLock_ = 0;
    std::string savedAt_;
    std::string saveFailed_;  // why the game was not saved, or ""
};

}  // namespace

int Demo::Run(const DemoOptions& options, DemoLog& log) {
    // Set before the menu is built or a save looked for, so that all reads and writes of the
    // stored values use the chosen folder.
    if (!options.saveFolder.empty()) engine::PlayerPrefs::setDataFolder(options.saveFolder);
    fp::fp_InputManager::AddEngineLookAxes();
    // The bolts' shapes come from a seed of their own: fixed, so that two runs draw alike.
    effects::LightningState::SetSeedSource([] { return 1234; });
    // So is the weapon's and the camera's shake noise, which a default-seeded generator builds.
    engine::SystemRandom::SetSeedSource([] { return 1234; });
    GameFlow::Register(options.databaseFile, log);
    log.Line("demo: the game from its main menu, played by scripted input at 60 frames per second");
    OutpostLevel::BuildGame(log);
    onFrame = options.onFrame;
    stopRequested = options.stopRequested;
    stopped = false;
    // Only the named frames are read: the rest need not be drawn.
    const engine::gl::Rendering::DrawOnDemandScope onDemand(!options.snapshots.empty());
    Play play(options, log);
    const bool played = play.Run();
    // Printed after a failed or stopped run as well, and before the callbacks are cleared, as the
    // closing lines below rely on the same log.
    play.Summary();
    // The callbacks came from the caller and may refer to things that do not live beyond this
    // call.
    onFrame = nullptr;
    stopRequested = nullptr;
    if (stopped) log.Line(Format("demo: the script stopped at %.2f s, as asked", static_cast<double>(engine::Time::time())));
    if (!log.errors().empty()) log.Line(Format("demo: failed, %zu errors logged", log.errors().size()));
    if (!play.saveFailed().empty()) log.Line("demo: failed, the game could not be saved");
    // A run that was stopped counts as good as one played to its end, but a logged error or a
    // failed save spoils either. Stopped with a clean log gives 0; played through with an unsaved
    // game gives 1.
    return (played || stopped) && log.errors().empty() && play.saveFailed().empty() ? 0 : 1;
}

}  // namespace demo
