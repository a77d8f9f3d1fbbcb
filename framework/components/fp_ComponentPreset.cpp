/*
 * Reads, applies and writes presets, texts that name one component class and give values for its
 * public fields. The loaders all end in ReadLines, which strips comments and hands each remaining
 * line to ReadLine: the first binds the class, later ones add field records. Apply copies the
 * records into a component of exactly that class, in order, so a later record wins. Writing goes
 * the other way, from CaptureFrom through ValueText to a new file. The reader's position and its
 * error switch are static and unsynchronised, so reads must not run on several threads at once.
 */
#include "framework/components/fp_ComponentPreset.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/io/AtomicFile.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/MachineNumber.h"
#include "engine/text/TextTools.h"
#include "framework/components/fp_Component.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

using engine::reflection::ClassInfo;
using engine::reflection::FieldInfo;
using engine::reflection::TypeInfo;
using engine::reflection::TypeKind;
using engine::reflection::Value;

// Names the source in parse messages, and is also the file that ClearFile and AppendLine work on,
// so it must be set before calling them.
std::string fp_ComponentPreset::CurrentPath;
// Counts from 1 while lines are read, comment and blank lines included.
int fp_ComponentPreset::CurrentLine = 0;
const ClassInfo* fp_ComponentPreset::CurrentClass = nullptr;
// Silences errors and parse warnings while false. Code that clears it saves the old value and puts
// that back, so silent sections can nest.
bool fp_ComponentPreset::ReportErrors = true;
// 0 is plain text, 1 a line comment, 2 a block comment. Only 2 lasts beyond the end of a line.
int fp_ComponentPreset::CommentState = 0;

namespace {

constexpr std::string_view kErrorPrefix = "Preset error: ";

void ResetReader() {
    fp_ComponentPreset::CurrentPath.clear();
    fp_ComponentPreset::CurrentLine = 0;
    fp_ComponentPreset::CurrentClass = nullptr;
    fp_ComponentPreset::ReportErrors = true;
    fp_ComponentPreset::CommentState = 0;
}

// The reader's state is per run: the global reset puts it back.
void EnsureResetHook() {
    // A local static is initialised once, so the hook is added a single time however many presets
    // are made.
    static const bool registered = [] {
        engine::detail::FrameHooks::AddReset(&ResetReader);
        return true;
    }();
    (void)registered;
}

using engine::TextTools;

// Copies the pieces into strings, so the tokens do not depend on the lifetime of the line.
std::vector<std::string> Tokenize(std::string_view line) {
    const std::vector<std::string_view> tokens = TextTools::SplitAtBlanks(line);
    return {tokens.begin(), tokens.end()};
}

std::vector<std::string> Lines(std::string_view text) {
    const std::vector<std::string_view> lines = TextTools::SplitLines(text);
    return {lines.begin(), lines.end()};
}

// No tokens give an empty string, which is how a string field with a name but no value is read.
std::string Join(std::span<const std::string> tokens) {
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (i) out += fp_ComponentPreset::kValueSeparator;
        out += tokens[i];
    }
    return out;
}

// Decides what is captured, applied and written. A new kind added here also needs its case in
// ValueFromTokens and in ValueText.
bool IsPresetType(const TypeInfo& type) {
    switch (type.kind()) {
        case TypeKind::Float:
        case TypeKind::Vector4:
        case TypeKind::Vector3:
        case TypeKind::Vector2:
        case TypeKind::Int:
        case TypeKind::Bool:
        case TypeKind::String:
            return true;
        default:
            return false;
    }
}

// Only registered component classes may be named by a header, so a text can never make the
// reader bind to anything else.
const ClassInfo* ResolveComponentClass(std::string_view name) {
    const ClassInfo* cls = engine::reflection::FindClass(name);
    if (!cls || !cls->isA(engine::reflection::ClassOf<fp_Component>())) return nullptr;
    return cls;
}

std::string FloatText(float v) { return engine::NumberFormat::InvariantSingle(v, "R"); }

