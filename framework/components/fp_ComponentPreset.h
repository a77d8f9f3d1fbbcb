#pragma once
// A partial snapshot of a component's public field values: the class it was made for and a
// list of (field, value) pairs. Presets are captured from a live component or read from preset
// texts; applying one writes exactly the listed fields into a component of exactly that class.
// Only public fields of seven types take part: float, Vector4, Vector3, Vector2, int, bool and
// string. Fields are bound through the classes' run-time descriptions.
//
// The preset text format, read with the invariant culture:
//
//     // comments: line comments and /* block comments */, which may span lines
//     ComponentType fp_SomeComponent
//     Speed 1.5
//     Offset 0 1.75 -0.25
//     Title some words
//
// The header names a registered fp_Component class; every later line is a field name and its
// value tokens. The writers (for tools) never write over an existing file.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/Value.h"

namespace engine {
class TextAsset;
}  // namespace engine

namespace fp {

class fp_Component;

class fp_ComponentPreset {
public:
    struct FieldValue {
        // Identifies one declared field.
        const engine::reflection::FieldInfo* Handle = nullptr;
        // None for a field of a type other than the seven.
        engine::reflection::Value Value;
    };
    // Where a field of an older class version went; an absent owner means the same class.
    struct MovedField {
        std::optional<std::string> Owner;
        std::string NewName;
    };

    // First token of the header line.
    static constexpr std::string_view kClassKeyword = "ComponentType";
    // Joins a field name and its value, and a string's words.
    static constexpr std::string_view kValueSeparator = " ";
    // Between class and field name in the keys of MovedFields.
    static constexpr std::string_view kMovedFieldSeparator = ".";
    // A field of this name is never written.
    static constexpr std::string_view kReservedFieldName = "InitDone";
    // AppendLine turns this text into a line feed.
    static constexpr std::string_view kLineBreakEscape = "[[newline]]";
    // Commented-out line of a field of another type: marker, name, type note.
    static constexpr std::string_view kCommentMarker = "// ";
    // A public field whose name contains one of these ends FitToComponent's walk.
    static constexpr std::array<std::string_view, 2> kFitMarkers = {"Separator_", "Section_"};
    // The three comment lines heading a written text.
    static const std::array<std::string_view, 3>& HeaderComments();

    // Reader state shared by all presets; one text is read at a time, on the main thread.
    static std::string CurrentPath;
    static int CurrentLine;
    static const engine::reflection::ClassInfo* CurrentClass;
    static bool ReportErrors;
    // 0 outside comments, 1 in a line comment, 2 in a block comment.
    static int CommentState;

    fp_ComponentPreset();

    const engine::reflection::ClassInfo* TargetClass() const noexcept { return targetClass_; }
    void setTargetClass(const engine::reflection::ClassInfo* value) noexcept { targetClass_ = value; }
    std::vector<FieldValue> Fields;
    std::map<std::string, MovedField, std::less<>> MovedFields;

    // Building.
    void CaptureFrom(fp_Component* component);
    static std::shared_ptr<fp_ComponentPreset> FromComponent(fp_Component* component);
    // The value of the last recorded field of that name; none when there is none.
    engine::reflection::Value GetFieldValue(std::string_view fieldName) const;
    // The type of the last recorded field of that name, or null.
    const engine::reflection::TypeInfo* GetFieldClass(std::string_view fieldName) const;

    // Reading. Each text starts outside any comment.
    bool LoadText(const engine::TextAsset* text);
    bool LoadResource(std::string_view resourcePath);
    bool LoadFile(const std::filesystem::path& path);
    void ReadLines(std::span<const std::string> lines);
    static std::string StripComments(std::string_view line);
    // False stops the reading of the text.
    bool ReadLine(std::string_view line);
    static engine::reflection::Value ValueFromTokens(const engine::reflection::FieldInfo& field,
                                                     std::span<const std::string> tokens);
    static const engine::reflection::ClassInfo* PeekClass(const std::filesystem::path& path);
    static const engine::reflection::ClassInfo* PeekClass(const engine::TextAsset* text);

    // Applying. Errors name the calling code.
    static bool Apply(fp_Component* component, const fp_ComponentPreset* preset,
                      std::source_location where = std::source_location::current());
    static std::shared_ptr<fp_ComponentPreset> Apply(fp_Component* component, const engine::TextAsset* text,
                                                     std::source_location where = std::source_location::current());
    static std::shared_ptr<fp_ComponentPreset> ApplyResource(
        fp_Component* component, std::string_view resourcePath,
        std::source_location where = std::source_location::current());
    static bool ApplyFile(fp_Component* component, const std::filesystem::path& path,
                          std::source_location where = std::source_location::current());

    // Writing, for tools. Each returns a message when nothing was written, else none.
    static std::optional<std::string> WriteFile(fp_Component* component, const std::filesystem::path& path);
    static std::optional<std::string> WriteFile(const fp_ComponentPreset& preset, const std::filesystem::path& path,
                                                bool asChanges);
    static std::optional<std::string> WriteChanges(const fp_ComponentPreset& before, fp_Component* component,
                                                   const std::filesystem::path& path, const fp_ComponentPreset& kept);
    // Drops the recorded fields the component's class does not have (before a marker field).
    int FitToComponent(fp_Component* component);
    // The text after the last slash or backslash.
    static std::string FileNameOf(std::string_view path);
    // Creates an empty file at CurrentPath (never empties an existing one), and appends one line
    // (the file written again atomically; a path that is a link or no regular file is refused).
    static bool ClearFile();
    static bool AppendLine(std::string_view line);

    // The value text a field line is written with; empty for none.
    static std::string ValueText(const engine::reflection::Value& value);

    static void ReportError(std::string_view text);
    static void ReportParseError(std::string_view text);
    static void ReportParseWarning(std::string_view text);

private:
    const engine::reflection::ClassInfo* targetClass_ = nullptr;
};

}  // namespace fp
