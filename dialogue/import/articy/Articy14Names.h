/*
 * Supplies the 1.4 spellings to the shared articy templates: ArticySchemaParts, the record
 * templates and ArticyContentConversion take the struct as a template argument and so get their
 * names at compile time. A constant's C++ name is what code compiles against, while its text is
 * what the export must spell, and the two may differ. The element table at the end is looked up by
 * enum value, so its order is as binding as its spelling.
 */
#pragma once
// The XML names of the 1.4 export members its reader uses, in one place so that they can be
// corrected against real exports. Simple members are read from an attribute or a child element.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace dialogue {

// Nothing here is ever instantiated by the loader or the schema reader; they use the type itself.
// The members are static constexpr and therefore inline, so the header needs no source file to
// define them. Renaming a constant breaks whatever code names it, while changing its text alters
// what is matched in the XML without any compile error.
struct Articy14Names {
    // Used twice by the loader: IsSchema searches the first lines for the marker built from it,
    // and Deserialize passes it to ParseExport as the version the root must have. Both read this
    // one constant, so detection and parsing cannot drift apart.
    static constexpr std::string_view Version = "1.4";

    // Export.
    static constexpr std::string_view Content = "Content";
    // Required once the export has content: ConvertExport throws if the record for it is absent.
    static constexpr std::string_view Hierarchy = "Hierarchy";
    // The C++ name and the XML name differ here and in the next two constants: the ExportTool
    // field belongs to "CreatorTool", ExportToolVersion to "CreatorVersion" and ExportTime to
    // "CreatedOn".
    static constexpr std::string_view ExportTool = "CreatorTool";
    static constexpr std::string_view ExportToolVersion = "CreatorVersion";
    // Its field is a plain DateTime and not an optional, so the record cannot tell a missing time
    // from a default one.
    static constexpr std::string_view ExportTime = "CreatedOn";

    // Members of content objects.
    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view Name = "Name";
    // The record type decides how this is held: dialog fragments and jumps keep a plain string,
    // while entities, locations, flow fragments, dialogs and hubs keep a localizable text.
    static constexpr std::string_view DisplayName = "DisplayName";
    static constexpr std::string_view Text = "Text";
    static constexpr std::string_view TechnicalName = "TechnicalName";
    // Among the 1.4 records only Articy14Entity has a field for it.
    static constexpr std::string_view PreviewImage = "PreviewImage";
    static constexpr std::string_view AssetId = "AssetId";
    // The 2.2 struct gives the same constant the text "AssetFilename", so code written against the
    // constant serves both formats.
    static constexpr std::string_view AssetFilename = "Filename";  // the file previews resolve to
    // Flow fragments, dialogs, dialog fragments, hubs and jumps have pins; entities, locations and
    // connections have no such field.
    static constexpr std::string_view Pins = "Pins";
    static constexpr std::string_view Pin = "Pin";
    static constexpr std::string_view Expression = "Expression";
    static constexpr std::string_view Index = "Index";
    static constexpr std::string_view Semantic = "Semantic";
    static constexpr std::string_view SemanticInput = "Input";
    static constexpr std::string_view SemanticOutput = "Output";
    // Pairs the text of a pin's semantic with its number: "Input" is 0 and "Output" is 1. The
    // entries reuse the two constants above, so a corrected spelling reaches the table as well.
    static constexpr std::array<std::pair<std::string_view, std::int32_t>, 2> PinSemantics = {
        {{SemanticInput, 0}, {SemanticOutput, 1}}};
    // Held as a reference list by dialogs alone among the 1.4 records.
    static constexpr std::string_view References = "References";
    static constexpr std::string_view Reference = "Reference";
    static constexpr std::string_view ObjectId = "ObjectId";
    static constexpr std::string_view PinId = "PinId";
    // Speaker, StageDirections and MenuText have fields in Articy14DialogFragment and in no other
    // 1.4 record.
    static constexpr std::string_view Speaker = "Speaker";
    static constexpr std::string_view StageDirections = "StageDirections";
    static constexpr std::string_view MenuText = "MenuText";
    // A jump has just this end, whereas a connection has both Source and Target; the ends share
    // one record type.
    static constexpr std::string_view Target = "Target";
    // The XML member of a connection, not to be confused with Articy14Export::Source, which holds
    // the name used in messages.
    static constexpr std::string_view Source = "Source";
    static constexpr std::string_view Type = "Type";

    // Texts and the object tree.
    static constexpr std::string_view LocalizedString = "LocalizedString";
    static constexpr std::string_view Language = "Language";
    static constexpr std::string_view Node = "Node";

    // The content element names, in the order of Articy14ContentElement.
    static constexpr std::array<std::string_view, 45> ContentElements = {"Asset",
                                                                         "Assets",
                                                                         "AssetsUserFolder",
                                                                         "BooleanPropertyDefinition",
                                                                         "Comment",
                                                                         "Connection",
                                                                         "Dialog",
                                                                         "DialogFragment",
                                                                         "Entities",
                                                                         "EntitiesUserFolder",
                                                                         "Entity",
                                                                         "EnumerationPropertyDefinition",
                                                                         "FeatureDefinition",
                                                                         "Features",
                                                                         "FeaturesUserFolder",
                                                                         "FlowFragment",
                                                                         "Hub",
                                                                         "Journey",
                                                                         "Journeys",
                                                                         "JourneysUserFolder",
                                                                         "Jump",
                                                                         "Link",
                                                                         "Location",
                                                                         "Locations",
                                                                         "LocationsUserFolder",
                                                                         "Note",
                                                                         "Notes",
                                                                         "NotesUserFolder",
                                                                         "NumberPropertyDefinition",
                                                                         "ObjectCustomization",
                                                                         "ObjectTemplateDefinition",
                                                                         "ObjectTemplates",
                                                                         "Path",
                                                                         "Project",
                                                                         "PropertyTemplates",
                                                                         "ReferenceSlotPropertyDefinition",
                                                                         "ReferenceStripPropertyDefinition",
                                                                         "Spot",
                                                                         "Stories",
                                                                         "TextPropertyDefinition",
                                                                         "TypedObjectTemplates",
                                                                         "TypedObjectTemplatesUserFolder",
                                                                         "TypedPropertyTemplates",
                                                                         "TypedPropertyTemplatesUserFolder",
                                                                         "Zone"};
};

}  // namespace dialogue