bool PathExists(const std::filesystem::path& path) {
    std::error_code ec;
    // The link itself is examined, so a dangling link counts as existing. So does a path whose
    // status can't be read, since its type is not not_found either; WriteFile then refuses instead
    // of trying.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::string ReplaceEscapes(std::string_view line) {
    std::string out(line);
    const std::string_view escape = fp_ComponentPreset::kLineBreakEscape;
    // The search goes on behind the inserted line break. A line holding the escape therefore
    // becomes two lines in the file.
    for (std::size_t pos = out.find(escape); pos != std::string::npos; pos = out.find(escape, pos + 1))
        out.replace(pos, escape.size(), "\n");
    return out;
}

// Written whole to a new file beside the target and moved into place only when the target does
// not exist, so a reader never sees half a file and nothing is written over.
std::optional<std::string> WriteNewFileAtomically(const std::filesystem::path& path, const std::string& text) {
    const auto failure = engine::AtomicFile::Write(path, text, engine::AtomicFile::Mode::NoReplace);
    // None means success here and in WriteFile; otherwise the text says what went wrong.
    if (!failure) return std::nullopt;
    // WriteFile has already looked for the file, so this case means that it was created between
    // that look and the write.
    if (failure->exists())
        return "The file '" + fp_ComponentPreset::FileNameOf(path.string()) +
               "' appeared while writing; it was left as it is.";
    return "Could not write the file '" + path.string() + "' (" + failure->message() + ").";
}

// Why a string value would read back as something else, or none: the reader drops comments,
// turns the escape into a line break, and trims the line. (Runs of blanks inside shrink to one
// separator; that is the format's own rule, so such a value is written.)
std::optional<std::string> StringValueProblem(std::string_view value) {
    // The reader knows no quoting, so a marker inside a value starts a comment: 'a//b' would read
    // back as 'a'.
    if (value.find("//") != std::string_view::npos || value.find("/*") != std::string_view::npos)
        return "it holds a comment marker ('//' or '/*')";
    if (value.find(fp_ComponentPreset::kLineBreakEscape) != std::string_view::npos)
        return "it holds the line-break escape '" + std::string(fp_ComponentPreset::kLineBreakEscape) + "'";
    // The rest of the value would otherwise stand on a line of its own and be read as another
    // field.
    if (value.find_first_of("\r\n") != std::string_view::npos) return "it holds a line break";
    if (TextTools::Trim(value).size() != value.size()) return "it has blanks at its start or end";
    return std::nullopt;
}

}  // namespace

// Each line starts with the line-comment marker, so the reader drops it and the class line still
// counts as the first.
const std::array<std::string_view, 3>& fp_ComponentPreset::HeaderComments() {
    static const std::array<std::string_view, 3> lines = {
        "///////////////////////////////////////////////////////////",
        "// Component preset: field values for one component class",
        "///////////////////////////////////////////////////////////",
    };
    return lines;
}

fp_ComponentPreset::fp_ComponentPreset() {
    EnsureResetHook();
    // Fields that older versions of the classes had; reading one warns instead of failing.
    const std::string owner = "fp_FirstPersonInput";
    // Must build the key in the same way as the lookup in ReadLine: class, separator, field.
    auto key = [](std::string_view cls, std::string_view field) {
        return std::string(cls) + std::string(kMovedFieldSeparator) + std::string(field);
    };
    // The owner is the class that has the field now, and an empty new name means that there is no
    // other name to report. An entry whose owner equals its own class is a rename, or an obsolete
    // field when the new name is empty.
    MovedFields.emplace(key("fp_FirstPersonCamera", "MouseSensitivity"), MovedField{owner, "LookSensitivity"});
    MovedFields.emplace(key("fp_FirstPersonCamera", "MouseSmoothSteps"), MovedField{owner, "LookSmoothingSteps"});
    MovedFields.emplace(key("fp_FirstPersonCamera", "MouseSmoothWeight"), MovedField{owner, "LookSmoothingWeight"});
    MovedFields.emplace(key("fp_FirstPersonCamera", "LookAcceleration"), MovedField{owner, ""});
    MovedFields.emplace(key("fp_FirstPersonInput", "MouseLookSensitivity"), MovedField{owner, "LookSensitivity"});
    MovedFields.emplace(key("fp_FirstPersonInput", "MouseCursorZones"), MovedField{owner, ""});
}

// Building --------------------------------------------------------------------------------

