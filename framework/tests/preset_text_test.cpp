// Component presets: capturing and applying fields, the preset text reader (comments, header,
// field lines and their value errors), moved fields, and the writers that never write over a
// file.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/Culture.h"
#include "framework/components/fp_Component.h"
#include "framework/components/fp_ComponentPreset.h"

namespace fp {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using engine::reflection::ClassBuilder;
using engine::reflection::Value;
using ::testing::HasSubstr;

// The probe holds one field for each value type that presets write, plus a reference, a non-public
// field and a static one for the limits. Several tests compare against the starting values, for
// example Speed 1 and Offset (1, 2, 3) after an Apply that must leave them alone, so changing a
// default here means changing those tests too.
class PresetProbeComponent : public fp_Component {
public:
    static void Describe(ClassBuilder<PresetProbeComponent, fp_Component>& c) {
        // Registration order is part of the contract: the capture test expects the names in this
        // same order, from Speed to Title and then Shared.
        c.field("Speed", &PresetProbeComponent::Speed);
        c.field("Offset", &PresetProbeComponent::Offset);
        c.field("Tint", &PresetProbeComponent::Tint);
        c.field("Size", &PresetProbeComponent::Size);
        c.field("Count", &PresetProbeComponent::Count);
        c.field("Flag", &PresetProbeComponent::Flag);
        c.field("Title", &PresetProbeComponent::Title);
        c.field("Target", &PresetProbeComponent::Target);
        // A float like Speed, so its type alone would let it into a capture; the mark as
        // non-public is what the capture test relies on to see it left out.
        c.field("Hidden", &PresetProbeComponent::Hidden).nonPublic();
        c.staticField("Shared", &PresetProbeComponent::Shared);
    }
    float Speed = 1.0f;
    Vector3 Offset{1, 2, 3};
    Vector4 Tint{0.5f, 0.5f, 0.5f, 1};
    Vector2 Size{2, 2};
    int Count = 4;
    bool Flag = false;
    std::string Title = "probe";
    engine::Ref<engine::Transform> Target;
    float Hidden = 9.0f;
    static inline float Shared = 3.0f;
};

// Adds a single field to the inherited ones. The class pair lets the tests show that Apply wants
// the same class on both sides, since a base preset would otherwise fit a derived component field
// by field.
class PresetProbeDerived : public PresetProbeComponent {
public:
    static void Describe(ClassBuilder<PresetProbeDerived, PresetProbeComponent>& c) {
        c.field("Extra", &PresetProbeDerived::Extra);
    }
    float Extra = 0.0f;
};

// Not a framework component: a header may never name it.
class PresetProbeBehaviour : public engine::MonoBehaviour {
public:
    static void Describe(ClassBuilder<PresetProbeBehaviour, engine::MonoBehaviour>& c) {
        // Has the same field name as the probe, so when a header naming this class is rejected,
        // the cause is the class and not an unknown field.
        c.field("Speed", &PresetProbeBehaviour::Speed);
    }
    float Speed = 0.0f;
};

class PresetTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::reflection::Register<PresetProbeComponent, PresetProbeDerived, PresetProbeBehaviour>();
        // A static member outlives the test that changed it. Setting it back before each test
        // keeps the comparison with 3 in the Apply test independent of test order.
        PresetProbeComponent::Shared = 3.0f;
    }

    template <class T = PresetProbeComponent>
    T* MakeProbe() {
        // Each probe gets a GameObject of its own, so two probes in one test have nothing in
        // common except the static Shared.
        return engine::GameObject::Create("Probe")->AddComponent<T>();
    }

    // The default asset name matters: the test for a field line before the header looks for
    // "probe_preset" in the error message.
    static engine::TextAsset* Text(const std::string& body, const std::string& name = "probe_preset") {
        return engine::TextAsset::Create(body, name);
    }

    // A preset read from the text, with what was logged meanwhile.
    static fp_ComponentPreset Read(const std::string& body, LogCapture& log) {
        // Taking the capture as an argument makes the caller open it before anything is read, so
        // messages logged during LoadText are already counted in it.
        fp_ComponentPreset preset;
        // The result of LoadText is not looked at here. Tests judge a text by the target class,
        // the recorded fields and the log, because a text with errors can still leave usable
        // fields behind.
        preset.LoadText(Text(body));
        (void)log;
        return preset;
    }

    // Test files go into the data folder. The round-trip test lists that folder and accepts one
    // file name in it, so a helper that drops extra files there would make it fail.
    std::filesystem::path FilePath(const std::string& name) const { return dataFolder() / name; }

    static std::string Slurp(const std::filesystem::path& path) {
        // Binary mode hands back the bytes as they are on disk, without line break translation. A
        // file that cannot be opened gives an empty string rather than a failure, so a comparison
        // with non-empty text is what reveals it.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

const std::string kHeader = "ComponentType PresetProbeComponent\n";

TEST_F(PresetTest, CommentsOnlyGiveNoClassAndNoError) {
    LogCapture log;
    // Covers a line comment, a block comment across two lines, an empty line and a line of blanks.
    // With no header at all the preset has no class, and that by itself is no error.
    fp_ComponentPreset preset = Read("// nothing here\n/* a block\nover lines */\n\n   \n", log);
    EXPECT_EQ(preset.TargetClass(), nullptr);
    EXPECT_TRUE(preset.Fields.empty());
    EXPECT_EQ(log.count(), 0);
}

TEST_F(PresetTest, FieldLineBeforeHeaderStopsAtThatLine) {
    LogCapture log;
    fp_ComponentPreset preset = Read("// first\n\nSpeed 2\nComponentType PresetProbeComponent\nCount 3\n", log);
    EXPECT_EQ(preset.TargetClass(), nullptr);
    EXPECT_TRUE(preset.Fields.empty());
    ASSERT_EQ(log.count(LogType::Error), 1);
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("line 3"));
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("probe_preset"));
    EXPECT_EQ(fp_ComponentPreset::CurrentLine, 3);  // kept at the failing line
}

