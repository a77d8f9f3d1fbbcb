/*
 * Checks how a character's name, transform and portrait are found, and how a subtitle uses them.
 * Setup gives the dialogue manager a database with Bob, who has a display name, a portrait and two
 * alternates, and Ann, the player, who has no portraits. The tests then build character records
 * and subtitles by hand and change Lua tables, scene objects or the transform registry to reach
 * each fallback.
 */
#include <gtest/gtest.h>

#include "dialogue/core/conversation/CharacterInfo.h"
#include "dialogue/core/conversation/Subtitle.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

class Characters : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Silences the log while the manager is created and the database added; tests that count
        // warnings open a capture of their own.
        engine::LogCapture quiet;
        DialogueManager::Instance();
        face = engine::Texture2D::Create(1, 1);
        alt1 = engine::Texture2D::Create(1, 1);
        alt2 = engine::Texture2D::Create(1, 1);
        auto bob = t.CreateActor(1, "Bob", false);
        // Differs from the actor's name, so a test can tell which of the two fields supplied the
        // result.
        Field::SetValueText(bob->fields, FieldTitle::DisplayName, "Sir Bob");
        bob->portrait = face;
        // Portrait numbers count the main portrait as 1, so alt1 answers to number 2 and alt2 to
        // number 3.
        bob->alternatePortraits = {alt1, alt2};
        auto ann = t.CreateActor(2, "Ann", true);
        database.actors = {bob, ann};
        DialogueManager::AddDatabase(&database);
    }

    Template t = Template::WithDefaultFields();
    DialogueDatabase database{"Cast"};
    engine::Texture2D* face = nullptr;
    engine::Texture2D* alt1 = nullptr;
    engine::Texture2D* alt2 = nullptr;
};

TEST_F(Characters, NamesFallBackFromDisplayNameToNameToTheNameGiven) {
    EXPECT_EQ(CharacterInfo::GetLocalizedDisplayNameInDatabase("Bob"), "Sir Bob");
    // Removing the field at run time makes the lookup fall to Name, which shows that it reads the
    // Lua table and not just the database asset.
    Lua::Run("Actor['Ann'].Display_Name = nil");
    EXPECT_EQ(CharacterInfo::GetLocalizedDisplayNameInDatabase("Ann"), "Ann");
    // Changes the Name field but not the table key, so the lookup below still asks for 'Ann' and
    // gets 'Annie'.
    Lua::Run("Actor['Ann'].Name = 'Annie'");
    EXPECT_EQ(CharacterInfo::GetLocalizedDisplayNameInDatabase("Ann"), "Annie");
    EXPECT_EQ(CharacterInfo::GetLocalizedDisplayNameInDatabase("Nobody"), "Nobody");
    // No object stands for Bob here, so the name comes from the database. The next test gives him
    // one, and the object's name is used instead.
    EXPECT_EQ(CharacterInfo(1, "Bob", nullptr, CharacterType::NPC, nullptr).Name(), "Sir Bob");
}

TEST_F(Characters, ARecordWithoutTransformTakesTheRegisteredOne) {
    engine::GameObject* body = engine::GameObject::Create("Bob Body");
    // Must precede the construction of the record, which is expected to pick the transform up
    // without being handed one.
    CharacterInfo::RegisterActorTransform("Bob", body->transform());
    const CharacterInfo bob(1, "Bob", nullptr, CharacterType::NPC, nullptr);
    EXPECT_EQ(bob.transform.get(), body->transform());
    EXPECT_EQ(bob.Name(), "Bob Body");  // from the object: no override, no actor of that name

    // Without a registration an active scene object of the name is found.
    engine::GameObject* ann = engine::GameObject::Create("Ann");
    EXPECT_EQ(CharacterInfo(2, "Ann", nullptr, CharacterType::PC, nullptr).transform.get(), ann->transform());
    EXPECT_TRUE(CharacterInfo(2, "Ann", nullptr, CharacterType::PC, nullptr).IsPlayer());
}

