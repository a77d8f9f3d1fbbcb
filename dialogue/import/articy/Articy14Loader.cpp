/*
 * Recognises a 1.4 export, parses it into typed records and converts those into the shared import
 * model. Load runs the chain: Deserialize hands the text to ParseExport and Articy14Schema, and
 * ConvertExport then feeds the records to ArticyContentConversion. Kinds pairs each 1.4 record
 * type with its model type, so a record type not listed there has no model counterpart. The
 * methods share no state; the Export record carries the content and the source name between them.
 */
#include "dialogue/import/articy/Articy14Loader.h"

#include "dialogue/import/ImportError.h"
#include "dialogue/import/articy/ArticyContentConversion.h"
#include "dialogue/import/articy/ArticyExportReader.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticyTextTools.h"

namespace dialogue {
namespace {

using Kinds =
    ArticyKinds<ArticyKind<Articy14Entity, ArticyEntity>, ArticyKind<Articy14Location, ArticyLocation>,
                ArticyKind<Articy14FlowFragment, ArticyFlowFragment>, ArticyKind<Articy14Dialog, ArticyDialogue>,
                ArticyKind<Articy14DialogFragment, ArticyDialogueFragment>, ArticyKind<Articy14Hub, ArticyHub>,
                ArticyKind<Articy14Jump, ArticyJump>, ArticyKind<Articy14Connection, ArticyConnection>>;

}  // namespace

bool Articy14Loader::IsSchema(std::string_view text) {
    return ArticyTextTools::FirstLinesContain(text, ArticyExportReader::VersionMarker(Articy14Names::Version));
}

std::unique_ptr<ArticyModel> Articy14Loader::Load(std::string_view text, const TextEncoding&, std::string source) {
    // This local owns the records and outlives the call below, which gets just a pointer to them.
    const Articy14Export exported = Deserialize(text, std::move(source));
    return ConvertExport(&exported);
}

Articy14Export Articy14Loader::Deserialize(std::string_view text, std::string source) {
    return Articy14Schema::Read(ArticyExportReader::ParseExport(text, std::move(source), Articy14Names::Version));
}

// An Items list that is present but empty still counts as content; null, no Content element or no
// list does not.
bool Articy14Loader::HasContent(const Articy14Export* exported) {
    return exported && exported->Content && exported->Content->Items;
}

std::unique_ptr<ArticyModel> Articy14Loader::ConvertExport(const Articy14Export* exported) {
    // Content is tested before the hierarchy, so an export that lacks both gives null instead of
    // an error.
    if (!HasContent(exported)) return nullptr;
    if (!exported->Hierarchy) throw ImportError(exported->Source, 0, "the export has no Hierarchy element");
    // The 1.4 records hold no feature properties, so null stands where the 2.2 loader passes its
    // property converter.
    ArticyContentConversion<Articy14Names, Kinds> conversion(exported->Source, nullptr,
                                                             static_cast<int>(ArticyVariableType::Boolean));
    return conversion.Run(*exported, &Articy14Loader::NodeTypeFromText);
}

// The 1.4 spelling matters: "Dialogue" gives Other here, and so does "FlowFragment".
ArticyNodeType Articy14Loader::NodeTypeFromText(std::string_view text) {
    if (text == "Dialog") return ArticyNodeType::Dialogue;
    if (text == "DialogFragment") return ArticyNodeType::DialogueFragment;
    if (text == "Hub") return ArticyNodeType::Hub;
    if (text == "Jump") return ArticyNodeType::Jump;
    if (text == "Connection") return ArticyNodeType::Connection;
    return ArticyNodeType::Other;
}

}  // namespace dialogue