TEST_F(PresetTest, HeaderResolvesOnlyRegisteredComponentClasses) {
    // The six headers fail for different reasons: two registered types that are not framework
    // components, an unknown name, no name, two names, and a keyword in the wrong case. Each gives
    // exactly one error although a field line follows, so that line must not add a second one.
    for (const std::string header :
         {"ComponentType PresetProbeBehaviour", "ComponentType Transform", "ComponentType NoSuchClass", "ComponentType",
          "ComponentType a b", "componenttype PresetProbeComponent"}) {
        LogCapture log;
        fp_ComponentPreset preset = Read(header + "\nSpeed 2\n", log);
        EXPECT_EQ(preset.TargetClass(), nullptr) << header;
        EXPECT_EQ(log.count(LogType::Error), 1) << header;
    }
    LogCapture log;
    // A header may carry the full name from reflection as well as the short name used by the other
    // tests; both have to resolve to the same class object.
    const std::string fullName = engine::reflection::ClassOf<PresetProbeComponent>().fullName();
    fp_ComponentPreset preset = Read("ComponentType " + fullName + "\nSpeed 2\n", log);
    EXPECT_EQ(preset.TargetClass(), &engine::reflection::ClassOf<PresetProbeComponent>());
    EXPECT_EQ(log.count(), 0);
}

TEST_F(PresetTest, FieldValuesByType) {
    struct Case {
        std::string line;
        std::string field;
        Value expected;
        // Number of errors the line must log, 0 or 1 in this table. A line with an error still has
        // an expected value, namely the zero, false or empty value of the field's type.
        int errors;
        std::string mentions;  // in the error, when there is one
    };
    // Three outcomes to keep apart: "Title" with nothing after it is a valid empty string, "Offset
    // 1 2" has one number too few and is an error, and "Count 99999999999" is an error because it
    // exceeds the largest 32-bit int, 2147483647. Blank runs in a string shrink to one space and
    // the outer ones go, which gives "some words here".
    const std::vector<Case> cases = {
        {"Speed 2.5", "Speed", 2.5f, 0, ""},
        {"Speed -1e2", "Speed", -100.0f, 0, ""},
        {"Speed 1 2", "Speed", 0.0f, 1, "Speed"},
        {"Speed fast", "Speed", 0.0f, 1, "fast"},
        {"Speed 0,5", "Speed", 0.0f, 1, "line 2"},  // no digit groups: not 5
        {"Speed 1,000.5", "Speed", 0.0f, 1, "1,000.5"},
        {"Size 1,5 2", "Size", Vector2::zero, 1, "1,5 2"},
        {"Count 1,000", "Count", 0, 1, "1,000"},
        {"Offset 1 -2 0.25", "Offset", Vector3(1, -2, 0.25f), 0, ""},
        {"Offset 1 x 3", "Offset", Vector3::zero, 1, "1 x 3"},
        {"Offset 1 2", "Offset", Vector3::zero, 1, "Offset"},
        {"Tint 1 0 0.5 1", "Tint", Vector4(1, 0, 0.5f, 1), 0, ""},
        {"Size 0.5 -1", "Size", Vector2(0.5f, -1), 0, ""},
        {"Count -7", "Count", -7, 0, ""},
        {"Count 7.5", "Count", 0, 1, "7.5"},
        {"Count 99999999999", "Count", 0, 1, "99999999999"},
        {"Flag TRUE", "Flag", true, 0, ""},
        {"Flag fAlSe", "Flag", false, 0, ""},
        {"Flag maybe", "Flag", false, 1, "maybe"},
        {"Title  some \t  words   here  ", "Title", std::string("some words here"), 0, ""},
        {"Title", "Title", std::string(), 0, ""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        fp_ComponentPreset preset = Read(kHeader + c.line + "\n", log);
        // A line whose value cannot be read still records its field. "Speed fast" leaves one entry
        // holding 0, not the probe's default 1, next to the logged error. The check is an ASSERT
        // because the value lookups after it mean little without that entry.
        ASSERT_EQ(preset.Fields.size(), 1u) << c.line;
        EXPECT_EQ(preset.GetFieldValue(c.field), c.expected) << c.line;
        EXPECT_EQ(log.count(LogType::Error), c.errors) << c.line;
        if (c.errors) {
            EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr(c.mentions)) << c.line;
        }
    }
}