void fp_ComponentPreset::CaptureFrom(fp_Component* component) {
    if (!component) {
        ReportError("CaptureFrom needs a component.");
        return;
    }
    // The run-time class, so a component held through a base pointer is still recorded as what it
    // really is. Apply later demands this same class.
    targetClass_ = &component->RuntimeClass();
    Fields.clear();
    for (const FieldInfo* field : targetClass_->fields()) {
        // Records follow the class's own field order; WriteChanges relies on that when it compares
        // two captures by index.
        if (!field->isPublic() || !IsPresetType(field->type())) continue;
        Fields.push_back({field, field->get(component)});
    }
}

std::shared_ptr<fp_ComponentPreset> fp_ComponentPreset::FromComponent(fp_Component* component) {
    auto preset = std::make_shared<fp_ComponentPreset>();
    // With a null component the error is reported and the result is a preset without a class.
    preset->CaptureFrom(component);
    return preset;
}

Value fp_ComponentPreset::GetFieldValue(std::string_view fieldName) const {
    // Searched from the back, so of several records of one name the last counts, as it does when
    // the preset is applied. An unknown name gives a none value.
    for (auto it = Fields.rbegin(); it != Fields.rend(); ++it)
        if (it->Handle && it->Handle->name() == fieldName) return it->Value;
    return {};
}

const TypeInfo* fp_ComponentPreset::GetFieldClass(std::string_view fieldName) const {
    // Going forward without stopping also ends at the last record of the name, so this agrees with
    // GetFieldValue.
    const TypeInfo* type = nullptr;
    for (const FieldValue& f : Fields)
        if (f.Handle && f.Handle->name() == fieldName) type = &f.Handle->type();
    return type;
}

// Reading ---------------------------------------------------------------------------------

bool fp_ComponentPreset::LoadText(const engine::TextAsset* text) {
    if (!text) {
        ReportError("LoadText was given no text asset.");
        return false;
    }
    CurrentPath = text->name();
    ReadLines(Lines(text->text()));
    // True says only that there was a text to read. Whether its class line was accepted shows in
    // TargetClass, and bad field lines are just reported.
    return true;
}

bool fp_ComponentPreset::LoadResource(std::string_view resourcePath) {
    // Set before loading so that it is in place if the load fails; LoadText then replaces it with
    // the asset's name.
    CurrentPath = std::string(resourcePath);
    const auto* text = engine::Resources::Load<engine::TextAsset>(resourcePath);
    if (!text) {
        ReportError("Failed to read the preset resource '" + std::string(resourcePath) + "'.");
        return false;
    }
    return LoadText(text);
}

bool fp_ComponentPreset::LoadFile(const std::filesystem::path& path) {
    CurrentPath = path.string();
    std::error_code ec;
    // Also turns away directories, which exist but can't be read as text.
    if (!std::filesystem::is_regular_file(path, ec)) {
        ReportError("Failed to read the preset file '" + path.string() + "': it does not exist.");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    if (in) all << in.rdbuf();
    // The test is on the input, not on the string stream: inserting from an empty file sets the
    // fail bit of the string stream, and an empty file should simply give no lines.
    if (!in || in.bad()) {
        ReportError("Failed to read the preset file '" + path.string() + "'.");
        return false;
    }
    // CR LF, LF and CR-only line breaks alike.
    ReadLines(Lines(all.str()));
    return true;
}

void fp_ComponentPreset::ReadLines(std::span<const std::string> lines) {
    // Fields is not cleared here, so reading a second text into the same preset adds its records
    // behind the first ones, and they win when applied.
    EnsureResetHook();
    // An unterminated block comment in an earlier text must not blank this one.
    CommentState = 0;
    // Field lines of a preset that already has its class resolve against that class.
    if (targetClass_) CurrentClass = targetClass_;
    CurrentLine = 0;
    for (const std::string& line : lines) {
        ++CurrentLine;
        // Stripping comes before the blank test, so a line with nothing but a comment is skipped,
        // and an open block comment is followed through every line.
        const std::string stripped = StripComments(line);
        if (TextTools::Trim(stripped).empty()) continue;
        // Only a bad class line ends the reading, because without a class the field lines can't be
        // resolved. After a bad field line the next one is still read.
        if (!ReadLine(stripped)) return;
    }
    CurrentLine = 0;
}

std::string fp_ComponentPreset::StripComments(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = line[i];
        if (CommentState == 1) continue;
        if (CommentState == 2) {
            // Both characters are consumed, so the slash that closes a comment can't also open a
            // new one.
            if (c == '*' && i + 1 < n && line[i + 1] == '/') {
                CommentState = 0;
                ++i;
            }
            continue;
        }
        if (c == '/' && i + 1 < n) {
            if (line[i + 1] == '*') {
                CommentState = 2;
                ++i;
                continue;
            }
            if (line[i + 1] == '/') {
                CommentState = 1;
                ++i;
                continue;
            }
        }
        out += c;
    }
    if (CommentState == 1) CommentState = 0;
    return out;
}

