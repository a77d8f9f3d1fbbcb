/*
 * Supplies the 2.2 spellings as compile-time constants, in the same shape as the 1.4 struct, so
 * that shared templates such as ArticyContentConversion work with either. Beyond the 1.4 set it
 * names features, their property elements, and variables with their types. IsPropertyElement tells
 * property elements from other names, and two small tables turn enumeration texts into numbers.
 * The content element table is positional, so its order matters as much as its text.
 */
#pragma once
// The XML names of the 2.2 export members its reader uses, in one place so that they can be
// corrected against real exports. Simple members are read from an attribute or a child element.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace dialogue {

// A constant that shared code uses must exist under the same C++ name in each version's struct,
// even where the XML text differs. Some texts occur twice under different constants, because the
// same word has several roles in the format; choose the constant by role and not by its text.
struct Articy22Names {
    // Feeds both the marker that IsSchema looks for and the version that Deserialize demands of
    // the root, so a change here moves both together.
    static constexpr std::string_view Version = "2.2";

    // Export.
    static constexpr std::string_view Content = "Content";
    // Convert throws when an export with content lacks this element, so a wrong spelling here
    // would make such exports fail instead of loading without a tree.
    static constexpr std::string_view Hierarchy = "Hierarchy";
    // From here to ExportTime the XML names start with "Creat" while the C++ names start with
    // "Export"; search for the quoted text when comparing with a real file.
    static constexpr std::string_view ExportTool = "CreatorTool";
    static constexpr std::string_view ExportToolVersion = "CreatorVersion";
    static constexpr std::string_view ExportTime = "CreatedOn";

    // Members of content objects.
    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view DisplayName = "DisplayName";
    static constexpr std::string_view Text = "Text";
    static constexpr std::string_view TechnicalName = "TechnicalName";
    // The member of an object. The same word is also an entry in the content element table, where
    // it names a content entry of its own.
    static constexpr std::string_view Features = "Features";
    static constexpr std::string_view PreviewImage = "PreviewImage";
    static constexpr std::string_view AssetId = "AssetId";
    // Here the C++ name and the XML text agree, unlike in 1.4, where the text is "Filename".
    static constexpr std::string_view AssetFilename = "AssetFilename";  // the file previews resolve to
    static constexpr std::string_view Pins = "Pins";
    static constexpr std::string_view Pin = "Pin";
    static constexpr std::string_view Expression = "Expression";
    static constexpr std::string_view Index = "Index";
    static constexpr std::string_view Semantic = "Semantic";
    // This text and the next are shared with PinSemantics, so each spelling is written once.
    static constexpr std::string_view SemanticInput = "Input";
    static constexpr std::string_view SemanticOutput = "Output";
    // Looks up by text, not by position: "Input" gives 0 and "Output" gives 1. A semantic with
    // another spelling, such as "input", equals neither entry.
    static constexpr std::array<std::pair<std::string_view, std::int32_t>, 2> PinSemantics = {
        {{SemanticInput, 0}, {SemanticOutput, 1}}};
    // Same text as ReferencesProperty below. This one is the member of an object, the other is the
    // element of a feature property.
    static constexpr std::string_view References = "References";
    static constexpr std::string_view Reference = "Reference";
    static constexpr std::string_view ObjectId = "ObjectId";
    static constexpr std::string_view PinId = "PinId";
    static constexpr std::string_view Speaker = "Speaker";
    static constexpr std::string_view StageDirections = "StageDirections";
    static constexpr std::string_view MenuText = "MenuText";
    static constexpr std::string_view Target = "Target";
    static constexpr std::string_view Source = "Source";
    static constexpr std::string_view Color = "Color";
    // The plural and the singular are separate constants, as with Pins and Pin, References and
    // Reference, and Features and Feature.
    static constexpr std::string_view Variables = "Variables";
    static constexpr std::string_view Variable = "Variable";
    static constexpr std::string_view Type = "Type";
    static constexpr std::string_view DefaultValue = "DefaultValue";
    // A value of a variable's type, although BooleanProperty below has the same text. Changing one
    // does not change the other.
    static constexpr std::string_view TypeBoolean = "Boolean";
    static constexpr std::string_view TypeInteger = "Integer";
    // Gives "Boolean" the number 0 and "Integer" the number 1. Stored numbers depend on the pairs
    // and not on the order of the entries, so reordering is harmless but renumbering is not.
    static constexpr std::array<std::pair<std::string_view, std::int32_t>, 2> VariableTypes = {
        {{TypeBoolean, 0}, {TypeInteger, 1}}};

