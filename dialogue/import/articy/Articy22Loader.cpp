/*
 * Recognises, parses and converts 2.2 exports along the same path as the 1.4 loader, with
 * conditions, instructions and variable sets added to Kinds. Load calls Deserialize and then
 * Convert, which hands the records to ArticyContentConversion. That conversion also receives
 * ConvertProperty, wrapped in a lambda, to turn feature property values into database fields. The
 * source name travels inside the export record and is passed on for errors.
 */
#include "dialogue/import/articy/Articy22Loader.h"

#include "dialogue/core/tools/Tools.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/articy/ArticyContentConversion.h"
#include "dialogue/import/articy/ArticyExportReader.h"
#include "dialogue/import/articy/ArticyLoaderTools.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticyTextTools.h"

namespace dialogue {
namespace {

using Kinds =
    ArticyKinds<ArticyKind<Articy22Entity, ArticyEntity>, ArticyKind<Articy22Location, ArticyLocation>,
                ArticyKind<Articy22FlowFragment, ArticyFlowFragment>, ArticyKind<Articy22Dialogue, ArticyDialogue>,
                ArticyKind<Articy22DialogueFragment, ArticyDialogueFragment>, ArticyKind<Articy22Hub, ArticyHub>,
                ArticyKind<Articy22Jump, ArticyJump>, ArticyKind<Articy22Connection, ArticyConnection>,
                ArticyKind<Articy22Condition, ArticyCondition>, ArticyKind<Articy22Instruction, ArticyInstruction>,
                ArticyKind<Articy22VariableSet, ArticyVariableSet>>;

// Enumerations stay numbers, except quest states, which only the number decides; named
// references keep the id.
void ConvertProperty(const Articy22PropertyValue& value, std::vector<Field>& fields, const std::string& source) {
    // The shared step goes first and returns true when it has dealt with the value; just the kinds
    // it declines reach the 2.2 rules below. A value that matches neither of those adds no field
    // and raises no error.
    if (ArticyLoaderTools::CommonProperty(value, fields, source)) return;
    if (const auto* enumeration = std::get_if<Articy22EnumProperty>(&value)) {
        // A missing name becomes an empty string, so the field is still added.
        const std::string name = enumeration->Name.value_or("");
        // The property's name, not its value, picks the branch. With a quest state title, the
        // value is parsed to an integer and stored as the state's text; otherwise the value itself
        // is stored as a Number field.
        if (ArticyTextTools::IsQuestStateTitle(name))
            fields.emplace_back(name, ArticyTextTools::QuestStateText(Tools::StringToInt(enumeration->Value), ""),
                                FieldType::Text);
        else
            fields.emplace_back(name, enumeration->Value, FieldType::Number);
        // A variant holds one alternative at a time, so the reference test below could not match
        // after this branch.
        return;
    }
    // A reference without a target still yields a field, with empty text.
    if (const auto* reference = std::get_if<Articy22NamedReferenceProperty>(&value))
        fields.emplace_back(reference->Name.value_or(""), reference->TargetId.value_or(""), FieldType::Text);
}

}  // namespace

bool Articy22Loader::IsSchema(std::string_view text) {
    return ArticyTextTools::FirstLinesContain(text, ArticyExportReader::VersionMarker(Articy22Names::Version));
}

std::unique_ptr<ArticyModel> Articy22Loader::Load(std::string_view text, const TextEncoding&, std::string source) {
    // Kept in a local because Convert works through a pointer to it and to the source name inside
    // it.
    const Articy22Export exported = Deserialize(text, std::move(source));
    return Convert(&exported);
}

Articy22Export Articy22Loader::Deserialize(std::string_view text, std::string source) {
    return Articy22Schema::Read(ArticyExportReader::ParseExport(text, std::move(source), Articy22Names::Version));
}

bool Articy22Loader::HasContent(const Articy22Export* exported) {
    return exported && exported->Content && exported->Content->Items;
}

std::unique_ptr<ArticyModel> Articy22Loader::Convert(const Articy22Export* exported) {
    // Null means there was nothing to convert, which callers must tell apart from the ImportError
    // for a missing hierarchy.
    if (!HasContent(exported)) return nullptr;
    if (!exported->Hierarchy) throw ImportError(exported->Source, 0, "the export has no Hierarchy element");
    const std::string& source = exported->Source;
    // The lambda binds the source name, since ConvertProperty needs three arguments and the
    // conversion supplies two. It captures by reference, which holds because both the conversion
    // and its Run call end before this method returns.
    ArticyContentConversion<Articy22Names, Kinds> conversion(
        source,
        [&](const Articy22PropertyValue& value, std::vector<Field>& fields) { ConvertProperty(value, fields, source); },
        static_cast<int>(ArticyVariableType::Integer));
    // Node types come from the shared function; the 1.4 loader has its own, which knows "Dialog"
    // and "DialogFragment".
    return conversion.Run(*exported, &ArticyLoaderTools::NodeTypeFromText);
}

}  // namespace dialogue