bool fp_ComponentPreset::ReadLine(std::string_view line) {
    const std::string_view trimmed = TextTools::Trim(line);
    if (trimmed.empty()) return true;
    // The line is not blank at this point, so there is a first token for the tests below.
    const std::vector<std::string> tokens = Tokenize(trimmed);

    if (!targetClass_) {
        // Exactly two tokens are wanted, the keyword and the class name; anything more on the line
        // is refused.
        if (tokens.size() != 2 || tokens[0] != kClassKeyword) {
            ReportParseError("the first line must be '" + std::string(kClassKeyword) + " <component class>'.");
            return false;
        }
        CurrentClass = ResolveComponentClass(tokens[1]);
        if (CurrentClass) {
            targetClass_ = CurrentClass;
            return true;
        }
        ReportParseError("there is no component class named '" + tokens[1] + "'.");
        return false;
    }

    const FieldInfo* field = nullptr;
    // No break on a match: if two public fields share the name, the one listed last is taken.
    if (CurrentClass)
        for (const FieldInfo* f : CurrentClass->fields())
            if (f->isPublic() && f->name() == tokens[0]) field = f;
    if (field) {
        // The tokens after the name are the value. If they can't be read, the error is reported
        // and the record is added with the zero value of its type.
        Fields.push_back({field, ValueFromTokens(*field, std::span<const std::string>(tokens).subspan(1))});
        return true;
    }
    // Reached when the preset already had its class before the text was read. The class line is
    // then passed over and the known class stays in force. A field with the same name as the
    // keyword would have been taken above.
    if (tokens[0] == kClassKeyword) return true;

    const std::string className = CurrentClass ? CurrentClass->name() : std::string();
    const std::string& fieldName = tokens[0];
    auto moved = MovedFields.find(className + std::string(kMovedFieldSeparator) + fieldName);
    if (moved == MovedFields.end()) {
        ReportParseError("the class '" + className + "' has no public field named '" + fieldName + "'.");
        // An unknown name costs only its own line.
        return true;
    }
    const std::optional<std::string>& owner = moved->second.Owner;
    const std::string& newName = moved->second.NewName;
    // An entry without an owner means that the field stayed in its class. For 'MouseSensitivity'
    // read in fp_FirstPersonCamera the owner is fp_FirstPersonInput and the new name
    // 'LookSensitivity', so sameClass is false, nameChanging is true, and the message gives both
    // the class and the new name. In each of the four cases the value is dropped, not carried
    // over.
    const bool sameClass = !owner || (!owner->empty() && *owner == className);
    const bool nameChanging = !newName.empty() && newName != fieldName;
    const std::string ownerName = owner ? *owner : className;
    if (sameClass && nameChanging)
        ReportParseWarning("the field '" + fieldName + "' is now named '" + newName + "'; the line is ignored.");
    else if (!sameClass && !nameChanging)
        ReportParseWarning("the field '" + fieldName + "' has moved to the class '" + ownerName +
                           "'; the line is ignored.");
    else if (!sameClass)
        ReportParseWarning("the field '" + fieldName + "' has moved to the class '" + ownerName + "' as '" + newName +
                           "'; the line is ignored.");
    else
        ReportParseWarning("the field '" + fieldName + "' of the class '" + className +
                           "' is obsolete; the line is ignored.");
    return true;
}