    // Texts, features and the object tree.
    static constexpr std::string_view LocalizedString = "LocalizedString";
    static constexpr std::string_view Language = "Language";
    // Singular, next to the plural Features above; the two differ by one letter, and the compiler
    // accepts either in place of the other.
    static constexpr std::string_view Feature = "Feature";
    static constexpr std::string_view Properties = "Properties";
    static constexpr std::string_view Node = "Node";
    // The field of the same name in a named reference is what ConvertProperty stores as the
    // field's text.
    static constexpr std::string_view TargetId = "TargetId";
    // First of the seven property element names. The suffix in the C++ name keeps them apart from
    // constants with a similar role or equal text and is not part of the XML: the element is
    // "Boolean", not "BooleanProperty".
    static constexpr std::string_view BooleanProperty = "Boolean";
    // Values of this kind are handled in the 2.2 loader, which checks the property's name for a
    // quest state title.
    static constexpr std::string_view EnumProperty = "Enum";
    static constexpr std::string_view LocalizableTextProperty = "LocalizableText";
    // Also handled by the 2.2 loader itself, which keeps the target's id as text.
    static constexpr std::string_view NamedReferenceProperty = "NamedReference";
    static constexpr std::string_view NumberProperty = "Number";
    static constexpr std::string_view ReferencesProperty = "References";
    static constexpr std::string_view StringProperty = "String";
    // True for the seven names above by exact, case-sensitive comparison: "Enum" passes, while
    // "EnumProperty", "enum" and an empty name do not. A further property element needs both a
    // constant and a term here, or it will not be recognised. Since this goes by name alone,
    // "References" passes even where it is an object's member, so the caller has to know that it
    // is looking at a property.
    static constexpr bool IsPropertyElement(std::string_view name) {
        return name == BooleanProperty || name == EnumProperty || name == LocalizableTextProperty ||
               name == NamedReferenceProperty || name == NumberProperty || name == ReferencesProperty ||
               name == StringProperty;
    }

    // The content element names, in the order of Articy22ContentElement.
    static constexpr std::array<std::string_view, 53> ContentElements = {"Assets",
                                                                         "Documents",
                                                                         "Entities",
                                                                         "Features",
                                                                         "Flow",
                                                                         "GlobalVariables",
                                                                         "Journeys",
                                                                         "Locations",
                                                                         "ObjectCustomization",
                                                                         "ObjectTemplates",
                                                                         "PropertyTemplates",
                                                                         "TypedObjectTemplates",
                                                                         "TypedPropertyTemplates",
                                                                         "AssetsUserFolder",
                                                                         "DocumentsUserFolder",
                                                                         "EntitiesUserFolder",
                                                                         "FeaturesUserFolder",
                                                                         "JourneysUserFolder",
                                                                         "LocationsUserFolder",
                                                                         "ObjectTemplatesUserFolder",
                                                                         "TypedPropertyTemplatesUserFolder",
                                                                         "Project",
                                                                         "Asset",
                                                                         "Entity",
                                                                         "Location",
                                                                         "FlowFragment",
                                                                         "Dialogue",
                                                                         "DialogueFragment",
                                                                         "Hub",
                                                                         "Jump",
                                                                         "Connection",
                                                                         "Condition",
                                                                         "Instruction",
                                                                         "VariableSet",
                                                                         "BooleanPropertyDefinition",
                                                                         "Comment",
                                                                         "Document",
                                                                         "EnumerationPropertyDefinition",
                                                                         "FeatureDefinition",
                                                                         "Journey",
                                                                         "Link",
                                                                         "LocationGroup",
                                                                         "NumberPropertyDefinition",
                                                                         "ObjectTemplateDefinition",
                                                                         "Path",
                                                                         "QueryReferenceStripPropertyDefinition",
                                                                         "ReferenceSlotPropertyDefinition",
                                                                         "ReferenceStripPropertyDefinition",
                                                                         "ScriptPropertyDefinition",
                                                                         "Spot",
                                                                         "TextObject",
                                                                         "TextPropertyDefinition",
                                                                         "Zone"};
};

}  // namespace dialogue