TEST_F(PresetTest, NumbersAreReadAndWrittenInvariantly) {
    // German number format writes the decimal separator as a comma. Parsing or formatting with the
    // current culture would misread "1.5" or write "0,5", so this culture exposes any code that
    // forgets to use the invariant one.
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo("de-DE"));
    LogCapture log;
    fp_ComponentPreset preset = Read(kHeader + "Speed 1.5\nOffset 0.5 0.25 2\n", log);
    EXPECT_EQ(preset.GetFieldValue("Speed"), Value(1.5f));
    EXPECT_EQ(preset.GetFieldValue("Offset"), Value(Vector3(0.5f, 0.25f, 2)));
    // The writing half of the rule: components are separated by one space and keep a point as
    // decimal separator, which is the form the reader accepts for an Offset line.
    EXPECT_EQ(fp_ComponentPreset::ValueText(Value(Vector3(0.5f, -0.25f, 2))), "0.5 -0.25 2");
    EXPECT_EQ(log.count(), 0);
}

TEST_F(PresetTest, CommentRules) {
    // Each group is one text, fed line by line.
    struct Case {
        std::vector<std::string> lines;
        // Holds one stripped line for each input line. A line lying wholly inside a block becomes
        // an empty string and is not dropped, which keeps line numbers in step with the text.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"Title a /"}, {"Title a /"}},                                  // a slash at the end stays
        {{"a /* b", "whole line", "c*", "*/ d"}, {"a ", "", "", " d"}},  // '*' at the end closes nothing
        {{"x //", "y"}, {"x ", "y"}},                                    // line comment ends with its line
        {{"x // y /* z", "w"}, {"x ", "w"}},                             // no block inside a line comment
        {{"a /**/ b", "c /*/ d */ e"}, {"a  b", "c  e"}},
        {{"p */ q"}, {"p */ q"}},  // a close outside a block is text
    };
    for (const Case& c : cases) {
        // CommentState is static and carries an open block from one StripComments call to the
        // next. Setting it to 0 starts every group outside a block, whatever the group before it
        // or an earlier test left behind.
        fp_ComponentPreset::CommentState = 0;
        std::vector<std::string> got;
        for (const std::string& line : c.lines) got.push_back(fp_ComponentPreset::StripComments(line));
        EXPECT_EQ(got, c.expected) << c.lines[0];
    }
    // The same rules through a whole text.
    LogCapture log;
    fp_ComponentPreset preset =
        Read(kHeader + "Title keep me /\nCount 1 /* hidden\nCount 2\nstill*\n*/\nSpeed 4 //\nFlag true\n", log);
    EXPECT_EQ(preset.GetFieldValue("Title"), Value(std::string("keep me /")));
    EXPECT_EQ(preset.GetFieldValue("Count"), Value(1));
    EXPECT_EQ(preset.GetFieldValue("Speed"), Value(4.0f));
    EXPECT_EQ(preset.GetFieldValue("Flag"), Value(true));
    EXPECT_EQ(preset.Fields.size(), 4u);
    EXPECT_EQ(log.count(), 0);
}