// The field's type decides how many tokens are needed and how they are read. A wrong count or an
// unreadable token is reported once and gives zero or false.
Value fp_ComponentPreset::ValueFromTokens(const FieldInfo& field, std::span<const std::string> tokens) {
    auto countError = [&](std::size_t wanted) {
        ReportParseError("the field '" + field.name() + "' takes " + std::to_string(wanted) + " value" +
                         (wanted == 1 ? "" : "s") + ", not " + std::to_string(tokens.size()) + ".");
    };
    auto readError = [&] { ReportParseError("could not read the value '" + Join(tokens) + "'."); };
    auto readFloats = [&](std::size_t count, float* out) -> bool {
        // Checked before anything is parsed, because the caller's array has room for exactly this
        // many values.
        if (tokens.size() != count) {
            countError(count);
            return false;
        }
        for (std::size_t i = 0; i < count; ++i)
            if (!engine::MachineNumber::TryParseSingle(tokens[i], out[i])) {
                readError();
                return false;
            }
        return true;
    };

    switch (field.type().kind()) {
        case TypeKind::Float: {
            float v[1] = {};
            return readFloats(1, v) ? v[0] : 0.0f;
        }
        case TypeKind::Vector4: {
            float v[4] = {};
            return readFloats(4, v) ? engine::Vector4(v[0], v[1], v[2], v[3]) : engine::Vector4::zero;
        }
        case TypeKind::Vector3: {
            float v[3] = {};
            // A failure may leave the array half filled, so it is not used then: '1 2 x' gives (0,
            // 0, 0), not (1, 2, 0).
            return readFloats(3, v) ? engine::Vector3(v[0], v[1], v[2]) : engine::Vector3::zero;
        }
        case TypeKind::Vector2: {
            float v[2] = {};
            return readFloats(2, v) ? engine::Vector2(v[0], v[1]) : engine::Vector2::zero;
        }
        case TypeKind::Int: {
            if (tokens.size() != 1) {
                countError(1);
                return 0;
            }
            std::int32_t v = 0;
            if (!engine::MachineNumber::TryParseInt(tokens[0], v)) {
                readError();
                return 0;
            }
            return static_cast<int>(v);
        }
        case TypeKind::Bool: {
            if (tokens.size() != 1) {
                countError(1);
                return false;
            }
            // Case does not matter, which lets the reader take the 'True' and 'False' that
            // ValueText writes. Anything else, '1' included, is reported and read as false.
            if (TextTools::EqualsIgnoreAsciiCase(tokens[0], "true")) return true;
            if (!TextTools::EqualsIgnoreAsciiCase(tokens[0], "false")) readError();
            return false;
        }
        case TypeKind::String:
            return Join(tokens);
        default:
            // A none value marks a field of a kind that presets don't carry; Apply skips such a
            // record.
            return {};
    }
}

const ClassInfo* fp_ComponentPreset::PeekClass(const std::filesystem::path& path) {
    // Reads the whole file into a throwaway preset, so the static path and line change although
    // the caller's presets do not. Null means that no valid class line was found.
    fp_ComponentPreset scratch;
    const bool report = ReportErrors;
    ReportErrors = false;
    scratch.LoadFile(path);
    ReportErrors = report;
    return scratch.TargetClass();
}

const ClassInfo* fp_ComponentPreset::PeekClass(const engine::TextAsset* text) {
    fp_ComponentPreset scratch;
    // Saved and put back, not simply set to true, because the caller may have switched reports off
    // itself.
    const bool report = ReportErrors;
    ReportErrors = false;
    scratch.LoadText(text);
    ReportErrors = report;
    return scratch.TargetClass();
}

// Applying --------------------------------------------------------------------------------

