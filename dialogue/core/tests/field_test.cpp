/*
 * Checks the list of titled fields on which actors, items and variables are built, and then the
 * record accessors that read and write through it. A lookup takes the first field whose title
 * matches exactly, SetValue changes that field or appends a new one, and a localized lookup tries
 * the current language before the plain value. Imported records pass through the same fields and
 * are converted on the way in. Language, debug level and the debug-build flag are set through
 * static calls inside the tests, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/Actor.h"
#include "dialogue/core/database/ChatMapperRecords.h"
#include "dialogue/core/database/Field.h"
#include "dialogue/core/database/Item.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/database/Variable.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using Fields = engine::testing::EngineTest;

TEST_F(Fields, FileTitlesGetForwardSlashesOnlyWhenConstructed) {
    Field audio(FieldTitle::AudioFiles, R"([a\b.wav;c\d.wav])", FieldType::Files);
    EXPECT_EQ(audio.value, "[a/b.wav;c/d.wav]");
    Field description(FieldTitle::Description, R"(a\b)", FieldType::Text);
    // A description may contain a backslash as ordinary text, so it is left as it is.
    EXPECT_EQ(description.value, R"(a\b)");
    Field copy(audio);
    EXPECT_EQ(copy.value, audio.value);

    std::vector<Field> fields{audio};
    Field::SetValue(fields, FieldTitle::AudioFiles, R"([x\y])", FieldType::Files);
    EXPECT_EQ(fields[0].value, R"([x\y])");  // a replaced value is kept as given
    Field::SetValue(fields, FieldTitle::Pictures, R"([p\q])", FieldType::Files);
    EXPECT_EQ(fields[1].value, "[p/q]");  // an appended field goes through the constructor
}

TEST_F(Fields, SettersReplaceValueAndTypeButNeverTitleOrTypeString) {
    std::vector<Field> fields{Field("Flag", "True", FieldType::Boolean, "custom")};
    Field::SetValueText(fields, "Flag", "no");
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].type, FieldType::Text);
    // The type went from Boolean to Text, but the custom type string stays, so the two need not
    // agree after a write.
    EXPECT_EQ(fields[0].typeString, "custom");

    // None of these titles exists yet, so each call appends and the fields land at indexes 1, 2
    // and 3. The type of the argument selects the overload and with it the field type.
    Field::SetValue(fields, "Count", 12);
    Field::SetValue(fields, "Ratio", 0.1f);
    Field::SetValue(fields, "Done", true);
    EXPECT_EQ(fields[1].value, "12");
    // The float is written in short form, not with the extra digits that 0.1f has when widened,
    // and it still reads back as the same number.
    EXPECT_EQ(fields[2].value, "0.1");
    EXPECT_EQ(fields[3].value, TrueWord);
    EXPECT_EQ(fields[3].type, FieldType::Boolean);
    EXPECT_EQ(Field::LookupInt(fields, "Count"), 12);
    EXPECT_FLOAT_EQ(Field::LookupFloat(fields, "Ratio"), 0.1f);
}

TEST_F(Fields, TheFirstFieldOfATitleWins) {
    std::vector<Field> fields{Field("A", "first", FieldType::Text), Field("A", "second", FieldType::Text),
                              Field("a", "lower", FieldType::Text)};
    EXPECT_EQ(Field::LookupValue(fields, "A"), "first");
    // Titles are case-sensitive, so "a" is a field of its own.
    EXPECT_EQ(Field::LookupValue(fields, "a"), "lower");
    Field::SetValueText(fields, "A", "changed");
    EXPECT_EQ(fields[0].value, "changed");
    // A write stops at the first match as well. A duplicate further down is neither read nor
    // changed by title.
    EXPECT_EQ(fields[1].value, "second");
}

TEST_F(Fields, MissingEmptyAndNonNumericValuesReadAsZeroOrFalse) {
    std::vector<Field> fields{Field("Empty", "", FieldType::Number),
                              Field("Word", "abc", FieldType::Number),
                              Field("Absent", std::nullopt, FieldType::Number),
                              Field("Num", " -3 ", FieldType::Number),
                              Field("Yes", "tRuE", FieldType::Boolean),
                              Field("One", "1", FieldType::Boolean)};
    for (const char* title : {"Missing", "Empty", "Word", "Absent"}) {
        EXPECT_EQ(Field::LookupInt(fields, title), 0) << title;
        EXPECT_FLOAT_EQ(Field::LookupFloat(fields, title), 0.0f) << title;
        EXPECT_FALSE(Field::LookupBool(fields, title)) << title;
    }
    // Blanks around the number are tolerated: " -3 " reads as -3.
    EXPECT_EQ(Field::LookupInt(fields, "Num"), -3);
    EXPECT_TRUE(Field::LookupBool(fields, "Yes"));
    // Only the word true counts, in whatever case; the digit 1 does not.
    EXPECT_FALSE(Field::LookupBool(fields, "One"));
    EXPECT_FALSE(Field::LookupValue(fields, "Missing"));
    EXPECT_FALSE(Field::LookupValue(fields, "Absent"));
    // FieldExists looks only for the title. IsFieldAssigned also wants a text that is not empty,
    // so "Absent" exists without being assigned.
    EXPECT_TRUE(Field::FieldExists(fields, "Absent"));
    EXPECT_FALSE(Field::IsFieldAssigned(fields, "Empty"));
    EXPECT_FALSE(Field::IsFieldAssigned(fields, "Absent"));
    // Assigned says nothing about the value making sense: "abc" passes although the field is typed
    // as a number.
    EXPECT_TRUE(Field::IsFieldAssigned(fields, "Word"));
    // The result points into the vector itself, so it must not be kept across changes that can
    // move the elements.
    EXPECT_EQ(Field::AssignedField(fields, "Word"), &fields[1]);
}

TEST_F(Fields, LocalizedLookupFallsBackToThePlainValue) {
    // The variants differ on purpose: an empty one, one joined with an underscore and one joined
    // with a space. Each language below exercises a different path.
    std::vector<Field> fields{Field("Description", "plain", FieldType::Text),
                              Field("Description de", "", FieldType::Localization),
                              Field("Description_fr", "bonjour", FieldType::Localization),
                              Field("Description es", "hola", FieldType::Localization)};
    EXPECT_EQ(Field::LookupLocalizedValue(fields, "Description"), "plain");
    EXPECT_EQ(Field::LocalizedTitle("Description"), "Description");

    Localization::SetLanguage("es");
    EXPECT_EQ(Field::LookupLocalizedValue(fields, "Description"), "hola");
    EXPECT_EQ(Field::LocalizedTitle("Description"), "Description es");
    Localization::SetLanguage("fr");  // the alternate separator
    EXPECT_EQ(Field::LookupLocalizedValue(fields, "Description"), "bonjour");
    Localization::SetLanguage("de");  // an empty variant
    EXPECT_EQ(Field::LookupLocalizedValue(fields, "Description"), "plain");
    Localization::SetLanguage("it");
    // No variant exists for "it", which gives the same plain value as an empty variant does.
    EXPECT_EQ(Field::LookupLocalizedValue(fields, "Description"), "plain");
    // The fallback ends at the plain field; when that is missing too, there is no value.
    EXPECT_FALSE(Field::LookupLocalizedValue(fields, "Missing"));
    Localization::SetLanguage("");
    EXPECT_TRUE(Localization::IsDefaultLanguage());
    EXPECT_EQ(Field::LocalizedTitle("Description"), "Description");
}

TEST_F(Fields, TypeWordsOfImportedFields) {
    const struct {
        const char* word;
        FieldType type;
    } cases[] = {{"Text", FieldType::Text},
                 {"Number", FieldType::Number},
                 {"Boolean", FieldType::Boolean},
                 {"Files", FieldType::Files},
                 {"Localization", FieldType::Localization},
                 {"Actor", FieldType::Actor},
                 {"Item", FieldType::Item},
                 {"Location", FieldType::Location},
                 {"Multiline", FieldType::Text}};
    engine::LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(Field::StringToFieldType(c.word), c.type) << c.word;
    EXPECT_EQ(log.count(), 0);

    EXPECT_EQ(Field::StringToFieldType("number"), FieldType::Text);  // exact comparison
    EXPECT_EQ(Field::StringToFieldType(std::nullopt), FieldType::Text);
    // The miscased word and the missing word each log one error, and both still yield a usable
    // Text type.
    EXPECT_EQ(log.count(engine::LogType::Error), 2);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "number"));

    // Cleared so that the final count of 0 covers only the two silenced calls.
    log.clear();
    DialogueDebug::setLevel(DebugLevel::Error);  // below warnings: not logged
    Field::StringToFieldType("Bogus");
    // Raised again before the debug build is switched off, so that the second silence can come
    // only from the build flag.
    DialogueDebug::setLevel(DebugLevel::Info);
    engine::Debug::setIsDebugBuild(false);  // release build: not logged
    Field::StringToFieldType("Bogus");
    EXPECT_EQ(log.count(), 0);
}

TEST_F(Fields, ImportedFieldsAreConverted) {
    std::vector<ChatMapperField> imported{{std::nullopt, "Files", "Pictures", R"([a\b.png])"},
                                          {"hint", "Number", "Age", "30"},
                                          {std::nullopt, "Text", "Note", std::nullopt}};
    const std::vector<Field> fields = Field::CreateListFromImported(&imported);
    ASSERT_EQ(fields.size(), 3u);
    // Importing goes through the same slash conversion as constructing a field directly.
    EXPECT_EQ(fields[0].value, "[a/b.png]");
    EXPECT_EQ(fields[0].type, FieldType::Files);
    EXPECT_EQ(fields[1].type, FieldType::Number);
    // A missing imported value stays missing and does not turn into an empty text.
    EXPECT_FALSE(fields[2].value);
    EXPECT_TRUE(Field::CreateListFromImported(nullptr).empty());
    // The cast names the import constructor, which a bare nullptr would not do clearly. A null
    // record gives an untitled Text field.
    const Field none(static_cast<const ChatMapperField*>(nullptr));
    EXPECT_TRUE(none.title.empty());
    EXPECT_EQ(none.type, FieldType::Text);
}

TEST_F(Fields, ActorTextureNameIsTheFirstNameOfThePictureList) {
    const struct {
        // The list must be in brackets to count: "face.png" alone gives no name. An empty list
        // gives an empty name, which is different from none.
        OptionalText pictures;
        std::optional<std::string> name;
    } cases[] = {{"[face.png]", "face.png"},
                 {"[a.png;b.png]", "a.png"},
                 {EmptyFileList, ""},
                 {"face.png", std::nullopt},
                 {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        Actor actor;
        actor.fields.emplace_back(FieldTitle::Pictures, c.pictures, FieldType::Files);
        EXPECT_EQ(actor.GetTextureName(), c.name) << c.pictures.value_or("(none)");
    }
    Actor bare;
    EXPECT_FALSE(bare.GetTextureName());
    bare.SetTextureName("x.png");
    // The setter adds the brackets itself; without them the getter could not read the name back.
    EXPECT_EQ(bare.LookupValue(FieldTitle::Pictures), "[x.png]");
    EXPECT_EQ(bare.GetTextureName(), "x.png");
}

TEST_F(Fields, PortraitIndexesCountFromOne) {
    Actor actor;
    EXPECT_EQ(actor.GetPortraitTexture(1), nullptr);  // the main portrait, even when none
    engine::Texture2D* main = engine::Texture2D::Create(2, 2);
    engine::Texture2D* alternate = engine::Texture2D::Create(2, 2);
    actor.portrait = main;
    // Index 1 is the main portrait and the alternates follow, so index n reads
    // alternatePortraits[n - 2]. Index 2 is this texture, and index 3 runs past the single
    // alternate and gives null.
    actor.alternatePortraits.emplace_back(alternate);
    EXPECT_EQ(actor.GetPortraitTexture(0), nullptr);
    EXPECT_EQ(actor.GetPortraitTexture(-1), nullptr);
    EXPECT_EQ(actor.GetPortraitTexture(1), main);
    EXPECT_EQ(actor.GetPortraitTexture(2), alternate);
    EXPECT_EQ(actor.GetPortraitTexture(3), nullptr);

    const Actor copy(actor);
    // The copy refers to the same texture object rather than a duplicate, which is why destroying
    // it below affects the copy too.
    EXPECT_EQ(copy.GetPortraitTexture(2), alternate);
    engine::Object::DestroyImmediate(alternate);
    EXPECT_EQ(copy.GetPortraitTexture(2), nullptr);  // a destroyed texture reads as none
}

TEST_F(Fields, RecordAccessorsAreFieldsByTitle) {
    Actor actor;
    actor.SetName("Bob");
    actor.SetIsPlayer(true);
    EXPECT_EQ(actor.Name(), "Bob");
    EXPECT_TRUE(actor.IsPlayer());
    // SetName appended the first field, so the player flag sits at index 1.
    EXPECT_EQ(actor.fields[1].type, FieldType::Boolean);

    Item quest;
    quest.SetIsItem(false);
    quest.SetGroup("Main");
    EXPECT_FALSE(quest.IsItem());
    EXPECT_EQ(quest.Group(), "Main");

    Localization::SetLanguage("de");
    actor.fields.emplace_back("Name de", "Robert", FieldType::Localization);
    EXPECT_EQ(actor.Name(), "Bob");  // the plain name is never translated
    EXPECT_EQ(actor.LocalizedName(), "Robert");
}

TEST_F(Fields, VariablesKeepTheirTypeInTheInitialValueField) {
    Variable variable;
    EXPECT_EQ(variable.Type(), FieldType::Text);
    // The type is stored only in the initial value field. Without that field there is nowhere to
    // keep Number, so Type() goes on reporting Text.
    variable.SetType(FieldType::Number);  // no field: nothing happens
    EXPECT_TRUE(variable.fields.empty());
    EXPECT_EQ(variable.Type(), FieldType::Text);

    variable.SetInitialFloatValue(2.5f);
    EXPECT_EQ(variable.Type(), FieldType::Number);
    EXPECT_FLOAT_EQ(variable.InitialFloatValue(), 2.5f);
    // Replaces both value and type of the field created above: Number becomes Boolean, and the
    // text write that follows makes it Text.
    variable.SetInitialBoolValue(true);
    EXPECT_EQ(variable.Type(), FieldType::Boolean);
    EXPECT_TRUE(variable.InitialBoolValue());
    variable.SetInitialValue("7");
    EXPECT_EQ(variable.Type(), FieldType::Text);
    // Three writes of different types reused one field. Appending instead would leave the first
    // value in force, since lookups take the first match.
    ASSERT_EQ(variable.fields.size(), 1u);
}

TEST_F(Fields, ImportedVariablesHoldingTruthWordsBecomeBoolean) {
    const struct {
        const char* value;
        FieldType type;
    } cases[] = {{"True", FieldType::Boolean},
                 {"False", FieldType::Boolean},
                 {"true", FieldType::Number},
                 {"1", FieldType::Number}};
    for (const auto& c : cases) {
        ChatMapperUserVariable imported;
        // Each case is declared as Number, so a Boolean result can come only from the value.
        imported.Fields = {{std::nullopt, "Text", "Name", "Flag"}, {std::nullopt, "Number", "Initial Value", c.value}};
        const Variable variable(&imported);
        EXPECT_EQ(variable.id, 0);
        EXPECT_EQ(variable.Type(), c.type) << c.value;
    }
}

}  // namespace
}  // namespace dialogue