TEST_F(PresetTest, UnterminatedBlockCommentDoesNotCarryIntoNextText) {
    LogCapture log;
    // The open block swallows "Count 5", which leaves Speed as the one field, and reaching the end
    // of the text inside a block logs nothing.
    fp_ComponentPreset first = Read(kHeader + "Speed 2\n/* never closed\nCount 5\n", log);
    EXPECT_EQ(first.Fields.size(), 1u);
    // If the open block survived into this text, its header would be taken for comment and the
    // target class would stay null.
    fp_ComponentPreset second = Read(kHeader + "Count 6\n", log);
    EXPECT_EQ(second.TargetClass(), &engine::reflection::ClassOf<PresetProbeComponent>());
    EXPECT_EQ(second.GetFieldValue("Count"), Value(6));
    EXPECT_EQ(log.count(), 0);
}

TEST_F(PresetTest, UnknownAndMovedFields) {
    struct Case {
        std::string field;
        // No value means the field stayed in its class. An empty string is a value and names a
        // class, so the two must not be folded into one.
        std::optional<std::string> owner;
        std::string newName;
        LogType type;
        std::string mentions;
    };
    // The owner is looked at first. No owner, or the probe's own class, makes it a rename, or
    // "obsolete" when the new name is empty. Another class makes it a move, and the new name is
    // mentioned only if it is neither empty nor equal to the old one, as the two "Gone" rows
    // without "as" show.
    const std::vector<Case> cases = {
        {"Renamed", std::nullopt, "Speed", LogType::Warning, "now named 'Speed'"},
        {"Renamed", "PresetProbeComponent", "Speed", LogType::Warning, "now named 'Speed'"},
        {"Gone", "OtherClass", "", LogType::Warning, "moved to the class 'OtherClass'"},
        {"Gone", "OtherClass", "Gone", LogType::Warning, "moved to the class 'OtherClass'"},
        {"Gone", "OtherClass", "NewGone", LogType::Warning, "'OtherClass' as 'NewGone'"},
        {"Old", "PresetProbeComponent", "", LogType::Warning, "obsolete"},
        {"Old", "", "", LogType::Warning, "moved to the class ''"},  // an empty owner is another class
    };
    for (const Case& c : cases) {
        LogCapture log;
        fp_ComponentPreset preset;
        // The key is the class name, a dot and the old field name. The entry has to be in place
        // before LoadText runs, which is why this test does not go through Read.
        preset.MovedFields["PresetProbeComponent." + c.field] = {c.owner, c.newName};
        preset.LoadText(Text(kHeader + c.field + " 1\nCount 2\n"));
        EXPECT_EQ(preset.Fields.size(), 1u) << c.field;  // the line records nothing; reading goes on
        ASSERT_EQ(log.count(), 1) << c.field;
        EXPECT_EQ(log.entries()[0].type, c.type) << c.field;
        EXPECT_THAT(log.entries()[0].message, HasSubstr(c.mentions)) << c.field;
    }
    LogCapture log;
    // The unknown 'speed' is an error but does not stop the reading: Count after it is still
    // recorded. This differs from a failure before or in the header, where nothing that follows is
    // read.
    fp_ComponentPreset preset = Read(kHeader + "speed 2\nComponentType PresetProbeComponent\nCount 2\n", log);
    EXPECT_EQ(preset.Fields.size(), 1u);  // names are case-sensitive; a repeated header is ignored
    ASSERT_EQ(log.count(LogType::Error), 1);
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("'speed'"));
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("line 2"));
    // A new preset brings six moved-field entries of its own. Whoever adds or removes a built-in
    // entry has to adjust this number.
    EXPECT_EQ(fp_ComponentPreset().MovedFields.size(), 6u);
}

TEST_F(PresetTest, SameFieldTwiceLaterWins) {
    auto* probe = MakeProbe();
    LogCapture log;
    fp_ComponentPreset preset = Read(kHeader + "Speed 2\nCount 8\nSpeed 3\n", log);
    // Speed is given as 2 and then as 3, and the lookup by name has to return the later value, the
    // same one that Apply leaves in the component.
    EXPECT_EQ(preset.GetFieldValue("Speed"), Value(3.0f));
    EXPECT_EQ(preset.GetFieldClass("Speed"), &engine::reflection::TypeOf<float>());
    // Asking for an unrecorded name is a normal question: the answer is a none value and a null
    // type.
    EXPECT_TRUE(preset.GetFieldValue("Missing").isNone());
    EXPECT_EQ(preset.GetFieldClass("Missing"), nullptr);
    EXPECT_TRUE(fp_ComponentPreset::Apply(probe, &preset));
    EXPECT_EQ(probe->Speed, 3.0f);
    EXPECT_EQ(probe->Count, 8);
    EXPECT_EQ(probe->Offset, Vector3(1, 2, 3));  // fields the preset does not name stay
}

