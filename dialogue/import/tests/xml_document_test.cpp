/*
 * Tests the XML reader and writer from both ends: what a parse refuses and how it names the file
 * and line, how elements and attributes are looked up and converted, and whether a written
 * document reads back the same. Bad structure or encoding fails in Parse, whereas a bad number or
 * flag fails only when it is read, and both arrive as ImportError. The later tests feed in raw
 * bytes in several encodings and follow them through decoding, line counting and saving.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dialogue/import/ImportError.h"
#include "dialogue/import/XmlDocument.h"

namespace dialogue {
namespace {

constexpr std::string_view kNs = "urn:test:export";

// The error text a parse of the text gives, or "accepted".
std::string ParseError(std::string_view text, std::string_view root = "Root", std::string_view ns = "") {
    try {
        XmlDocument::Parse(text, "in.xml", root, ns);
    } catch (const ImportError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(XmlDocument, RefusesMalformedTextAndTheWrongRootWithFileAndLine) {
    const struct {
        std::string_view text;
        std::string_view root;
        std::string_view ns;
        std::string_view expected;
    } cases[] = {
        {"<Root>\n  <A>\n</Root>", "Root", "", "in.xml: line 3: "},
        {"<Root>\n  <A x=\"1\"", "Root", "", "in.xml: line 2: "},
        {"", "Root", "", "in.xml: "},
        {"<?xml version=\"1.0\"?>\n<Other/>", "Root", "", "in.xml: line 2: the root element is Other, not Root"},
        {"<Root xmlns=\"urn:else\"/>", "Root", "", "in.xml: line 1: the root element Root is in the namespace 'urn:else'"},
        {"<Root/>", "Root", kNs, "in.xml: line 1: the root element Root is in the namespace ''"},
        {"<p:Root xmlns:p=\"urn:test:export\"/>", "Root", kNs, "accepted"},
        {"<Root xmlns=\"urn:test:export\"/>", "Root", kNs, "accepted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = ParseError(c.text, c.root, c.ns);
        // Only as much of the message as the row gives is compared, which leaves the parser's own
        // wording after the line number free to vary.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << error;
    }
}

TEST(XmlDocument, ReadsNoDtdAndExpandsOnlyPredefinedAndNumericEntities) {
    const XmlDocument document = XmlDocument::Parse(
        "<!DOCTYPE Root [<!ENTITY secret SYSTEM \"file:///etc/passwd\"><!ENTITY big \"aaaaaaaa\">]>\n"
        "<Root><A>&lt;&amp;&#65;&#x42;</A><B>&secret;&big;</B></Root>",
        "in.xml", "Root");
    EXPECT_EQ(document.Root().ChildText("A"), "<&AB");
    // The entities declared in the DOCTYPE are not known to the parser, so their references stay
    // in the text as written: no file is opened and nothing is expanded.
    EXPECT_EQ(document.Root().ChildText("B"), "&secret;&big;");
}

TEST(XmlDocument, DeepNestingNeitherOverflowsNorFails) {
    // At 200000 levels, one stack frame per element would exhaust the stack, whether in parsing or
    // in freeing the tree when the document goes out of scope.
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "<Root>";
    for (int i = 0; i < 200000; ++i) text += "</Root>";
    const XmlDocument document = XmlDocument::Parse(text, "deep.xml", "Root");
    EXPECT_TRUE(document.Root().Child("Root"));
}

TEST(XmlDocument, MatchesExactNamesInTheDocumentNamespaceOnly) {
    const XmlDocument document = XmlDocument::Parse(
        "<Root xmlns=\"urn:test:export\" xmlns:o=\"urn:other\" Id=\"1\" o:Id=\"2\">\n"
        "  <Item>a</Item>\n"
        "  <item>case differs</item>\n"
        "  <o:Item>other namespace</o:Item>\n"
        "  <Item xmlns=\"urn:other\">redeclared</Item>\n"
        "  <Item><Inner>b</Inner></Item>\n"
        "</Root>",
        "in.xml", "Root", kNs);
    const XmlElement root = document.Root();
    const std::vector<XmlElement> items = root.Children("Item");
    // Two of the five candidates match: "item" differs in case, and the other two belong to
    // urn:other, one by its prefix and one by redeclaring the default namespace.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text(), "a");
    EXPECT_EQ(items[1].ChildText("Inner"), "b");
    EXPECT_EQ(items[1].Line(), 6);
    EXPECT_EQ(root.Elements().size(), 3u);  // Item, item, Item
    // The prefixed o:Id with the value 2 is a different attribute and must not be returned.
    EXPECT_EQ(root.Attribute("Id"), "1");

    // Under a prefixed root, unprefixed children are in no namespace.
    const XmlDocument prefixed = XmlDocument::Parse(
        "<p:Root xmlns:p=\"urn:test:export\"><Item/><p:Item/></p:Root>", "in.xml", "Root", kNs);
    // A prefix declaration sets no default namespace, so only p:Item counts as being in the
    // document's namespace.
    EXPECT_EQ(prefixed.Root().Children("Item").size(), 1u);
    EXPECT_FALSE(root.Attribute("id"));
    EXPECT_FALSE(root.Child("Missing"));
    EXPECT_FALSE(root.ChildText("Missing"));
}

TEST(XmlDocument, ReadsSchemaNumbersAndFlagsAndNamesTheBadOnes) {
    const XmlDocument document = XmlDocument::Parse(
        "<Root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "  a=\" 42 \" b=\"-7\" c=\"+3\" t=\"true\" u=\"1\" f=\"0\" x=\"1.5e2\">\n"
        "  <N> 12 </N><Nil xsi:nil=\"true\"/><Empty/><Space>  two  spaces  </Space>\n"
        "  <Bad n=\"x\" big=\"2147483648\" flag=\"maybe\" flag2=\"True\" real=\"1,5\"/>\n"
        "</Root>",
        "in.xml", "Root");
    const XmlElement root = document.Root();
    // Numbers may have blanks around them and a leading plus sign, while plain text, as in Space
    // below, keeps its blanks.
    EXPECT_EQ(root.IntAttribute("a"), 42);
    EXPECT_EQ(root.IntAttribute("b"), -7);
    EXPECT_EQ(root.IntAttribute("c"), 3);
    EXPECT_EQ(root.BoolAttribute("t"), true);
    EXPECT_EQ(root.BoolAttribute("u"), true);
    EXPECT_EQ(root.BoolAttribute("f"), false);
    EXPECT_EQ(root.FloatAttribute("x"), 150.0f);
    EXPECT_FALSE(root.IntAttribute("missing"));
    EXPECT_EQ(root.ChildInt("N"), 12);
    // An element marked xsi:nil reads as missing, whereas an empty element without the mark reads
    // as an empty string.
    EXPECT_FALSE(root.ChildText("Nil"));
    EXPECT_EQ(root.ChildText("Empty"), "");
    EXPECT_EQ(root.ChildText("Space"), "  two  spaces  ");

    const XmlElement bad = root.Child("Bad");
    // The document parsed without complaint; these errors arise when a value is asked for in a
    // given type. 2147483648 is one more than the largest 32-bit integer, flags are
    // case-sensitive, and a decimal comma is refused.
    const struct {
        std::function<void()> read;
        std::string_view expected;
    } cases[] = {
        {[&] { bad.IntAttribute("n"); }, "in.xml: line 4: attribute n of Bad: 'x' is not a 32-bit integer"},
        {[&] { bad.IntAttribute("big"); }, "in.xml: line 4: attribute big of Bad: '2147483648' is not a 32-bit integer"},
        {[&] { bad.BoolAttribute("flag"); }, "in.xml: line 4: attribute flag of Bad: 'maybe' is not true, false, 1 or 0"},
        {[&] { bad.BoolAttribute("flag2"); }, "in.xml: line 4: attribute flag2 of Bad: 'True' is not true, false, 1 or 0"},
        {[&] { bad.FloatAttribute("real"); }, "in.xml: line 4: attribute real of Bad: '1,5' is not a number"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            // Reached only if the read did not throw. The failure is recorded and the loop goes on
            // to the remaining rows.
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const ImportError& error) {
            EXPECT_EQ(std::string(error.what()), c.expected);
        }
    }
}

TEST(XmlDocument, WrittenDocumentsReadBackAndSaveAtomically) {
    XmlDocument document = XmlDocument::Create("Root", kNs);
    XmlElement root = document.Root();
    root.SetAttribute("Text", std::string_view("a \"quoted\" <value> & more"));
    root.SetAttribute("Number", -12);
    root.SetAttribute("Flag", true);
    // An empty optional writes no attribute, and nullopt below writes no element. An empty string
    // does write an element, so the two cases can still be told apart after reading back.
    root.SetAttribute("Absent", std::optional<std::string>());
    root.AppendTextChild("Line", std::string("  keeps spaces & <marks>  "));
    root.AppendTextChild("Empty", std::string());
    root.AppendTextChild("Missing", std::nullopt);
    root.AppendChild("List").AppendChild("Entry").SetAttribute("Id", 3);

    const std::string text = document.ToString();
    // The declaration is exactly 38 characters long.
    EXPECT_EQ(text.substr(0, 38), "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    const XmlDocument back = XmlDocument::Parse(text, "out.xml", "Root", kNs);
    const XmlElement read = back.Root();
    EXPECT_EQ(read.Attribute("Text"), "a \"quoted\" <value> & more");
    EXPECT_EQ(read.IntAttribute("Number"), -12);
    EXPECT_EQ(read.BoolAttribute("Flag"), true);
    EXPECT_FALSE(read.Attribute("Absent"));
    EXPECT_EQ(read.ChildText("Line"), "  keeps spaces & <marks>  ");
    EXPECT_EQ(read.ChildText("Empty"), "");
    EXPECT_FALSE(read.Child("Missing"));
    EXPECT_EQ(read.Child("List").Child("Entry").IntAttribute("Id"), 3);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("xml_document_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".xml");
    document.Save(file);
    // The saved file holds the same bytes as ToString, and the next check makes sure that no .tmp
    // file is left beside it.
    EXPECT_EQ(XmlDocument::ReadFile(file), text);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove(file);
    EXPECT_THROW(XmlDocument::ReadFile(file), ImportError);
    // The folders above the target do not exist, and Save reports that instead of creating them.
    EXPECT_THROW(document.Save(file / "no" / "folder.xml"), ImportError);
}

}  // namespace
}  // namespace dialogue

namespace dialogue {
namespace {

// The text in UTF-16 or UTF-32, little or big endian, with the byte-order mark.
std::string Encoded(std::u32string_view text, int unit, bool little) {
    // Builds the byte strings for the encoding tests. A unit of 2 gives UTF-16 and 4 gives UTF-32,
    // and the same loop serves both byte orders.
    std::string bytes;
    const auto put = [&](std::uint32_t value) {
        for (int k = 0; k < unit; ++k) {
            // Little endian starts with the lowest byte, big endian with the highest: for 'A'
            // (0x41) in two bytes the shifts are 0, 8 or 8, 0, giving 41 00 or 00 41.
            const int shift = 8 * (little ? k : unit - 1 - k);
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    put(0xFEFF);
    for (char32_t c : text) {
        // UTF-16 needs a surrogate pair from U+10000 on. For U+1F41F the remainder is 0xF41F; its
        // upper bits 0x3D give D83D and its lower ten bits 0x1F give DC1F.
        if (unit == 2 && c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return bytes;
}

TEST(XmlDocument, TextThatIsNoUtf8IsRefusedAtItsLine) {
    // 0xE9 opens a three-byte character, but a '<' follows it here. The same byte is accepted in
    // the last row, where the declaration names ISO-8859-1, so the UTF-8 check must respect a
    // declared encoding.
    const struct {
        std::string_view text;
        std::string_view expected;
    } cases[] = {
        {"<Root>\n<A>caf\xE9</A></Root>", "in.xml: line 2: the byte 0xE9 starts no UTF-8 character"},
        {"<Root>\n\n<A x=\"\xFF\"/></Root>", "in.xml: line 3: the byte 0xFF starts no UTF-8 character"},
        {"<Root><A>\xC0\x80</A></Root>", "in.xml: line 1: the byte 0xC0"},          // an overlong form
        {"<Root>\n<A>\xED\xA0\x80</A></Root>", "in.xml: line 2: the byte 0xED"},    // a surrogate
        {"<Root><A/></Root>\n\xE2\x82", "in.xml: line 2: the byte 0xE2"},           // cut short
        {"\xEF\xBB\xBF<Root><A>caf\xC3\xA9 \xF0\x9F\x90\x9F</A></Root>", "accepted"},  // a mark, then UTF-8
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Root><A>caf\xE9</A></Root>", "accepted"},  // declared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = ParseError(c.text);
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << error;
    }
}

TEST(XmlDocument, ReadsUtf16AndUtf32WithTheirMarkAndCountsTheirLines) {
    // The declaration says utf-16 even when the text is encoded as UTF-32, so the byte-order mark
    // has to win over it.
    const std::u32string good = U"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<Root>\n<A>J\u00e4ger \U0001F41F</A></Root>";
    const std::u32string bad = U"<Root>\n<A>\n</Root>";
    for (const int unit : {2, 4})
        for (const bool little : {true, false}) {
            SCOPED_TRACE(std::to_string(unit) + (little ? " LE" : " BE"));
            const XmlDocument document = XmlDocument::Parse(Encoded(good, unit, little), "in.xml", "Root");
            EXPECT_EQ(document.Root().ChildText("A"), "J\xC3\xA4ger \xF0\x9F\x90\x9F");
            // Lines are counted in characters, not bytes: the zero bytes around each line break
            // must not disturb the count.
            EXPECT_EQ(document.Root().Child("A").Line(), 3);
            const std::string error = ParseError(Encoded(bad, unit, little));
            EXPECT_EQ(error.substr(0, 15), "in.xml: line 3:") << error;
        }
    std::string lone = Encoded(U"<Root>\n<A>x</A></Root>", 2, true);
    // The first 'x' is the text of A, and its two bytes become 00 D8, which is U+D800 in little
    // endian. The length is passed because the replacement begins with a zero byte, which would
    // otherwise end the string.
    lone.replace(lone.find('x'), 2, "\x00\xD8", 2);  // a high surrogate with nothing after it
    EXPECT_EQ(ParseError(lone).substr(0, 48), "in.xml: line 2: the lone surrogate U+D800 is no ") << ParseError(lone);
}

}  // namespace
}  // namespace dialogue

namespace dialogue {
namespace {

TEST(XmlDocument, WritesUtf16LittleEndianWithItsMarkAndReadsItBack) {
    XmlDocument document = XmlDocument::Create("Root");
    // Outside the basic plane, so a surrogate pair is written.
    document.Root().SetAttribute("Name", std::string_view("Ä \xF0\x9F\x8E\xB2 <&>"));
    const std::string bytes = document.ToUtf16Bytes();
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
    // The text starts right after the two-byte mark. The explicit length keeps the zero bytes in
    // the expected string.
    EXPECT_EQ(bytes.substr(2, 4), std::string("<\0?\0", 4));
    std::string storage;
    // A string_view owns nothing, so storage must outlive text; it is reused below only after the
    // last use of text.
    const std::string_view text = XmlDocument::Utf8Text(bytes, "out.xml", storage);
    // Decoding leaves the declaration alone: it still says utf-16 although the text in memory is
    // now UTF-8.
    EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<Root")) << text;
    EXPECT_EQ(XmlDocument::Parse(bytes, "out.xml", "Root").Root().Attribute("Name"), "Ä \xF0\x9F\x8E\xB2 <&>");
    // A text without a declaration gets one.
    EXPECT_EQ(XmlDocument::Utf8Text(XmlDocument::Utf16Bytes("<R/>"), "x", storage),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<R/>");

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("xml_utf16_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".xml");
    document.SaveUtf16(file);
    // ReadFile returns the raw bytes, mark included; decoding is left to Parse.
    EXPECT_EQ(XmlDocument::ReadFile(file), bytes);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove(file);
    EXPECT_THROW(document.SaveUtf16(file / "no" / "folder.xml"), ImportError);
}

}  // namespace
}  // namespace dialogue