bool fp_ComponentPreset::Apply(fp_Component* component, const fp_ComponentPreset* preset, std::source_location where) {
    const std::string location = fp_Utility::GetErrorLocation(1, false, where);
    if (!preset) {
        ReportError("Tried to apply a preset that was null in " + location + ".");
        return false;
    }
    if (!preset->TargetClass()) {
        ReportError("Tried to apply a preset that has no component class in " + location + ".");
        return false;
    }
    // A missing component gives a warning that ignores ReportErrors, while the other refusals are
    // errors that obey it.
    if (!component || component->isDestroyed()) {
        engine::Debug::LogWarning(std::string(kErrorPrefix) + "Tried to apply a preset to a missing component in " +
                                  location + ".");
        return false;
    }
    const ClassInfo& cls = component->RuntimeClass();
    // Compared by address, so only the very same class passes; a preset of a base class is refused
    // for a component of a derived one.
    if (&cls != preset->TargetClass()) {
        ReportError("Tried to apply a preset of the class '" + preset->TargetClass()->name() +
                    "' to a component of the class '" + cls.name() + "' in " + location + ".");
        return false;
    }
    const auto& publicFields = component->PublicFields();
    // The records form the outer loop, so two records of one field are written in their order and
    // the later one stays.
    for (const FieldValue& recorded : preset->Fields) {
        for (const FieldInfo* field : publicFields) {
            // Only the seven plain types are ever written: a text can't touch references.
            if (field != recorded.Handle || recorded.Value.isNone() || !IsPresetType(field->type())) continue;
            // A value that one field refuses is reported, and the other fields are still set; the
            // result is true in that case too.
            try {
                field->set(component, recorded.Value);
            } catch (const engine::reflection::ArgumentError& e) {
                ReportError("Could not set the field '" + field->name() + "' in " + location + ": " + e.what());
            }
        }
    }
    return true;
}

std::shared_ptr<fp_ComponentPreset> fp_ComponentPreset::Apply(fp_Component* component, const engine::TextAsset* text,
                                                              std::source_location where) {
    auto preset = std::make_shared<fp_ComponentPreset>();
    // The result is not checked: after a failed load the preset has no class, so Apply refuses it
    // and adds the call's location to the log.
    preset->LoadText(text);
    Apply(component, preset.get(), where);
    return preset;
}

std::shared_ptr<fp_ComponentPreset> fp_ComponentPreset::ApplyResource(fp_Component* component,
                                                                      std::string_view resourcePath,
                                                                      std::source_location where) {
    auto preset = std::make_shared<fp_ComponentPreset>();
    // As with a text asset, a failed load is caught by Apply's class test, and the caller still
    // gets a preset object.
    preset->LoadResource(resourcePath);
    Apply(component, preset.get(), where);
    return preset;
}

bool fp_ComponentPreset::ApplyFile(fp_Component* component, const std::filesystem::path& path,
                                   std::source_location where) {
    fp_ComponentPreset preset;
    preset.LoadFile(path);
    return Apply(component, &preset, where);
}

// Writing ---------------------------------------------------------------------------------

std::string fp_ComponentPreset::ValueText(const Value& value) {
    // The counterpart of ValueFromTokens: the parts of a vector are joined in the order in which
    // the reader takes them.
    const std::string sep(kValueSeparator);
    switch (value.type().kind()) {
        case TypeKind::Float:
            return FloatText(value.get<float>());
        case TypeKind::Vector4: {
            const auto& v = value.get<engine::Vector4>();
            return FloatText(v.x) + sep + FloatText(v.y) + sep + FloatText(v.z) + sep + FloatText(v.w);
        }
        case TypeKind::Vector3: {
            const auto& v = value.get<engine::Vector3>();
            return FloatText(v.x) + sep + FloatText(v.y) + sep + FloatText(v.z);
        }
        case TypeKind::Vector2: {
            const auto& v = value.get<engine::Vector2>();
            return FloatText(v.x) + sep + FloatText(v.y);
        }
        case TypeKind::Int:
            return engine::NumberFormat::InvariantInt32(value.get<int>());
        case TypeKind::Bool:
            return value.get<bool>() ? "True" : "False";
        case TypeKind::String:
            // Returned as it is; WriteFile tests strings for anything that would not survive
            // reading.
            return value.get<std::string>();
        default:
            return {};
    }
}

std::optional<std::string> fp_ComponentPreset::WriteFile(fp_Component* component, const std::filesystem::path& path) {
    if (!component) return "No component to write a preset of.";
    return WriteFile(*FromComponent(component), path, false);
}