TEST_F(PresetTest, ApplyRefusesOtherClassesAndMissingParts) {
    auto* base = MakeProbe();
    auto* derived = MakeProbe<PresetProbeDerived>();
    LogCapture log;
    fp_ComponentPreset basePreset = Read(kHeader + "Speed 7\n", log);
    fp_ComponentPreset derivedPreset = Read("ComponentType PresetProbeDerived\nSpeed 8\nExtra 2\n", log);
    ASSERT_EQ(log.count(), 0);

    // The derived probe does have the inherited Speed, yet the base preset is refused, and so is
    // the opposite pairing. Both speeds staying at 1 shows that the class is checked before any
    // field is written.
    EXPECT_FALSE(fp_ComponentPreset::Apply(derived, &basePreset));
    EXPECT_FALSE(fp_ComponentPreset::Apply(base, &derivedPreset));
    EXPECT_EQ(derived->Speed, 1.0f);
    EXPECT_EQ(base->Speed, 1.0f);
    ASSERT_EQ(log.count(LogType::Error), 2);
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("'PresetProbeComponent'"));
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("'PresetProbeDerived'"));
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("PresetTest"));  // names the calling code

    log.clear();
    fp_ComponentPreset empty;
    // The cast gives the null a preset pointer type. A null preset and a preset without a target
    // class are both refused, with one error each.
    EXPECT_FALSE(fp_ComponentPreset::Apply(base, static_cast<const fp_ComponentPreset*>(nullptr)));
    EXPECT_FALSE(fp_ComponentPreset::Apply(base, &empty));
    EXPECT_EQ(log.count(LogType::Error), 2);
    // Errors are switched off for the rest of the test, so the message counted next can only be
    // the warning about the null component, which does not depend on this switch.
    fp_ComponentPreset::ReportErrors = false;
    EXPECT_FALSE(fp_ComponentPreset::Apply(nullptr, &basePreset));  // warns whatever ReportErrors says
    EXPECT_EQ(log.count(LogType::Warning), 1);
    // The control case: the same preset that was refused for the base probe is accepted once the
    // classes are equal, and it also writes the field the derived class adds.
    EXPECT_TRUE(fp_ComponentPreset::Apply(derived, &derivedPreset));
    EXPECT_EQ(derived->Extra, 2.0f);
}

TEST_F(PresetTest, CaptureTakesTheSevenTypesAndApplyWritesOnlyInstanceFields) {
    auto* probe = MakeProbe();
    probe->Speed = 6.0f;
    auto preset = fp_ComponentPreset::FromComponent(probe);
    std::vector<std::string> names;
    for (const auto& f : preset->Fields) names.push_back(f.Handle->name());
    // Target is missing because a reference is not one of the seven types, and Hidden because it
    // is not public. Shared is captured although it is static; the limit on statics applies when
    // writing.
    EXPECT_EQ(names, (std::vector<std::string>{"Speed", "Offset", "Tint", "Size", "Count", "Flag", "Title", "Shared"}));
    EXPECT_EQ(preset->GetFieldValue("Speed"), Value(6.0f));

    // A static field named in a text is recorded, never written; a reference field named in a
    // text is recorded without value and left alone: presets write only the seven types.
    probe->Target = probe->transform();
    LogCapture log;
    fp_ComponentPreset text = Read(kHeader + "Shared 10\nTarget whatever\n", log);
    EXPECT_EQ(text.Fields.size(), 2u);
    EXPECT_TRUE(text.GetFieldValue("Target").isNone());
    EXPECT_TRUE(fp_ComponentPreset::Apply(probe, &text));
    // The text recorded 10 for Shared. Apply still answers true, so skipping a static field is not
    // a failure.
    EXPECT_EQ(PresetProbeComponent::Shared, 3.0f);
    // Target was pointed at the probe's own transform beforehand. With an empty reference, a write
    // of the missing value could not be told from no write.
    EXPECT_EQ(probe->Target.get(), probe->transform());
    EXPECT_EQ(log.count(), 0);
}

