/*
 * Checks the language state, text lookup by language, emphasis settings read from import codes,
 * and the text encodings of project files. The language and the fallback flag are static state in
 * Localization that LocalizedTextTable reads at each lookup, so the order of the setter calls
 * between the expectations matters. Changing one of them affects the checks that follow it.
 */
#include <gtest/gtest.h>

#include "dialogue/core/database/EmphasisSetting.h"
#include "dialogue/core/database/EncodingType.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/database/LocalizedTextTable.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using Localized = engine::testing::EngineTest;

TEST_F(Localized, LanguageStateAndReset) {
    EXPECT_TRUE(Localization::IsDefaultLanguage());
    EXPECT_TRUE(Localization::UseDefaultIfUndefined());
    Localization::SetLanguage("de");
    Localization::SetUseDefaultIfUndefined(false);
    EXPECT_FALSE(Localization::IsDefaultLanguage());
    // The reset brings back both values: no language is set and the fallback flag is true again.
    engine::Runtime::reset();
    EXPECT_FALSE(Localization::Language());
    EXPECT_TRUE(Localization::UseDefaultIfUndefined());
}

TEST_F(Localized, SystemLanguagesHaveTwoLetterCodes) {
    EXPECT_EQ(Localization::GetLanguage(engine::SystemLanguage::Afrikaans), "af");
    EXPECT_EQ(Localization::GetLanguage(engine::SystemLanguage::English), "en");
    EXPECT_EQ(Localization::GetLanguage(engine::SystemLanguage::German), "de");
    EXPECT_EQ(Localization::GetLanguage(engine::SystemLanguage::Vietnamese), "vi");
    // These three give no value instead of an empty code, so a caller has to test the result
    // before using it.
    EXPECT_FALSE(Localization::GetLanguage(engine::SystemLanguage::ChineseSimplified));
    EXPECT_FALSE(Localization::GetLanguage(engine::SystemLanguage::ChineseTraditional));
    EXPECT_FALSE(Localization::GetLanguage(engine::SystemLanguage::Unknown));
}

TEST_F(Localized, TextTableLookupAndFallback) {
    LocalizedTextTable table;
    EXPECT_EQ(table.GetLanguageIndex(), 0);  // default language, even without languages
    table.languages = {"en", "de", "fr"};
    // The rows cover the gaps a table can have: an empty German value, no value at all for the
    // third language, and a field without values. Of the two rows named Hello, the first one is
    // found.
    table.fields = {{"Hello", {"hello", ""}}, {"Empty", {}}, {"Hello", {"shadowed"}}};

    EXPECT_EQ(table["Hello"], "hello");
    Localization::SetLanguage("de");
    EXPECT_EQ(table.GetLanguageIndex(), 1);
    EXPECT_EQ(table.Item("Hello"), "hello");  // empty value: the default one
    Localization::SetUseDefaultIfUndefined(false);
    // With the flag off, the empty German value is returned as it stands.
    EXPECT_EQ(table.Item("Hello"), "");
    Localization::SetUseDefaultIfUndefined(true);
    EXPECT_EQ(table.GetText("Hello", 2), "hello");  // past the values
    EXPECT_EQ(table.Item("Empty"), "");
    EXPECT_EQ(table.Item("Missing"), "");

    Localization::SetLanguage("es");  // not listed: the default language's text, by the flag
    // An unlisted language gives -1, while having no language set gives 0, the column of the
    // default texts.
    EXPECT_EQ(table.GetLanguageIndex(), -1);
    EXPECT_EQ(table.Item("Hello"), "hello");
    EXPECT_EQ(table.Item("Empty"), "");
    Localization::SetUseDefaultIfUndefined(false);
    EXPECT_EQ(table.Item("Hello"), "");
    Localization::SetUseDefaultIfUndefined(true);
    EXPECT_TRUE(table.ContainsField("Empty"));
    // Field names are compared with case.
    EXPECT_FALSE(table.ContainsField("empty"));
}