std::optional<std::string> fp_ComponentPreset::WriteFile(const fp_ComponentPreset& preset,
                                                         const std::filesystem::path& path, bool asChanges) {
    EnsureResetHook();
    CurrentPath = path.string();
    const std::string fileName = FileNameOf(CurrentPath);
    if (!preset.TargetClass()) return "The preset for '" + fileName + "' has no component class; nothing was written.";

    const bool exists = PathExists(path);
    if (exists) {
        // The old file is read just to choose the message, since each branch below refuses to
        // write. Its errors are kept out of the log because a file with other content is an
        // expected case.
        fp_ComponentPreset existing;
        const bool report = ReportErrors;
        ReportErrors = false;
        existing.LoadFile(path);
        ReportErrors = report;
        CurrentPath = path.string();
        if (existing.TargetClass() && existing.TargetClass() != preset.TargetClass())
            return "The file '" + fileName + "' holds a preset of the class '" + existing.TargetClass()->name() +
                   "', not of '" + preset.TargetClass()->name() + "'; nothing was written.";
        if (existing.TargetClass())
            return asChanges ? "The file '" + fileName +
                                   "' already exists; the changes were not written. Choose a new file name."
                             : "The file '" + fileName +
                                   "' already holds a preset of this class; it was left as it is. Choose a new "
                                   "file name.";
        return "The file '" + fileName + "' exists and holds no valid preset; it was left as it is.";
    }

    // The whole text is built in memory first, so a field that is refused halfway leaves no
    // partial file.
    std::string text;
    auto append = [&](std::string_view line) {
        text += ReplaceEscapes(line);
        text += '\n';
    };
    for (std::string_view line : HeaderComments()) append(line);
    append(std::string(kClassKeyword) + " " + preset.TargetClass()->name());
    for (const FieldValue& f : preset.Fields) {
        if (!f.Handle || f.Handle->name() == kReservedFieldName) continue;
        // CaptureFrom records no such types, but ReadLine does when a text names a field of one.
        // They leave a note of name and type in place of a value.
        if (!IsPresetType(f.Handle->type())) {
            append(std::string(kCommentMarker) + f.Handle->name() + " (" + f.Handle->type().name() + ")");
            continue;
        }
        const std::string value = ValueText(f.Value);
        // An empty string gets no line, so applying the file leaves that field of the component as
        // it was.
        if (value.empty()) continue;
        if (f.Value.type().kind() == TypeKind::String)
            if (const auto problem = StringValueProblem(value))
                return "The field '" + f.Handle->name() + "' was not written to '" + fileName + "': " + *problem +
                       "; nothing was written.";
        append(f.Handle->name() + std::string(kValueSeparator) + value);
    }
    // Refuses an existing file once more at the moment of writing, which covers the time since the
    // check above.
    return WriteNewFileAtomically(path, text);
}

std::optional<std::string> fp_ComponentPreset::WriteChanges(const fp_ComponentPreset& before, fp_Component* component,
                                                            const std::filesystem::path& path,
                                                            const fp_ComponentPreset& kept) {
    // The same class on both sides is what makes the comparison by index below meaningful.
    if (!component || before.TargetClass() != &component->RuntimeClass()) {
        const std::string message = "The preset to compare with is not of the component's class; nothing was written.";
        ReportError(message);
        return message;
    }
    auto current = FromComponent(component);
    fp_ComponentPreset result;
    result.setTargetClass(current->TargetClass());
    // Two captures of one class list the same fields in the same order. If before holds Speed 1
    // and Jump 2 and the component now has 1 and 3, only Jump 3 is recorded. Entries beyond the
    // end of before count as changed.
    for (std::size_t i = 0; i < current->Fields.size(); ++i)
        if (i >= before.Fields.size() || !(before.Fields[i].Value == current->Fields[i].Value))
            result.Fields.push_back(current->Fields[i]);
    auto holds = [](const fp_ComponentPreset& p, const FieldInfo* handle) {
        for (const FieldValue& f : p.Fields)
            if (f.Handle == handle) return true;
        return false;
    };
    // Adds fields that did not change but are to be written anyway, with the value from kept and
    // not the component's. Fields that the component's capture lacks are left out, and once one is
    // added, a further record of it in kept is passed over.
    for (const FieldValue& f : kept.Fields)
        if (!holds(result, f.Handle) && holds(*current, f.Handle)) result.Fields.push_back(f);
    return WriteFile(result, path, true);
}

