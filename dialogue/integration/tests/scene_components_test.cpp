// Time stopped in conversations, the quest log hotkey, the range trigger, portraits, the
// square-root function and the project XML's tools.

#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/integration/DialogueSceneComponents.h"
#include "dialogue/ui/engineui/SpriteCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

using SceneComponents = testing::ConversationFixture;

class HotkeyLog : public QuestLogWindow {
public:
    static void Describe(engine::reflection::ClassBuilder<HotkeyLog, QuestLogWindow>&) {}
};

TEST_F(SceneComponents, PauseOnConversationRestoresTheFirstScaleAfterTheLastEnd) {
    auto* pause = engine::GameObject::Create("P")->AddComponent<PauseGameOnConversation>();
    engine::Time::setTimeScale(0.5f);
    pause->OnConversationStart(nullptr);
    pause->OnConversationStart(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    pause->OnConversationEnd(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "one conversation still runs";
    pause->OnConversationEnd(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    pause->setEnabled(false);
    engine::Time::setTimeScale(0.7f);
    pause->OnConversationStart(nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);
}

TEST_F(SceneComponents, RangeTriggerSwitchesTargetsAndWarnsOfWhatItCannotEnable) {
    auto* range = engine::GameObject::Create("Range")->AddComponent<RangeTrigger>();
    auto* lamp = engine::GameObject::Create("Lamp");
    lamp->SetActive(false);
    auto* box = engine::GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    range->gameObjects = {lamp, nullptr};
    range->components = {box, range->transform()};
    auto* visitor = engine::GameObject::Create("Visitor")->AddComponent<engine::BoxCollider>();
    engine::LogCapture log;
    range->OnTriggerEnter(visitor);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "cannot enable or disable"));

    range->condition.luaConditions = {"false"};
    range->OnTriggerExit(visitor);
    EXPECT_TRUE(lamp->activeSelf()) << "a rejected exit leaves the targets on";
    EXPECT_TRUE(box->enabled());
}

TEST_F(SceneComponents, PreloadWithoutTheDatabaseCopyMakesSpritesOnly) {
    testing::DatabaseBuilder database;
    auto* face = engine::Texture2D::Create(8, 4);
    database.db->actors[0]->portrait = face;
    manager->AddDatabase(database.Finish());
    manager->useDatabaseCopy = false;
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
    EXPECT_EQ(SpriteCache::GetSprite(face)->rect(), engine::Rect(0, 0, 8, 4));
}

TEST_F(SceneComponents, TheHotkeyTogglesTheQuestLogUnlessDialogueInputIsOff) {
    auto* log = engine::GameObject::Create("Log")->AddComponent<HotkeyLog>();
    engine::GameObject::Create("Hotkey")->AddComponent<QuestLogWindowHotkey>();
    engine::InputInjection::TapKey(engine::KeyCode::J);
    engine::Runtime::step();
    EXPECT_TRUE(log->IsOpen());
    DialogueManager::SetDialogueInput(false);
    engine::InputInjection::TapKey(engine::KeyCode::J);
    engine::Runtime::step();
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
    engine::Runtime::step();
    EXPECT_EQ(Lua::Run("return Sqrt(2)").AsFloat(), 1.41421354f);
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
    std::filesystem::remove(file);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const auto back = ChatMapperXmlTools::LoadFromText(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, project);
    EXPECT_FALSE(ChatMapperXmlTools::LoadFromText("<Other/>"));
    EXPECT_THROW(ChatMapperXmlTools::LoadFromText("<ChatMapperProject"), std::exception);
}

}  // namespace
}  // namespace dialogue