TEST_F(PresetTest, FilesOfEveryLineBreakConventionReadLineByLine) {
    for (const char* lineBreak : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(lineBreak)));
        const std::string body = std::string("// comment") + lineBreak + "ComponentType PresetProbeComponent" +
                                 lineBreak + "Speed 2" + lineBreak + "Count 3" + lineBreak;
        const auto path = FilePath("breaks.txt");
        // Binary mode keeps the chosen break as it is; text mode on Windows would turn "\n" into
        // "\r\n". The temporary stream closes at the end of the statement, so the whole file is on
        // disk before ApplyFile opens it.
        std::ofstream(path, std::ios::binary) << body;
        auto* probe = MakeProbe();
        LogCapture log;
        EXPECT_TRUE(fp_ComponentPreset::ApplyFile(probe, path));
        EXPECT_EQ(log.count(), 0);
        EXPECT_EQ(probe->Speed, 2.0f);
        EXPECT_EQ(probe->Count, 3);
        fp_ComponentPreset fromText;
        // The same text goes through a text asset as well, so files and assets must split lines
        // alike.
        fromText.LoadText(Text(body));
        EXPECT_EQ(fromText.Fields.size(), 2u);
        std::filesystem::remove(path);
    }
}

TEST_F(PresetTest, LoadingFromResourcesAndFiles) {
    engine::Resources::RegisterText("Presets/Fast", kHeader + "Speed 9\n");
    // Registered under a valid path but not as text. Loading it has to fail like a path that does
    // not exist.
    engine::Resources::RegisterPrefab("Presets/NotText", [](engine::GameObject&) {});
    auto* probe = MakeProbe();
    LogCapture log;
    auto loaded = fp_ComponentPreset::ApplyResource(probe, "Presets/Fast");
    EXPECT_EQ(probe->Speed, 9.0f);
    EXPECT_EQ(log.count(), 0);

    fp_ComponentPreset missing;
    EXPECT_FALSE(missing.LoadResource("Presets/Nothing"));
    EXPECT_FALSE(missing.LoadResource("Presets/NotText"));
    EXPECT_FALSE(missing.LoadFile(FilePath("absent.txt")));
    // One error for each failed load, in call order: index 0 is the unknown resource, 1 the prefab
    // and 2 the absent file. The index checks below depend on this order.
    ASSERT_EQ(log.count(LogType::Error), 3);
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("Presets/Nothing"));
    EXPECT_THAT(log.messages(LogType::Error)[2], HasSubstr("absent.txt"));

    log.clear();
    // Peeking answers null for an absent file and for an unreadable text and must stay silent in
    // both cases. ReportErrors has to be true again afterwards, or the errors of later loads would
    // be lost.
    EXPECT_EQ(fp_ComponentPreset::PeekClass(FilePath("absent.txt")), nullptr);
    EXPECT_EQ(fp_ComponentPreset::PeekClass(Text("garbage line\n")), nullptr);
    EXPECT_EQ(fp_ComponentPreset::PeekClass(Text(kHeader)), &engine::reflection::ClassOf<PresetProbeComponent>());
    EXPECT_EQ(log.count(), 0);
    EXPECT_TRUE(fp_ComponentPreset::ReportErrors);  // restored
}

TEST_F(PresetTest, WrittenFileReadsBackToTheSameValues) {
    auto* source = MakeProbe();
    source->Speed = 0.1f;
    // Values that strain the number format: a tiny and a huge component side by side, and a Speed
    // of 0.1, which has no exact binary form. A writer with too few digits would fail the
    // comparison after reading back.
    source->Offset = Vector3(-1.25f, 1e-7f, 3e8f);
    source->Tint = Vector4(0.2f, 0.4f, 0.6f, 0.8f);
    source->Size = Vector2(7, -7);
    source->Count = -12;
    source->Flag = true;
    source->Title = "two  words";  // blanks inside shrink to one separator
    const auto path = FilePath("probe.txt");
    // WriteFile reports through its result: no value means success, otherwise it holds the
    // message.
    EXPECT_EQ(fp_ComponentPreset::WriteFile(source, path), std::nullopt);

    const std::string text = Slurp(path);
    EXPECT_THAT(text, HasSubstr("ComponentType PresetProbeComponent\n"));
    // The writer uses a capital letter for booleans. It reads back because the reader ignores the
    // case of true and false.
    EXPECT_THAT(text, HasSubstr("Flag True\n"));
    EXPECT_THAT(text, ::testing::StartsWith("//"));
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
        EXPECT_EQ(entry.path().filename(), "probe.txt");  // no temporary left behind

    auto* target = MakeProbe();
    LogCapture log;
    EXPECT_TRUE(fp_ComponentPreset::ApplyFile(target, path));
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(target->Speed, source->Speed);
    EXPECT_EQ(target->Offset, source->Offset);
    EXPECT_EQ(target->Tint, source->Tint);
    EXPECT_EQ(target->Size, source->Size);
    EXPECT_EQ(target->Count, -12);
    EXPECT_TRUE(target->Flag);
    EXPECT_EQ(target->Title, "two words");
}

