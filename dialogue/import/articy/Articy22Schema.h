/*
 * Defines the plain data of one 2.2 export: Articy22Export owns the content list and the
 * hierarchy, and each content entry is one alternative of the Articy22ContentItem variant.
 * Articy22Schema::Read fills them from an XmlDocument. Shared pieces such as texts, pins and
 * features are templates bound to Articy22Names, which keeps them distinct types from their 2.4
 * counterparts. Optional members keep an absent value apart from an empty one.
 */
#pragma once
// The records of an articy:draft 2.2 full-project export that its loader reads, filled from the
// XML by name (Articy22Names); every other member and element is skipped. Records hold the line
// of their element for errors. Lists that the export does not give are none.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dialogue/import/articy/Articy22Names.h"
#include "dialogue/import/articy/ArticySchemaParts.h"
#include "engine/text/DateTime.h"

namespace dialogue {

class XmlDocument;

// The element name a content entry was read from.
enum class Articy22ContentElement : std::int32_t {
    // The order of this enum carries meaning, because ReadItem compares positions. The folders run
    // from here (0) to TypedPropertyTemplates (12), and a new folder kind must go inside that run.
    Assets,
    Documents,
    Entities,
    Features,
    Flow,
    GlobalVariables,
    Journeys,
    Locations,
    ObjectCustomization,
    ObjectTemplates,
    PropertyTemplates,
    TypedObjectTemplates,
    TypedPropertyTemplates,
    // User folders run from here (13) to TypedPropertyTemplatesUserFolder (20), the second bound
    // that ReadItem tests.
    AssetsUserFolder,
    DocumentsUserFolder,
    EntitiesUserFolder,
    FeaturesUserFolder,
    JourneysUserFolder,
    LocationsUserFolder,
    ObjectTemplatesUserFolder,
    TypedPropertyTemplatesUserFolder,
    // From here (21) to VariableSet (33) each kind has its own case in ReadItem and its own record
    // below.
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
    // From here (34) to the end no kind has a case, so each becomes Articy22UnreadObject. Reading
    // one of them takes a record, an alternative in the variant and a case in ReadItem.
    BooleanPropertyDefinition,
    Comment,
    Document,
    EnumerationPropertyDefinition,
    FeatureDefinition,
    Journey,
    Link,
    LocationGroup,
    NumberPropertyDefinition,
    ObjectTemplateDefinition,
    Path,
    QueryReferenceStripPropertyDefinition,
    ReferenceSlotPropertyDefinition,
    ReferenceStripPropertyDefinition,
    ScriptPropertyDefinition,
    Spot,
    TextObject,
    TextPropertyDefinition,
    Zone
};

using Articy22LocalizableText = ArticyLocalizableTextRecord<Articy22Names>;
using Articy22LocalizedString = ArticyLocalizedStringRecord<Articy22Names>;
using Articy22Features = ArticyFeaturesRecord<Articy22Names>;
using Articy22Feature = ArticyFeatureRecord<Articy22Names>;
using Articy22Properties = ArticyPropertiesRecord<Articy22Names>;
using Articy22Pins = ArticyPinsRecord<Articy22Names>;
using Articy22Pin = ArticyPinRecord<Articy22Names>;
using Articy22PreviewImage = ArticyPreviewImageRecord<Articy22Names>;
using Articy22ConnectionRef = ArticyConnectionRefRecord<Articy22Names>;
using Articy22ReferenceList = ArticyReferenceListRecord<Articy22Names>;
using Articy22Reference = ArticyReferenceRecord<Articy22Names>;
using Articy22HierarchyNode = ArticyNodeRecord<Articy22Names>;
using Articy22Hierarchy = ArticyHierarchyRecord<Articy22Names>;
using Articy22BooleanProperty = ArticyBooleanPropertyRecord<Articy22Names>;
using Articy22EnumProperty = ArticyEnumPropertyRecord<Articy22Names>;
using Articy22NumberProperty = ArticyNumberPropertyRecord<Articy22Names>;
using Articy22StringProperty = ArticyStringPropertyRecord<Articy22Names>;
using Articy22LocalizableTextProperty = ArticyLocalizableTextPropertyRecord<Articy22Names>;
using Articy22NamedReference = ArticyNamedReferenceRecord<Articy22Names>;
using Articy22NamedReferenceProperty = ArticyNamedReferencePropertyRecord<Articy22Names>;
using Articy22ReferencesProperty = ArticyReferencesPropertyRecord<Articy22Names>;
using Articy22PropertyValue = ArticyPropertyValue<Articy22Names>;

struct Articy22Project {
    std::optional<std::string> Name;
    int Line = 0;
};

// Keeps no display name, text or features, unlike the 2.4 asset record.
struct Articy22Asset {
    std::optional<std::string> AssetFilename;  // the file that entity previews resolve to
    std::optional<std::string> Id;
    int Line = 0;
};

// The preview is held as a reference and not as a file name; the name comes from the Articy22Asset
// it leads to.
struct Articy22Entity {
    std::optional<Articy22LocalizableText> DisplayName;
    std::optional<Articy22LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy22Features> Features;
    std::optional<Articy22PreviewImage> PreviewImage;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy22Location {
    std::optional<Articy22LocalizableText> DisplayName;
    std::optional<Articy22LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy22Features> Features;
    std::optional<std::string> Id;
    int Line = 0;
};

// Like the other 2.2 flow records it holds pins but no position; only the 2.4 schema has a
// position type.
struct Articy22FlowFragment {
    std::optional<Articy22LocalizableText> DisplayName;
    std::optional<Articy22LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy22Features> Features;
    std::optional<Articy22Pins> Pins;
    std::optional<std::string> Id;
    int Line = 0;
};

// The only 2.2 record with a References list of its own, beside the references its features may
// hold.
struct Articy22Dialogue {
    std::optional<Articy22LocalizableText> DisplayName;
    std::optional<Articy22LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy22Features> Features;
    std::optional<Articy22ReferenceList> References;
    std::optional<Articy22Pins> Pins;
    std::optional<std::string> Id;
    int Line = 0;
};

// DisplayName is one string without languages, while Text, StageDirections and MenuText are
// localizable. Code that is generic over the records must handle both types of DisplayName.
struct Articy22DialogueFragment {
    std::optional<std::string> DisplayName;  // a plain text
    std::optional<Articy22LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy22Features> Features;
    std::optional<Articy22Pins> Pins;
    std::optional<Articy22Reference> Speaker;
    std::optional<Articy22LocalizableText> StageDirections;
    std::optional<Articy22LocalizableText> MenuText;
    std::optional<std::string> Id;
    int Line = 0;
};

// Has the same members as Articy22FlowFragment; only the separate type tells the two apart in the
// variant.
struct Articy22Hub {
    std::optional<Articy22LocalizableText> DisplayName;
    std::optional<Articy22LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy22Features> Features;
    std::optional<Articy22Pins> Pins;
    std::optional<std::string> Id;
    int Line = 0;
};

// Target has the same type as the ends of an Articy22Connection, but a jump gives only the
// destination.
struct Articy22Jump {
    std::optional<std::string> DisplayName;  // a plain text
    std::optional<Articy22LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy22Features> Features;
    std::optional<Articy22Pins> Pins;
    std::optional<Articy22ConnectionRef> Target;
    std::optional<std::string> Id;
    int Line = 0;
};

// Has no display name or technical name, so Expression, the pins and the id are all there is to
// describe it.
struct Articy22Condition {
    std::optional<std::string> Expression;
    std::optional<Articy22Pins> Pins;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy22Instruction {
    std::optional<std::string> Expression;
    std::optional<Articy22Pins> Pins;
    std::optional<std::string> Id;
    int Line = 0;
};

// Both ends are references to be resolved against other records, and each may be absent on its
// own.
struct Articy22Connection {
    std::optional<std::string> Color;
    std::optional<Articy22ConnectionRef> Source;
    std::optional<Articy22ConnectionRef> Target;
    std::optional<std::string> Id;
    int Line = 0;
};

// Holds neither an id nor a line, so an error about a variable can point no closer than the line
// of its set.
struct Articy22Variable {
    std::optional<std::string> TechnicalName;
    // 0 boolean, 1 integer; records built in code may hold any value.
    std::int32_t Type = 0;
    // Stays text whatever Type says; turning it into a boolean or a number is left to the code
    // that uses the record.
    std::optional<std::string> DefaultValue;
};

// Items may be none even when this record is present, so both levels need a test before the list
// is used.
struct Articy22Variables {
    std::optional<std::vector<Articy22Variable>> Items;
};

// Variables live inside their set and are not alternatives of Articy22ContentItem, so they are
// reached only through this record.
struct Articy22VariableSet {
    std::optional<std::string> TechnicalName;
    std::optional<Articy22Variables> Variables;
    std::optional<std::string> Id;
    int Line = 0;
};

// Folders and the kinds the loader does not read: only their element name is kept.
struct Articy22Folder {};
// A separate empty type, so that the variant can tell the two folder ranges of the enum apart.
struct Articy22UserFolder {};
struct Articy22UnreadObject {};

// A content entry; monostate stands for a null entry.
using Articy22ContentItem =
    std::variant<std::monostate, Articy22Folder, Articy22UserFolder, Articy22Project, Articy22Asset, Articy22Entity,
                 Articy22Location, Articy22FlowFragment, Articy22Dialogue, Articy22DialogueFragment, Articy22Hub,
                 Articy22Jump, Articy22Connection, Articy22Condition, Articy22Instruction, Articy22VariableSet,
                 Articy22UnreadObject>;

// Items and ItemsElementName run in parallel and must keep the same length and order. The marker
// types drop the exact kind: an entry that holds Articy22UserFolder may come from AssetsUserFolder
// or JourneysUserFolder, and only the element name at the same index tells which.
struct Articy22Content {
    std::optional<std::vector<Articy22ContentItem>> Items;
    // Beside each entry, the element it was read from.
    std::vector<Articy22ContentElement> ItemsElementName;
};

struct Articy22Export {
    std::optional<Articy22Content> Content;
    std::optional<Articy22Hierarchy> Hierarchy;
    std::optional<std::string> ExportTool;
    std::optional<std::string> ExportToolVersion;
    // Not optional like its neighbours, so a missing time cannot be told apart from a default
    // DateTime.
    engine::DateTime ExportTime;
    // The file or source name that messages give; not part of the XML.
    std::string Source;
};

class Articy22Schema {
public:
    // The records of a parsed 2.2 export.
    static Articy22Export Read(const XmlDocument& document);
};

}  // namespace dialogue