TEST_F(Characters, RegistryReplacesWithAWarningAndUnregistersByName) {
    engine::Transform* first = engine::GameObject::Create("First")->transform();
    engine::Transform* second = engine::GameObject::Create("Second")->transform();
    engine::LogCapture log;
    CharacterInfo::RegisterActorTransform("Bob", first);
    EXPECT_EQ(log.count(engine::LogType::Warning), 0);
    CharacterInfo::RegisterActorTransform("Bob", second);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Second"));
    EXPECT_EQ(CharacterInfo::GetRegisteredActorTransform("Bob"), second);

    // The transform passed is not the one registered, second is, yet the entry goes: the name
    // alone decides.
    CharacterInfo::UnregisterActorTransform("Bob", first);
    EXPECT_EQ(CharacterInfo::GetRegisteredActorTransform("Bob"), nullptr);

    // Blank names and missing transforms are ignored; a destroyed transform reads as unregistered.
    CharacterInfo::RegisterActorTransform("", first);
    CharacterInfo::RegisterActorTransform("Bob", nullptr);
    EXPECT_EQ(CharacterInfo::GetRegisteredActorTransform(""), nullptr);
    CharacterInfo::RegisterActorTransform("Ann", first);
    // Destroys the object at once and not at the end of the frame, so the lookup below already
    // meets a dead transform.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(CharacterInfo::GetRegisteredActorTransform("Ann"), nullptr);
}

TEST_F(Characters, PortraitNumbersPickAlternates) {
    // A texture of its own, distinct from the database portrait, proves that the fallback is the
    // portrait given to the record.
    engine::Texture2D* own = engine::Texture2D::Create(1, 1);
    const CharacterInfo bob(1, "Bob", nullptr, CharacterType::NPC, own);
    EXPECT_EQ(bob.GetPicOverride(0), own);
    EXPECT_EQ(bob.GetPicOverride(1), own);
    EXPECT_EQ(bob.GetPicOverride(2), alt1);
    EXPECT_EQ(bob.GetPicOverride(3), alt2);
    // Two alternates cover numbers 2 and 3; 4 is past the end and falls back.
    EXPECT_EQ(bob.GetPicOverride(4), own);
    // No actor has id 77, so there are no alternates to pick from.
    EXPECT_EQ(CharacterInfo(77, "Ghost", nullptr, CharacterType::NPC, own).GetPicOverride(2), own);
}

TEST_F(Characters, SubtitlePortraitTagsChooseTheSpeakersPortrait) {
    const CharacterInfo bob(1, "Bob", nullptr, CharacterType::NPC, face);
    const CharacterInfo ann(2, "Ann", nullptr, CharacterType::PC, nullptr);
    const EmphasisSettings none{};
    Lua::Run("Variable['Mood'] = 3");
    // Bob is the speaker and Ann the listener in each line, so results differ through the tags
    // alone.
    auto line = [&](const char* text) {
        return Subtitle(bob, ann, FormattedText::Parse(text, none), "", "", nullptr);
    };
    EXPECT_EQ(line("[pic=Mood]Hm.").GetSpeakerPortrait(), alt2);  // a variable holding 3
    // The speaker's tag decides: 2 gives alt1, where 3 would have given alt2.
    EXPECT_EQ(line("[pics=2][picl=3]Both").GetSpeakerPortrait(), alt1);
    EXPECT_EQ(line("[picl=2]Listener").GetSpeakerPortrait(), nullptr);  // Ann has no alternates
    // The variable was never set, so no number comes out of the tag and Bob keeps his own
    // portrait.
    EXPECT_EQ(line("[pic=Nothing]x").GetSpeakerPortrait(), face);
    EXPECT_EQ(line("plain").GetSpeakerPortrait(), face);
}

TEST_F(Characters, AVariablePromptAppendsTheTextInputCommand) {
    const CharacterInfo bob(1, "Bob", nullptr, CharacterType::NPC, nullptr);
    const EmphasisSettings none{};
    const FormattedText prompt = FormattedText::Parse("Name?[var=?PlayerName]", none);
    // With no sequence to extend, the command stands alone, without a leading separator. The
    // variable's name fills both of the last two arguments.
    EXPECT_EQ(Subtitle(bob, bob, prompt, "", "", nullptr).sequence, "TextInput(Text Field UI, PlayerName, PlayerName)");
    EXPECT_EQ(Subtitle(bob, bob, prompt, "Delay(2)", "", nullptr, "tag").sequence,
              "Delay(2); TextInput(Text Field UI, PlayerName, PlayerName)");
    // Without a prompt the sequence passes through unchanged.
    EXPECT_EQ(Subtitle(bob, bob, FormattedText("x"), "Delay(2)", "", nullptr).sequence, "Delay(2)");
}

}  // namespace
}  // namespace dialogue