TEST_F(PresetTest, StringValuesThatWouldReadBackOtherwiseAreRefused) {
    const struct {
        std::string title;
        std::string mentions;
    } cases[] = {
        {"a /* b", "comment"},        {"http://x", "comment"}, {"one[[newline]]two", "[[newline]]"},
        {" padded", "blanks"},        {"padded\t", "blanks"},  {"two\nlines", "line break"},
        {"carriage\rreturn", "line break"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto* probe = MakeProbe();
        probe->Title = c.title;
        const auto path = FilePath("refused.txt");
        const auto message = fp_ComponentPreset::WriteFile(probe, path);
        ASSERT_TRUE(message);
        EXPECT_THAT(*message, HasSubstr("'Title'"));
        EXPECT_THAT(*message, HasSubstr(c.mentions));
        // The refusal must come before anything reaches the disk, so no partial file is left at
        // the path.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // Everything else reads back as written (blank runs inside shrink, as the format says).
    auto* probe = MakeProbe();
    // Holds a closing mark without an opening one, and a slash followed by a blank. Neither starts
    // a comment, so this title must be accepted and come back unchanged.
    probe->Title = "a*/b / c";
    probe->Speed = 0.5f;
    ASSERT_EQ(fp_ComponentPreset::WriteFile(probe, FilePath("kept.txt")), std::nullopt);
    auto* target = MakeProbe();
    EXPECT_TRUE(fp_ComponentPreset::ApplyFile(target, FilePath("kept.txt")));
    EXPECT_EQ(target->Title, "a*/b / c");
    EXPECT_EQ(target->Speed, 0.5f);
}

TEST_F(PresetTest, WritingNeverReplacesAnExistingFile) {
    auto* probe = MakeProbe();
    auto* derived = MakeProbe<PresetProbeDerived>();
    const auto same = FilePath("same.txt");
    const auto other = FilePath("other.txt");
    const auto junk = FilePath("sub/junk.txt");
    ASSERT_EQ(fp_ComponentPreset::WriteFile(probe, same), std::nullopt);
    ASSERT_EQ(fp_ComponentPreset::WriteFile(derived, other), std::nullopt);
    // An output stream creates no folders, so the parent has to exist before the file below is
    // opened.
    std::filesystem::create_directories(junk.parent_path());
    std::ofstream(junk) << "not a preset\n";
    // Taken while Speed is still 1. The probe then changes to 42, so a file that was replaced
    // would differ from this copy.
    const std::string sameBefore = Slurp(same);

    probe->Speed = 42.0f;
    LogCapture log;
    const auto onSame = fp_ComponentPreset::WriteFile(probe, same);
    const auto onOther = fp_ComponentPreset::WriteFile(probe, other);
    const auto onJunk = fp_ComponentPreset::WriteFile(probe, junk);
    // The preset is captured from the probe right here, so there is no change to write, and the
    // existing file still has to be refused.
    const auto changes =
        fp_ComponentPreset::WriteChanges(*fp_ComponentPreset::FromComponent(probe), probe, same, fp_ComponentPreset());
    ASSERT_TRUE(onSame && onOther && onJunk && changes);
    EXPECT_THAT(*onSame, HasSubstr("'same.txt'"));
    // For an existing preset of another class the message names that class, so the writer looks
    // into the file before refusing.
    EXPECT_THAT(*onOther, HasSubstr("PresetProbeDerived"));
    EXPECT_THAT(*onJunk, HasSubstr("'junk.txt'"));
    EXPECT_NE(*onSame, *changes);
    EXPECT_EQ(Slurp(same), sameBefore);
    EXPECT_EQ(Slurp(junk), "not a preset\n");
    // These four refusals travel only in the returned messages. Nothing is logged, in contrast to
    // ClearFile and AppendLine below, which answer with a bool and log an error.
    EXPECT_EQ(log.count(), 0);

    // ClearFile refuses an existing file too.
    fp_ComponentPreset::CurrentPath = same.string();
    EXPECT_FALSE(fp_ComponentPreset::ClearFile());
    EXPECT_EQ(Slurp(same), sameBefore);
    const auto fresh = FilePath("fresh.txt");
    // ClearFile and AppendLine take no path; they work on the static CurrentPath, which has to be
    // set before each switch to another file.
    fp_ComponentPreset::CurrentPath = fresh.string();
    EXPECT_TRUE(fp_ComponentPreset::ClearFile());
    // The marker becomes a real line break, so this one call writes the lines "a" and "b", and the
    // next call adds "c" as the third.
    EXPECT_TRUE(fp_ComponentPreset::AppendLine("a[[newline]]b"));
    EXPECT_TRUE(fp_ComponentPreset::AppendLine("c"));
    EXPECT_EQ(Slurp(fresh), "a\nb\nc\n");
    EXPECT_EQ(log.count(LogType::Error), 1);  // the refused ClearFile

    // A link planted at the path is never written through.
    const auto link = FilePath("link.txt");
    // The link points at the junk file, so a write that followed it would show up as changed
    // content there.
    std::filesystem::create_symlink(junk, link);
    fp_ComponentPreset::CurrentPath = link.string();
    EXPECT_FALSE(fp_ComponentPreset::AppendLine("x"));
    EXPECT_EQ(Slurp(junk), "not a preset\n");
    EXPECT_EQ(log.count(LogType::Error), 2);
}

TEST_F(PresetTest, WriteChangesKeepsOnlyChangedAndKeptFields) {
    auto* probe = MakeProbe();
    // Captured before the edits below. WriteChanges finds the changed fields by comparing the
    // component with this preset.
    auto before = fp_ComponentPreset::FromComponent(probe);
    probe->Count = 11;
    probe->Title = "changed";
    LogCapture log;
    fp_ComponentPreset kept = Read(kHeader + "Speed 5\nCount 1\n", log);
    const auto path = FilePath("changes.txt");
    // Count changed from 4 to 11 and Title from "probe" to "changed", so both are written first
    // with their current values. Of the kept fields, Count is already there and its 1 is not used;
    // Speed is added with the kept 5, although the probe's own Speed is 1.
    EXPECT_EQ(fp_ComponentPreset::WriteChanges(*before, probe, path, kept), std::nullopt);

    fp_ComponentPreset back;
    back.LoadFile(path);
    std::vector<std::string> names;
    for (const auto& f : back.Fields) names.push_back(f.Handle->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Count", "Title", "Speed"}));
    EXPECT_EQ(back.GetFieldValue("Speed"), Value(5.0f));  // a kept field keeps its own value
    EXPECT_EQ(back.GetFieldValue("Count"), Value(11));

    // A before-preset of another class is refused with a message.
    auto* derived = MakeProbe<PresetProbeDerived>();
    // Here the refusal does both: it returns a message and also logs one error.
    const auto refused = fp_ComponentPreset::WriteChanges(*before, derived, FilePath("x.txt"), kept);
    EXPECT_TRUE(refused.has_value());
    EXPECT_FALSE(std::filesystem::exists(FilePath("x.txt")));
    EXPECT_EQ(log.count(LogType::Error), 1);
}

TEST_F(PresetTest, FileNamesAndFitting) {
    // Both kinds of slash count as separators on every platform, and a path that ends in one has
    // an empty file name.
    EXPECT_EQ(fp_ComponentPreset::FileNameOf("a/b\\c.txt"), "c.txt");
    EXPECT_EQ(fp_ComponentPreset::FileNameOf("plain.txt"), "plain.txt");
    EXPECT_EQ(fp_ComponentPreset::FileNameOf("dir/"), "");

    auto* derived = MakeProbe<PresetProbeDerived>();
    auto preset = fp_ComponentPreset::FromComponent(derived);
    const auto* extraField = engine::reflection::ClassOf<PresetProbeDerived>().findField("Extra");
    const auto* baseField = engine::reflection::ClassOf<PresetProbeComponent>().findField("Speed");
    // Built by hand from field handles, so it has fields of two classes but no target class until
    // it is fitted.
    fp_ComponentPreset foreign;
    foreign.Fields = {{baseField, 1.0f}, {extraField, 2.0f}};
    auto* base = MakeProbe();
    // The result is the number of fields that remain. Extra is not a field of the base probe and
    // is dropped, Speed stays, and the preset takes over the component's class as its target.
    EXPECT_EQ(foreign.FitToComponent(base), 1);
    EXPECT_EQ(foreign.Fields[0].Handle, baseField);
    EXPECT_EQ(foreign.TargetClass(), &engine::reflection::ClassOf<PresetProbeComponent>());
    EXPECT_EQ(preset->FitToComponent(derived), static_cast<int>(preset->Fields.size()));
}

}  // namespace
}  // namespace fp