TEST_F(Localized, EmphasisFromImportCodes) {
    // The letters b, i and u switch the styles on, and a dash leaves one off. The code may be
    // shorter than three characters, as "bi" shows.
    const EmphasisSetting both("#ff0000", "b-u");
    EXPECT_EQ(both.color, engine::Color::red);
    EXPECT_TRUE(both.bold);
    EXPECT_FALSE(both.italic);
    EXPECT_TRUE(both.underline);
    const EmphasisSetting two("#000000", "bi");
    EXPECT_TRUE(two.bold && two.italic);
    EXPECT_FALSE(two.underline);
    const EmphasisSetting none("#00ff00", std::nullopt);
    EXPECT_FALSE(none.bold || none.italic || none.underline);
    // The letters zz are not hexadecimal digits, so the constructor throws instead of falling back
    // to some color.
    EXPECT_THROW(EmphasisSetting("#zz0000", "b"), std::invalid_argument);
}

TEST_F(Localized, EmphasisIsEmptyWhenBlackWithoutStyle) {
    EXPECT_TRUE(EmphasisSetting().IsEmpty());
    // The comparison with black allows for tiny differences, so a blue of 0.000001 still counts as
    // black.
    EXPECT_TRUE(EmphasisSetting(engine::Color(0, 0, 0.000001f, 1), false, false, false).IsEmpty());
    EXPECT_FALSE(EmphasisSetting(engine::Color(0, 0, 0, 1), false, true, false).IsEmpty());
    // Alpha takes part in the test: fully transparent black is not empty.
    EXPECT_FALSE(EmphasisSetting(engine::Color(0, 0, 0, 0), false, false, false).IsEmpty());
}

TEST_F(Localized, EncodingsOfProjectFiles) {
    // The last character takes four bytes in UTF-8 and a surrogate pair in UTF-16, so the round
    // trip covers both conversions.
    const std::string text = "Grüße \xF0\x9F\x99\x82";  // with a character beyond the basic plane
    for (int type : {2, 3, 5}) {
        const TextEncoding e = EncodingTypeTools::GetEncoding(static_cast<EncodingType>(type));
        EXPECT_EQ(e.kind(), TextEncoding::Kind::UTF16LE) << type;
        EXPECT_TRUE(e.emitsByteOrderMark());
        // GetString drops the leading byte order mark, otherwise the result would be longer than
        // the text.
        EXPECT_EQ(e.GetString(e.GetPreamble() + e.GetBytes(text)), text);
    }
    // Little endian puts the low byte first. The length of 2 keeps the NUL byte in the expected
    // string.
    EXPECT_EQ(EncodingTypeTools::GetEncoding(EncodingType::UTF16).GetBytes("A"), std::string("A\0", 2));
    const TextEncoding utf8 = EncodingTypeTools::GetEncoding(static_cast<EncodingType>(9));
    EXPECT_EQ(utf8.kind(), TextEncoding::Kind::UTF8);
    EXPECT_EQ(utf8.GetPreamble(), "\xEF\xBB\xBF");
    // The literal is split because a hex escape takes in all hex digits that follow, and the
    // letter a is one.
    EXPECT_EQ(utf8.GetString("\xEF\xBB\xBF"
                             "a\xFF"),
              "a\xEF\xBF\xBD");  // a bad byte becomes U+FFFD

    const TextEncoding latin = EncodingTypeTools::GetEncoding(EncodingType::ISO_8859_1);
    EXPECT_EQ(latin.kind(), TextEncoding::Kind::Latin1);
    EXPECT_EQ(latin.GetBytes("Grüße"),
              "Gr\xFC\xDF"
              "e");
    EXPECT_EQ(latin.GetBytes("\xE2\x82\xAC"), "?");  // the euro sign is not in the code page
    EXPECT_EQ(latin.GetString("Gr\xFC\xDF"
                              "e"),
              "Grüße");
}

}  // namespace
}  // namespace dialogue