int fp_ComponentPreset::FitToComponent(fp_Component* component) {
    // Without a component there is nothing to compare with, so the records stay and are merely
    // counted.
    if (!component) return static_cast<int>(Fields.size());
    targetClass_ = &component->RuntimeClass();
    // Runs backwards so that erasing a record does not shift those still to be visited.
    for (int i = static_cast<int>(Fields.size()) - 1; i >= 0; --i) {
        bool keep = false;
        for (const FieldInfo* field : targetClass_->fields()) {
            if (!field->isPublic()) continue;
            const std::string& name = field->name();
            // The scan ends at the first public field whose name contains one of the markers.
            // Records of that field and of fields listed after it therefore count as not found and
            // are removed.
            if (name.find(kFitMarkers[0]) != std::string::npos || name.find(kFitMarkers[1]) != std::string::npos) break;
            if (field == Fields[static_cast<std::size_t>(i)].Handle) {
                keep = true;
                break;
            }
        }
        if (!keep) Fields.erase(Fields.begin() + i);
    }
    return static_cast<int>(Fields.size());
}

std::string fp_ComponentPreset::FileNameOf(std::string_view path) {
    // Takes both kinds of slash: 'a/b\c.txt' gives 'c.txt'. A path that ends in a slash gives an
    // empty name.
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return std::string(path);
    return std::string(path.substr(slash + 1));
}

bool fp_ComponentPreset::ClearFile() {
    // Never empties an existing file: a tool always writes a new one.
    const int fd = ::open(CurrentPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_CREAT with O_EXCL makes the open fail if something already stands at the path, even a
    // dangling link.
    if (fd < 0) {
        ReportError("Could not create the file '" + CurrentPath + "': " + std::strerror(errno));
        return false;
    }
    ::close(fd);
    return true;
}

bool fp_ComponentPreset::AppendLine(std::string_view line) {
    // The whole file is written again atomically, so a link planted at the path is replaced,
    // never followed, and a reader never sees a half line.
    std::error_code ec;
    // Looks at the link and not at its target, so a link fails the test for a regular file and
    // ends in the error below.
    const auto status = std::filesystem::symlink_status(CurrentPath, ec);
    std::string text;
    if (status.type() == std::filesystem::file_type::regular) {
        std::ifstream in(CurrentPath, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        // As in LoadFile, the input is tested and not the string stream. This matters after
        // ClearFile, which leaves an empty file: the first AppendLine finds no text and writes
        // just its own line. A path with no file starts from empty text too.
        if (!in) {
            ReportError("Could not write to the file '" + CurrentPath + "': it cannot be read.");
            return false;
        }
        text = all.str();
    } else if (status.type() != std::filesystem::file_type::not_found) {
        ReportError("Could not write to the file '" + CurrentPath + "': it is not a regular file.");
        return false;
    }
    text += ReplaceEscapes(line);
    text += '\n';
    // Written without NoReplace, unlike a new preset, because here the file is normally there
    // already.
    if (const auto failure = engine::AtomicFile::Write(CurrentPath, text)) {
        ReportError("Could not write to the file '" + CurrentPath + "' (" + failure->message() + ").");
        return false;
    }
    return true;
}

// Messages --------------------------------------------------------------------------------

void fp_ComponentPreset::ReportError(std::string_view text) {
    if (ReportErrors) engine::Debug::LogError(std::string(kErrorPrefix) + std::string(text));
}

// Takes the path and line from the static reader state, so it makes sense only while a text is
// being read.
void fp_ComponentPreset::ReportParseError(std::string_view text) {
    if (ReportErrors)
        engine::Debug::LogError(std::string(kErrorPrefix) + "'" + CurrentPath + "' line " +
                                std::to_string(CurrentLine) + ": " + std::string(text));
}

// Obeys the same switch as the errors, so a silent read logs no moved fields either.
void fp_ComponentPreset::ReportParseWarning(std::string_view text) {
    if (ReportErrors)
        engine::Debug::LogWarning(std::string(kErrorPrefix) + "'" + CurrentPath + "' line " +
                                  std::to_string(CurrentLine) + ": " + std::string(text));
}

}  // namespace fp
