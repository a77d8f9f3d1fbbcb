// Time stopped in conversations, the quest log hotkey, the range trigger, portraits, the
// billboard, the replacement on damage, click-to-move, the square-root function, the sequencer
// pickup and the project XML's tools.

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/integration/DialogueSceneComponents.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/ui/engineui/SpriteCache.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"

namespace dialogue {
namespace {

using SceneComponents = testing::ConversationFixture;

// A quest log window with no behaviour added, so the hotkey test can create one and read whether
// it is open.
class HotkeyLog : public QuestLogWindow {
public:
    static void Describe(engine::reflection::ClassBuilder<HotkeyLog, QuestLogWindow>&) {}
};

// Stops each conversation as its start reaches it.
class StopAtStart : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StopAtStart, engine::MonoBehaviour>& c) {
        // Binds OnStart to the message name the controller sends, so the stop happens while the
        // start is still being handed out.
        c.method(ConversationController::ConversationStartMessage, &StopAtStart::OnStart);
    }
    void OnStart(engine::Transform*) { DialogueManager::StopConversation(); }
};

// Calls the handlers directly, with no conversation running, so the component counts plain starts
// and ends.
TEST_F(SceneComponents, PauseOnConversationRestoresTheFirstScaleAfterTheLastEnd) {
    auto* pause = engine::GameObject::Create("P")->AddComponent<PauseGameOnConversation>();
    engine::Time::setTimeScale(0.5f);
    pause->OnConversationStart(nullptr);
    // The scale is already 0 at the second start. Saving it again would lose the 0.5 that has to
    // come back at the end.
    pause->OnConversationStart(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    pause->OnConversationEnd(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "one conversation still runs";
    pause->OnConversationEnd(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    // A disabled component must ignore the start, so 0.7 stays in force.
    pause->setEnabled(false);
    engine::Time::setTimeScale(0.7f);
    pause->OnConversationStart(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);
}

// Mid-conversation the pause's holder goes: the time scale it stopped comes back, as no end
// will reach it.
TEST_F(SceneComponents, APauseWhoseHolderIsDestroyedIsReleased) {
    engine::SceneManager::RegisterScene("Elsewhere", [] { engine::GameObject::Create("Elsewhere Floor"); });
    struct Case {
        const char* how;
        std::function<void(PauseGameOnConversation*)> remove;
    } cases[] = {
        {"the holder destroyed", [](PauseGameOnConversation* p) { engine::Object::Destroy(p->gameObject()); }},
        {"only the component removed", [](PauseGameOnConversation* p) { engine::Object::Destroy(p); }},
        {"a level change", [](PauseGameOnConversation*) { engine::SceneManager::LoadScene("Elsewhere"); }},
    };
    // Each way of losing the holder runs from the same state: scale 0.5, then one start that
    // brings it to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        engine::Time::setTimeScale(0.5f);
        auto* pause = engine::GameObject::Create("Holder")->AddComponent<PauseGameOnConversation>();
        pause->OnConversationStart(nullptr);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        c.remove(pause);
        // Destruction and the scene load are carried out in this step; the scale must be back by
        // its end.
        engine::Runtime::step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
        // Where only the component was removed the object is still there, so it is cleared away
        // before the next case makes another "Holder".
        if (engine::GameObject* left = engine::GameObject::Find("Holder")) engine::Object::Destroy(left);
    }
    // A holder that paused nothing leaves the scale alone when it goes.
    engine::Time::setTimeScale(0.25f);
    // This component never heard a start, so it has no saved scale that its removal could put back
    // over the 0.25.
    engine::Object::Destroy(engine::GameObject::Create("Idle")->AddComponent<PauseGameOnConversation>());
    engine::Runtime::step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
}

// The player and the character spoken to may both pause: the pause is one hold, and the scale
// from before it comes back with the last end, or when the last holder left goes. A hold is its
// conversation's: it ends with it, whether or not its holder still hears the end, and a copy of
// a holder made mid-conversation holds nothing.
TEST_F(SceneComponents, ParticipantsThatBothPauseShareOneHold) {
    testing::DatabaseBuilder database;
    database.Lines(1, "Talk", 1);
    manager->AddDatabase(database.Finish());
    struct Case {
        const char* how;
        bool playerPauses;
        // Runs while the conversation is open. A true result tells the loop that the NPC pointer
        // may no longer be used.
        bool npcPauses;
        // Done mid-conversation; answers whether the NPC's object went.
        std::function<bool(engine::Transform* npc, PauseGameOnConversation* npcPause)> midway;
    } cases[] = {
        {"both pause", true, true, nullptr},
        {"both pause, the NPC destroyed mid-conversation", true, true,
         [](engine::Transform* npc, PauseGameOnConversation*) {
             engine::Object::Destroy(npc->gameObject());
             return true;
         }},
        {"the player alone pauses", true, false, nullptr},
        {"both pause, the NPC switched off before the end", true, true,
         [](engine::Transform* npc, PauseGameOnConversation*) {
             npc->gameObject()->SetActive(false);
             return false;
         }},
        {"both pause, the NPC's pause disabled before the end", true, true,
         [](engine::Transform*, PauseGameOnConversation* npcPause) {
             npcPause->setEnabled(false);
             return false;
         }},
        {"the NPC alone pauses, switched off before the end: no one hears the end", false, true,
         [](engine::Transform* npc, PauseGameOnConversation*) {
             npc->gameObject()->SetActive(false);
             return false;
         }},
        {"the player alone pauses, a copy of the player made and destroyed", true, false,
         [this](engine::Transform*, PauseGameOnConversation*) {
             engine::GameObject* copy = engine::Object::Instantiate(actor->gameObject());
             // The copy is made from a player that holds a pause. Had it taken over the running
             // count, destroying it would release a hold that is not its own.
             EXPECT_EQ(copy->GetComponent<PauseGameOnConversation>()->RunningConversations(), 0);
             engine::Object::Destroy(copy);
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        engine::Transform* npc = engine::GameObject::Create("NPC")->transform();
        // Added per case and removed at the end, as the actor is shared by all cases and must not
        // carry a pause into the next.
        auto* playerPause = c.playerPauses ? actor->gameObject()->AddComponent<PauseGameOnConversation>() : nullptr;
        auto* npcPause = c.npcPauses ? npc->gameObject()->AddComponent<PauseGameOnConversation>() : nullptr;
        engine::Time::setTimeScale(0.5f);
        DialogueManager::StartConversation("Talk", actor, npc);
        ASSERT_TRUE(DialogueManager::IsConversationActive());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        if (playerPause) {
            // Each participant reports the scale from before the conversation, whichever of them
            // heard the start first.
            EXPECT_FLOAT_EQ(playerPause->previousTimeScale, 0.5f);
        }
        if (npcPause) {
            EXPECT_FLOAT_EQ(npcPause->previousTimeScale, 0.5f) << "not the 0 the first hold set";
        }
        bool npcGone = false;
        if (c.midway) {
            npcGone = c.midway(npc, npcPause);
            // Carries out a destruction asked for midway. The scale must remain 0, as losing or
            // silencing one holder does not end the conversation's hold.
            engine::Runtime::step();
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the conversation still runs";
        }
        Run(3.0f);
        ASSERT_FALSE(DialogueManager::IsConversationActive());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
        // Holds is counted across all components, so 0 shows that nothing stays behind even when
        // no holder heard the end.
        EXPECT_EQ(PauseGameOnConversation::Holds(), 0);
        if (playerPause) engine::Object::Destroy(playerPause);
        // An NPC that was switched off or had its pause disabled still exists and has to be
        // removed; one destroyed midway must not be touched again.
        if (!npcGone) engine::Object::Destroy(npc->gameObject());
        engine::Runtime::step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "holders that hold nothing leave the scale alone";
    }

    // A pause on the Dialogue Manager's object hears the start after a handler before it has
    // stopped the conversation: it takes no hold.
    manager->gameObject()->AddComponent<StopAtStart>();
    // Added after StopAtStart, so this component hears the start second, when the conversation is
    // already over. A hold taken then would have no end to release it.
    manager->gameObject()->AddComponent<PauseGameOnConversation>();
    DialogueManager::StartConversation("Talk", actor, conversant);
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(PauseGameOnConversation::Holds(), 0);
}

// The Dialogue Manager goes mid-conversation (a level change that does not keep it, game code):
// the conversation ends with it, and the pause it took comes back. A copy of the manager's object
// made and destroyed mid-conversation ends nothing.
TEST_F(SceneComponents, APauseEndsWithAConversationWhoseManagerGoes) {
    engine::SceneManager::RegisterScene("Elsewhere", [] { engine::GameObject::Create("Elsewhere Floor"); });
    testing::DatabaseBuilder database;
    database.Lines(1, "Talk", 1);
    DialogueDatabase* db = database.Finish();
    // The actor and the UI have to outlive the level change, since the checks and later cases go
    // on using them.
    engine::Object::DontDestroyOnLoad(actor->gameObject());
    engine::Object::DontDestroyOnLoad(ui->gameObject());
    // The pause is on the actor, which survives all the cases. The scale can therefore come back
    // only through the conversation ending, not through its holder going.
    actor->gameObject()->AddComponent<PauseGameOnConversation>();
    struct Case {
        const char* how;
        std::function<void(DialogueManagerController*)> midway;
        bool managerGoes;
    } cases[] = {
        {"its object destroyed", [](DialogueManagerController* m) { engine::Object::Destroy(m->gameObject()); }, true},
        {"only its component destroyed", [](DialogueManagerController* m) { engine::Object::Destroy(m); }, true},
        {"a copy of its object made and destroyed",
         [](DialogueManagerController* m) { engine::Object::Destroy(engine::Object::Instantiate(m->gameObject())); },
         false},
        {"a level change that does not keep it",
         [](DialogueManagerController*) { engine::SceneManager::LoadScene("Elsewhere"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The level's own Dialogue Manager, not kept across level changes.
        for (DialogueManagerController* left : engine::Object::FindObjectsOfType<DialogueManagerController>())
            engine::Object::Destroy(left->gameObject());
        // Finishes removing the old managers before a new one is made, so the new one finds no
        // other in its place.
        engine::Runtime::step();
        engine::GameObject* holder = engine::GameObject::Create("Level Dialogue Manager");
        // Inactive while it is set up, so retainBetweenLevels is already false when the manager
        // first wakes.
        holder->SetActive(false);
        // The reference turns false if the manager is destroyed on activation, which the check
        // below would catch.
        const engine::Ref<DialogueManagerController> made(holder->AddComponent<DialogueManagerController>());
        made->retainBetweenLevels = false;
        holder->SetActive(true);
        ASSERT_TRUE(made) << "no other manager is left";
        // The fixture's own manager was destroyed above, so its pointer must move to the new one
        // before anything uses it again.
        manager = made.get();
        manager->setDialogueUI(ui);
        manager->AddDatabase(db);
        engine::Runtime::step();

        engine::Time::setTimeScale(0.5f);
        DialogueManager::StartConversation("Talk", actor, conversant);
        ASSERT_TRUE(DialogueManager::IsConversationActive());
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        c.midway(manager);
        engine::Runtime::step();
        if (c.managerGoes) {
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
            EXPECT_EQ(PauseGameOnConversation::Holds(), 0);
            // The conversation's UI closes too, although it is not part of the manager's object
            // and lives on.
            EXPECT_FALSE(ui->IsOpen());
            // With the manager gone there is no conversation left to run to its end.
            continue;
        }
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the conversation still runs";
        // Destroying the copy left the conversation alone, so it still has to finish by itself and
        // give the scale back.
        Run(3.0f);
        EXPECT_FALSE(DialogueManager::IsConversationActive());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
        EXPECT_EQ(PauseGameOnConversation::Holds(), 0);
    }
}

TEST_F(SceneComponents, RangeTriggerSwitchesTargetsAndWarnsOfWhatItCannotEnable) {
    auto* range = engine::GameObject::Create("Range")->AddComponent<RangeTrigger>();
    auto* lamp = engine::GameObject::Create("Lamp");
    lamp->SetActive(false);
    auto* box = engine::GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    auto* glow = engine::GameObject::Create("Glow")->AddComponent<engine::MeshRenderer>();
    auto* pause = engine::GameObject::Create("Pause")->AddComponent<PauseGameOnConversation>();
    glow->setEnabled(false);
    pause->setEnabled(false);
    // Includes a null target, which must be passed over without a warning.
    range->gameObjects = {lamp, nullptr};
    // A mixed list: a collider that is on, a transform that has no enabled state, and a renderer
    // and a script that are off.
    range->components = {box, range->transform(), glow, pause};
    auto* visitor = engine::GameObject::Create("Visitor")->AddComponent<engine::BoxCollider>();
    engine::LogCapture log;
    // Called directly, so no physics step or real overlap is needed.
    range->OnTriggerEnter(visitor);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(glow->enabled());
    EXPECT_TRUE(pause->enabled());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "cannot enable or disable " + range->transform()->name()));
    // One warning in all, so neither the null object nor the three components that can be switched
    // logged one.
    EXPECT_EQ(log.count(engine::LogType::Warning), 1) << "only the transform cannot be switched";

    // The condition applies to leaving as well as to entering.
    range->condition.luaConditions = {"false"};
    range->OnTriggerExit(visitor);
    EXPECT_TRUE(lamp->activeSelf()) << "a rejected exit leaves the targets on";
    EXPECT_TRUE(box->enabled());
    range->condition.luaConditions.clear();
    range->OnTriggerExit(visitor);
    EXPECT_FALSE(lamp->activeSelf());
    // The box was enabled before the visitor came. Leaving switches targets off without regard to
    // their earlier state.
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(glow->enabled());
    EXPECT_FALSE(pause->enabled());
}

TEST_F(SceneComponents, PreloadWithoutTheDatabaseCopyMakesSpritesOnly) {
    testing::DatabaseBuilder database;
    auto* face = engine::Texture2D::Create(8, 4);
    // The portrait goes in before Finish, so the database reaches the manager with its texture
    // set.
    database.db->actors[0]->portrait = face;
    manager->AddDatabase(database.Finish());
    // With no copy made, the manager works on the database asset itself, so dropping its textures
    // would change the asset. The component refuses and turns its own flag off.
    manager->useDatabaseCopy = false;
    // Empties the shared cache, so no sprite made earlier for a portrait is left in it.
    SpriteCache::Clear();
    auto* preload = engine::GameObject::Create("Preload")->AddComponent<PreloadActorPortraits>();
    preload->supportUnityUI = true;
    preload->collapseLegacyTextures = true;
    engine::LogCapture log;
    engine::Runtime::step();
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Instantiate Database"));
    EXPECT_FALSE(preload->collapseLegacyTextures);
    EXPECT_EQ(manager->MergedDatabase()->actors[0]->portrait.get(), face) << "the texture stays";
    ASSERT_TRUE(SpriteCache::GetSprite(face));
    // The sprite covers the whole 8 by 4 texture.
    EXPECT_EQ(SpriteCache::GetSprite(face)->rect(), engine::Rect(0, 0, 8, 4));
}

TEST_F(SceneComponents, TheHotkeyTogglesTheQuestLogUnlessDialogueInputIsOff) {
    auto* log = engine::GameObject::Create("Log")->AddComponent<HotkeyLog>();
    // Neither a key nor a window is set: the component answers to J and finds the log by itself.
    engine::GameObject::Create("Hotkey")->AddComponent<QuestLogWindowHotkey>();
    engine::InputInjection::TapKey(engine::KeyCode::J);
    engine::Runtime::step();
    EXPECT_TRUE(log->IsOpen());
    DialogueManager::SetDialogueInput(false);
    engine::InputInjection::TapKey(engine::KeyCode::J);
    engine::Runtime::step();
    // The log was opened by the first tap. The second one is ignored while dialogue input is off,
    // so it stays open and the third tap closes it.
    EXPECT_TRUE(log->IsOpen());
    DialogueManager::SetDialogueInput(true);
    engine::InputInjection::TapKey(engine::KeyCode::J);
    engine::Runtime::step();
    EXPECT_FALSE(log->IsOpen());
}

TEST_F(SceneComponents, ClickToMoveRunsFromTheStoppingDistanceAndDisablesWithoutAnAgent) {
    auto* walker = engine::GameObject::Create("Walker");
    engine::LogCapture log;
    auto* mover = walker->AddComponent<NavigateOnMouseClick>();
    // Adding it to an active object without an agent disables it at once, before any frame is
    // stepped.
    EXPECT_FALSE(mover->enabled());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "needs a NavMeshAgent"));
    mover->idle = engine::AnimationClip::Create("Idle");
    mover->run = engine::AnimationClip::Create("Run");
    const struct {
        float remaining;
        engine::AnimationClip* expected;
    } cases[] = {{0.5f, mover->run.get()}, {0.49f, mover->idle.get()}, {std::nanf(""), mover->run.get()}};
    for (const auto& c : cases) EXPECT_EQ(mover->ClipFor(c.remaining), c.expected) << c.remaining;
}

TEST_F(SceneComponents, SqrtIsSinglePrecision) {
    engine::GameObject::Create("Lua")->AddComponent<SqrtLuaFunction>();
    // Gives the component its frame to register the function before Lua calls it.
    engine::Runtime::step();
    EXPECT_EQ(Lua::Run("return Sqrt(2)").AsFloat(), 1.41421354f);
    // Lua holds doubles, so the exact value matters: the result is the float 1.41421354 widened,
    // not the double root 1.4142135623730951.
    EXPECT_EQ(Lua::Run("return Sqrt(2)").luaValue.Number(), static_cast<double>(1.41421354f));
}

TEST_F(SceneComponents, ProjectXmlSavesAsUtf16AndLoadsBackEqual) {
    ChatMapperProject project;
    project.Title = "Outpost";
    project.Author = "Tools";
    project.Description = "Two lines";
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "scene_components_project.xml";
    ChatMapperXmlTools::Save(project, file);
    const std::string bytes = XmlDocument::ReadFile(file);
    // Removed before the first assertion, so a failing check leaves no file in the temporary
    // directory.
    std::filesystem::remove(file);
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // The length is given because the text contains zero bytes; without it the string would stop
    // after the first character.
    const std::string declaration("<\0?\0x\0m\0l\0", 10);
    EXPECT_EQ(bytes.find(declaration, bytes.find(declaration) + 1), std::string::npos) << "one declaration";
    const auto back = ChatMapperXmlTools::LoadFromText(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, project);
    // Two ways to fail: well-formed XML with another root gives an empty result, while XML that is
    // cut off throws.
    EXPECT_FALSE(ChatMapperXmlTools::LoadFromText("<Other/>"));
    EXPECT_THROW(ChatMapperXmlTools::LoadFromText("<ChatMapperProject"), std::exception);
}

TEST_F(SceneComponents, TheBillboardFacesTheCameraAndWithYOnlyStaysUpright) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    // The signs stand at the origin, so the direction to the camera is (0, 10, 5) scaled to length
    // 1, about (0, 0.894, 0.447).
    camera->transform()->setPosition(engine::Vector3(0, 10, 5));
    auto* free = engine::GameObject::Create("Sign")->AddComponent<AlwaysFaceCamera>();
    auto* upright = engine::GameObject::Create("Upright Sign")->AddComponent<AlwaysFaceCamera>();
    upright->yAxisOnly = true;
    engine::Runtime::step();
    const engine::Vector3 toCamera = engine::Vector3(0, 10, 5).normalized();
    const engine::Vector3 f = free->transform()->forward();
    EXPECT_NEAR(f.y, toCamera.y, 1e-4f);
    EXPECT_NEAR(f.z, toCamera.z, 1e-4f);
    // With the height left out that direction is (0, 0, 5), so the upright sign looks straight
    // along z and its up axis stays vertical.
    const engine::Vector3 u = upright->transform()->forward();
    EXPECT_NEAR(u.y, 0.0f, 1e-4f);
    EXPECT_NEAR(u.z, 1.0f, 1e-4f);
    EXPECT_NEAR(upright->transform()->up().y, 1.0f, 1e-4f);
}

TEST_F(SceneComponents, DamageLeavesTheReplacementInTheObjectsPlaceOrOnlyDestroys) {
    auto* shards = engine::GameObject::Create("Shards");
    for (bool withReplacement : {true, false}) {
        auto* shelf = engine::GameObject::Create("Shelf");
        shelf->transform()->setPosition(engine::Vector3(5, 0, 0));
        auto* vase = engine::GameObject::Create("Vase");
        vase->transform()->SetParent(shelf->transform(), false);
        // The parent is at x = 5, so the vase stands at (6, 2, 3) in the world. The replacement
        // must land there under the same parent.
        vase->transform()->setLocalPosition(engine::Vector3(1, 2, 3));
        auto* die = vase->AddComponent<DieOnTakeDamage>();
        if (withReplacement) die->deadPrefab = shards;
        // Sent by name with a damage value, so the handler has to be reachable as a message and
        // accept an argument.
        vase->SendMessage("TakeDamage", engine::reflection::Value(5.0f));
        engine::Runtime::step();
        // The vase is gone in both rounds, so the one child in the first is the replacement and
        // the second leaves none.
        ASSERT_EQ(shelf->transform()->childCount(), withReplacement ? 1 : 0) << withReplacement;
        if (!withReplacement) continue;
        engine::Transform* left = shelf->transform()->GetChild(0);
        EXPECT_NE(left->gameObject(), vase);
        EXPECT_EQ(left->position(), engine::Vector3(6, 2, 3));
        engine::Object::DestroyImmediate(shelf);
    }
}

// A 60 x 60 floor with its mesh, a camera above and behind, and a UI panel over the screen's
// left half.
TEST_F(SceneComponents, ClickToMoveSetsTheDestinationButNotThroughTheUiAndIdlesOnArrival) {
    // Fixes the screen size that the panel's extent and the click positions below are measured in.
    engine::Screen::SetResolution(800, 600, true);
    auto* floor = engine::GameObject::Create("Floor");
    // The box is 1 high, so its top face, where the walker goes, lies at y = 0.
    floor->transform()->setPosition(engine::Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(engine::Vector3(60, 1, 60));
    // Built after the floor is in place, as the mesh is made from what the scene holds at this
    // moment.
    ASSERT_TRUE(engine::NavMeshBuilder::BuildNavMeshFromScene());
    engine::Camera* camera = engine::Camera::main();
    camera->transform()->setPosition(engine::Vector3(0, 10, -10));
    camera->transform()->LookAt(engine::Vector3::zero);
    auto* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The event system learns that the pointer is over the UI through this raycaster, which in
    // turn needs the panel's Image as something to hit.
    canvas->AddComponent<engine::GraphicRaycaster>();
    auto* panel = engine::GameObject::Create("Panel");
    auto* rect = panel->AddComponent<engine::RectTransform>();
    panel->transform()->SetParent(canvas->transform(), false);
    rect->setAnchorMin(engine::Vector2::zero);
    rect->setAnchorMax(engine::Vector2::zero);
    rect->setSizeDelta(engine::Vector2(400, 600));
    // Anchored to the bottom left corner with its centre at (200, 300), the 400 by 600 panel
    // covers x from 0 to 400, half the screen.
    rect->setAnchoredPosition(engine::Vector2(200, 300));
    panel->AddComponent<engine::Image>();
    // Lays the panel out now, so the first click already meets it at its final place.
    engine::Canvas::ForceUpdateCanvases();

    engine::NavMeshHit hit;
    // Takes a point on the mesh itself for the walker to start from, as an agent needs the mesh
    // under it to find a path.
    ASSERT_TRUE(engine::NavMesh::SamplePosition(engine::Vector3::zero, hit, 5.0f, engine::NavMesh::AllAreas));
    auto* walker = engine::GameObject::Create("Walker");
    // Inactive until the agent and the clips are in place, because the mover disables itself when
    // it finds no agent.
    walker->SetActive(false);
    walker->transform()->setPosition(hit.position);
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    auto* anim = walker->AddComponent<engine::Animation>();
    auto* idle = engine::AnimationClip::Create("Idle", 1.0f);
    auto* run = engine::AnimationClip::Create("Run", 1.0f);
    anim->AddClip(idle, "Idle");
    anim->AddClip(run, "Run");
    // The clips last one second and the walk may take longer; looping keeps IsPlaying true until
    // the mover changes clips.
    for (const char* state : {"Idle", "Run"}) (*anim)[state]->setWrapMode(engine::WrapMode::Loop);
    auto* mover = walker->AddComponent<NavigateOnMouseClick>();
    mover->idle = idle;
    mover->run = run;
    walker->SetActive(true);
    engine::Runtime::step();

    // Moves, presses, holds for one more frame and releases, with a frame after each, so the mover
    // sees the button both go down and stay down.
    const auto click = [](engine::Vector2 at) {
        engine::InputInjection::SetMousePosition(engine::Vector3(at.x, at.y, 0));
        engine::Runtime::step();  // the pointer settles over what it is on
        engine::InputInjection::PressMouseButton(0);
        engine::Runtime::step();
        engine::Runtime::step();  // held: still nothing over the UI
        engine::InputInjection::ReleaseMouseButton(0);
        engine::Runtime::step();
    };
    // The centre of the panel. The floor lies behind it too, so without the UI check the walker
    // would set off.
    click(engine::Vector2(200, 300));
    EXPECT_FALSE(agent->hasPath() || agent->pathPending()) << "a click over the UI moves nothing";

    // Right of the panel and of the screen's centre. The camera looks along positive z, so the ray
    // meets the floor at a positive x.
    click(engine::Vector2(600, 300));
    EXPECT_GT(agent->destination().x, 1.0f);
    engine::Runtime::step();
    // The walker must still be at least the stopping distance away, or the Run check would fail
    // for having arrived already.
    ASSERT_GE(agent->remainingDistance(), 0.5f);
    EXPECT_TRUE(anim->IsPlaying("Run"));
    EXPECT_FALSE(anim->IsPlaying("Idle")) << "on its way";
    // Stops after 600 frames if the walker never arrives. The negated comparison also keeps
    // stepping while the distance is NaN.
    for (int frame = 0; frame < 600 && !(agent->remainingDistance() < 0.5f); ++frame) engine::Runtime::step();
    ASSERT_LT(agent->remainingDistance(), 0.5f);
    // One more frame lets the mover see the short distance and start Idle.
    engine::Runtime::step();
    // Whether the fade out of Run completes is the animation's business; the fade in of Idle
    // starts on arrival.
    EXPECT_TRUE(anim->IsPlaying("Idle")) << "arrived";
}

TEST_F(SceneComponents, ThePickupAlertsReleasesTheWaitingCommandAndGoes) {
    auto* door = engine::GameObject::Create("Door");
    // The part after the @ makes SetActive wait for the message KeyFound and not for a time.
    DialogueManager::PlaySequence("SetActive(Door, false)@Message(KeyFound)");
    auto* key = engine::GameObject::Create("Key");
    auto* pickup = key->AddComponent<SequencerMessagePickup>();
    pickup->sequencerMessage = "KeyFound";
    // Several frames pass without a message, to show that the command does not run by itself.
    for (int frame = 0; frame < 5; ++frame) engine::Runtime::step();
    ASSERT_TRUE(door->activeSelf()) << "the command waits for its message";
    pickup->PickUp();
    // The alert is shown within the call, before any frame: the prefix followed by the object's
    // name, "Key".
    EXPECT_EQ(ui->alert.message, std::string(scene_texts::kPickupAlertPrefix) + "Key");
    // Leaves time for the waiting command to run and for the destroyed key to leave the scene.
    for (int frame = 0; frame < 3; ++frame) engine::Runtime::step();
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(engine::GameObject::Find("Key"));
}

}  // namespace
}  // namespace dialogue
