/*
 * Defines the data that passes from the XML reader to the 2.4 loader. Articy24Schema::Read builds
 * an Articy24Export, whose content entries are alternatives of the Articy24ContentItem variant,
 * and Articy24Loader::Convert then visits them by type. Some records become model objects, while
 * zones, spots, journeys and enumeration definitions serve only look-ups by id or by name. The
 * shared pieces are templates bound to Articy24Names, so a 2.2 record cannot be passed where a 2.4
 * one is expected.
 */
#pragma once
// The records of an articy:draft 2.4 full-project export that its loader reads, filled from the
// XML by name (Articy24Names); every other member and element is skipped. Records hold the line
// of their element for errors. Lists that the export does not give are none.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dialogue/import/articy/Articy24Names.h"
#include "dialogue/import/articy/ArticySchemaParts.h"
#include "engine/text/DateTime.h"

namespace dialogue {

class XmlDocument;

// The element name a content entry was read from.
enum class Articy24ContentElement : std::int32_t {
    // The plain folders run from here (0) to ObjectCustomization (12), a bound that ReadItem
    // tests. The numbers differ from the 2.2 enum, where Flow is 4, so values of the two must not
    // be mixed.
    Flow,
    Assets,
    Entities,
    Locations,
    Journeys,
    Documents,
    Features,
    GlobalVariables,
    ObjectTemplates,
    PropertyTemplates,
    TypedObjectTemplates,
    TypedPropertyTemplates,
    ObjectCustomization,
    // User folders run from here (13) to TypedPropertyTemplatesUserFolder (20). A kind added
    // outside this run would not be taken for a user folder.
    AssetsUserFolder,
    EntitiesUserFolder,
    LocationsUserFolder,
    JourneysUserFolder,
    DocumentsUserFolder,
    FeaturesUserFolder,
    ObjectTemplatesUserFolder,
    TypedPropertyTemplatesUserFolder,
    // From here (21) to EnumerationPropertyDefinition (37) each kind has a case in ReadItem, so
    // the position within this run does not affect the result.
    Project,
    Asset,
    Entity,
    Location,
    FlowFragment,
    Dialogue,
    DialogueFragment,
    Hub,
    Jump,
    Connection,
    Condition,
    Instruction,
    VariableSet,
    Zone,
    Spot,
    Journey,
    EnumerationPropertyDefinition,
    // From here (38) on the kinds have no case. They must stay behind the folder runs, or the
    // range tests would turn them into folders.
    BooleanPropertyDefinition,
    NumberPropertyDefinition,
    TextPropertyDefinition,
    ScriptPropertyDefinition,
    ReferenceSlotPropertyDefinition,
    ReferenceStripPropertyDefinition,
    QueryReferenceStripPropertyDefinition,
    FeatureDefinition,
    ObjectTemplateDefinition,
    ProjectSettings,
    LayerFolder,
    Comment,
    TextObject,
    Link,
    Document,
    Path,
    LocationImage,
    LocationText
};

using Articy24LocalizableText = ArticyLocalizableTextRecord<Articy24Names>;
using Articy24LocalizedString = ArticyLocalizedStringRecord<Articy24Names>;
using Articy24Features = ArticyFeaturesRecord<Articy24Names>;
using Articy24Feature = ArticyFeatureRecord<Articy24Names>;
using Articy24Properties = ArticyPropertiesRecord<Articy24Names>;
using Articy24Pins = ArticyPinsRecord<Articy24Names>;
using Articy24Pin = ArticyPinRecord<Articy24Names>;
using Articy24Position = ArticyPositionRecord<Articy24Names>;
using Articy24PreviewImage = ArticyPreviewImageRecord<Articy24Names>;
using Articy24ConnectionRef = ArticyConnectionRefRecord<Articy24Names>;
using Articy24ReferenceList = ArticyReferenceListRecord<Articy24Names>;
using Articy24Reference = ArticyReferenceRecord<Articy24Names>;
using Articy24HierarchyNode = ArticyNodeRecord<Articy24Names>;
using Articy24Hierarchy = ArticyHierarchyRecord<Articy24Names>;
using Articy24BooleanProperty = ArticyBooleanPropertyRecord<Articy24Names>;
using Articy24EnumProperty = ArticyEnumPropertyRecord<Articy24Names>;
using Articy24NumberProperty = ArticyNumberPropertyRecord<Articy24Names>;
using Articy24StringProperty = ArticyStringPropertyRecord<Articy24Names>;
using Articy24LocalizableTextProperty = ArticyLocalizableTextPropertyRecord<Articy24Names>;
using Articy24NamedReference = ArticyNamedReferenceRecord<Articy24Names>;
using Articy24NamedReferenceProperty = ArticyNamedReferencePropertyRecord<Articy24Names>;
using Articy24ReferencesProperty = ArticyReferencesPropertyRecord<Articy24Names>;
using Articy24PropertyValue = ArticyPropertyValue<Articy24Names>;

// Has no id and no counterpart among the loader's Kinds; the loader's look-ups pass over it too.
struct Articy24Project {
    std::optional<std::string> Name;
    int Line = 0;
};

// Has a display name, so a named reference to an asset resolves to that name and not to one of its
// two file texts.
struct Articy24Asset {
    std::optional<Articy24LocalizableText> DisplayName;
    std::optional<Articy24LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy24Features> Features;
    std::optional<std::string> OriginalSource;  // the first file text
    std::optional<std::string> AssetFilename;   // the second
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy24Entity {
    std::optional<Articy24LocalizableText> DisplayName;
    std::optional<Articy24LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy24Features> Features;
    // A reference to an asset, not a file name; the 2.4 asset holds the file texts.
    std::optional<Articy24PreviewImage> PreviewImage;
    std::optional<std::string> Id;
    int Line = 0;
};

// Has neither pins nor a position, unlike the dialogue records below.
struct Articy24Location {
    std::optional<Articy24LocalizableText> DisplayName;
    std::optional<Articy24LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy24Features> Features;
    std::optional<std::string> Id;
    int Line = 0;
};

// Holds pins but no position, so it differs from Articy24Hub in more than its type.
struct Articy24FlowFragment {
    std::optional<Articy24LocalizableText> DisplayName;
    std::optional<Articy24LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy24Features> Features;
    std::optional<Articy24Pins> Pins;
    std::optional<std::string> Id;
    int Line = 0;
};

// The only 2.4 record with a References list of its own; the pins and the position are what it
// shares with the other flow nodes.
struct Articy24Dialogue {
    std::optional<Articy24LocalizableText> DisplayName;
    std::optional<Articy24LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy24Features> Features;
    std::optional<Articy24ReferenceList> References;
    std::optional<Articy24Pins> Pins;
    std::optional<Articy24Position> Position;
    std::optional<std::string> Id;
    int Line = 0;
};

// The plain DisplayName makes DisplayNameOf in the loader take its string branch, where an absent
// name becomes an empty text. Speaker is a reference to another record and not a name.
struct Articy24DialogueFragment {
    std::optional<std::string> DisplayName;  // a plain text
    std::optional<Articy24LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy24Features> Features;
    std::optional<Articy24Pins> Pins;
    std::optional<Articy24Position> Position;
    std::optional<Articy24Reference> Speaker;
    std::optional<Articy24LocalizableText> StageDirections;
    std::optional<Articy24LocalizableText> MenuText;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy24Hub {
    std::optional<Articy24LocalizableText> DisplayName;
    std::optional<Articy24LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy24Features> Features;
    std::optional<Articy24Pins> Pins;
    std::optional<Articy24Position> Position;
    std::optional<std::string> Id;
    int Line = 0;
};

// DisplayName is a plain string as in Articy24DialogueFragment, so both go through the same branch
// of DisplayNameOf. Target gives the destination only; the jump itself is the start.
struct Articy24Jump {
    std::optional<std::string> DisplayName;  // a plain text
    std::optional<Articy24LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy24Features> Features;
    std::optional<Articy24Pins> Pins;
    std::optional<Articy24Position> Position;
    std::optional<Articy24ConnectionRef> Target;
    std::optional<std::string> Id;
    int Line = 0;
};

// Has no display name, so a named reference that points at a condition shows the id.
struct Articy24Condition {
    std::optional<std::string> Expression;
    std::optional<Articy24Pins> Pins;
    std::optional<Articy24Position> Position;
    std::optional<std::string> Id;
    int Line = 0;
};

// Has the same members as Articy24Condition. The type alone decides whether the loader makes an
// ArticyInstruction or an ArticyCondition of it.
struct Articy24Instruction {
    std::optional<std::string> Expression;
    std::optional<Articy24Pins> Pins;
    std::optional<Articy24Position> Position;
    std::optional<std::string> Id;
    int Line = 0;
};

// Has no pins of its own; Source and Target refer to the two ends, and either may be absent.
struct Articy24Connection {
    std::optional<std::string> Color;
    std::optional<Articy24ConnectionRef> Source;
    std::optional<Articy24ConnectionRef> Target;
    std::optional<std::string> Id;
    int Line = 0;
};

// Adds a description and the text type to what the 2.2 variable holds. It has no line, so an error
// can point only at the set around it.
struct Articy24Variable {
    std::optional<std::string> TechnicalName;
    std::optional<Articy24LocalizableText> Description;
    // 0 boolean, 1 integer, 2 text; records built in code may hold any value.
    std::int32_t Type = 0;
    // Text for every Type, so a default of an integer variable still has to be parsed.
    std::optional<std::string> DefaultValue;
};

// Items can be none although this record exists, which is not the same as an empty list.
struct Articy24Variables {
    std::optional<std::vector<Articy24Variable>> Items;
};

// One content entry holds the whole set; its variables never appear as entries in the content
// list.
struct Articy24VariableSet {
    std::optional<std::string> TechnicalName;
    std::optional<Articy24Variables> Variables;
    std::optional<std::string> Id;
    int Line = 0;
};

// Read only to name the objects that references point at.
struct Articy24Zone {
    // The loader's index needs just this and Id. A zone without an id is left out of it, and
    // references to it keep the id they hold.
    std::optional<Articy24LocalizableText> DisplayName;
    std::optional<std::string> Id;
    int Line = 0;
};
struct Articy24Spot {
    std::optional<Articy24LocalizableText> DisplayName;
    std::optional<std::string> Id;
    int Line = 0;
};
struct Articy24Journey {
    std::optional<Articy24LocalizableText> DisplayName;
    std::optional<std::string> Id;
    int Line = 0;
};

// Value is the number that a property stores. The loader parses the property's text to an integer
// and compares it with this, so "2" matches a Value of 2.
struct Articy24EnumValue {
    std::int32_t Value = 0;
    std::optional<std::string> DisplayName;
};

struct Articy24EnumValues {
    std::optional<std::vector<Articy24EnumValue>> Items;
};

// Read only for the display names of enumeration values.
struct Articy24EnumerationPropertyDefinition {
    // Compared with the Name of an enumeration property. If this or the list of values is absent,
    // the definition is skipped and its values show as numbers.
    std::optional<std::string> TechnicalName;
    std::optional<Articy24EnumValues> Values;
    int Line = 0;
};

// Folders and the kinds the loader does not read: only their element name is kept.
struct Articy24Folder {};
// Empty like Articy24Folder but a type of its own, so that visiting code can tell the two apart.
struct Articy24UserFolder {};
struct Articy24UnreadObject {};

// A content entry; monostate stands for a null entry.
using Articy24ContentItem =
    std::variant<std::monostate, Articy24Folder, Articy24UserFolder, Articy24Project, Articy24Asset, Articy24Entity,
                 Articy24Location, Articy24FlowFragment, Articy24Dialogue, Articy24DialogueFragment, Articy24Hub,
                 Articy24Jump, Articy24Connection, Articy24Condition, Articy24Instruction, Articy24VariableSet,
                 Articy24Zone, Articy24Spot, Articy24Journey, Articy24EnumerationPropertyDefinition,
                 Articy24UnreadObject>;

struct Articy24Content {
    // Convert returns no model when this is none, while an empty list passes its test and is
    // converted.
    std::optional<std::vector<Articy24ContentItem>> Items;
    // Beside each entry, the element it was read from.
    std::vector<Articy24ContentElement> ItemsElementName;
};

// The loader borrows this by pointer for the length of a conversion, so it must not be changed or
// destroyed while Convert runs.
struct Articy24Export {
    std::optional<Articy24Content> Content;
    std::optional<Articy24Hierarchy> Hierarchy;
    std::optional<std::string> ExportTool;
    std::optional<std::string> ExportToolVersion;
    // Always holds a value, so a default DateTime may also mean that the export gave no time.
    engine::DateTime ExportTime;
    // The file or source name that messages give; not part of the XML.
    std::string Source;
};

// Holds no state; it only gives the loader one entry point, so that the XML types stay out of the
// loader's header.
class Articy24Schema {
public:
    // The records of a parsed 2.4 export.
    static Articy24Export Read(const XmlDocument& document);
};

}  // namespace dialogue
