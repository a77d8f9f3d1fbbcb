#pragma once
// The records of an articy:draft 1.4 full-project export that its loader reads, filled from the
// XML by name (Articy14Names); every other member and element is skipped. Records hold the line
// of their element for errors. Lists that the export does not give are none.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dialogue/import/articy/Articy14Names.h"
#include "dialogue/import/articy/ArticySchemaParts.h"
#include "engine/text/DateTime.h"

namespace dialogue {

class XmlDocument;

// The element name a content entry was read from.
enum class Articy14ContentElement : std::int32_t {
    Asset,
    Assets,
    AssetsUserFolder,
    BooleanPropertyDefinition,
    Comment,
    Connection,
    Dialog,
    DialogFragment,
    Entities,
    EntitiesUserFolder,
    Entity,
    EnumerationPropertyDefinition,
    FeatureDefinition,
    Features,
    FeaturesUserFolder,
    FlowFragment,
    Hub,
    Journey,
    Journeys,
    JourneysUserFolder,
    Jump,
    Link,
    Location,
    Locations,
    LocationsUserFolder,
    Note,
    Notes,
    NotesUserFolder,
    NumberPropertyDefinition,
    ObjectCustomization,
    ObjectTemplateDefinition,
    ObjectTemplates,
    Path,
    Project,
    PropertyTemplates,
    ReferenceSlotPropertyDefinition,
    ReferenceStripPropertyDefinition,
    Spot,
    Stories,
    TextPropertyDefinition,
    TypedObjectTemplates,
    TypedObjectTemplatesUserFolder,
    TypedPropertyTemplates,
    TypedPropertyTemplatesUserFolder,
    Zone
};

using Articy14LocalizableText = ArticyLocalizableTextRecord<Articy14Names>;
using Articy14LocalizedString = ArticyLocalizedStringRecord<Articy14Names>;
using Articy14Pins = ArticyPinsRecord<Articy14Names>;
using Articy14Pin = ArticyPinRecord<Articy14Names>;
using Articy14PreviewImage = ArticyPreviewImageRecord<Articy14Names>;
using Articy14ConnectionEnd = ArticyConnectionRefRecord<Articy14Names>;
using Articy14ReferenceList = ArticyReferenceListRecord<Articy14Names>;
using Articy14Reference = ArticyReferenceRecord<Articy14Names>;
using Articy14Node = ArticyNodeRecord<Articy14Names>;
using Articy14Hierarchy = ArticyHierarchyRecord<Articy14Names>;

struct Articy14Project {
    std::optional<std::string> Name;
    int Line = 0;
};

struct Articy14Asset {
    std::optional<std::string> AssetFilename;  // the file previews resolve to
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy14Entity {
    std::optional<Articy14LocalizableText> DisplayName;
    std::optional<Articy14LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy14PreviewImage> PreviewImage;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy14Location {
    std::optional<Articy14LocalizableText> DisplayName;
    std::optional<Articy14LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy14FlowFragment {
    std::optional<Articy14LocalizableText> DisplayName;
    std::optional<Articy14LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy14Pins> Pins;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy14Dialog {
    std::optional<Articy14LocalizableText> DisplayName;
    std::optional<Articy14LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy14ReferenceList> References;
    std::optional<Articy14Pins> Pins;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy14DialogFragment {
    std::optional<std::string> DisplayName;  // a plain text
    std::optional<Articy14LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy14Pins> Pins;
    std::optional<Articy14Reference> Speaker;
    std::optional<Articy14LocalizableText> StageDirections;
    std::optional<Articy14LocalizableText> MenuText;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy14Hub {
    std::optional<Articy14LocalizableText> DisplayName;
    std::optional<Articy14LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy14Pins> Pins;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy14Jump {
    std::optional<std::string> DisplayName;  // a plain text
    std::optional<Articy14LocalizableText> Text;
    std::optional<std::string> TechnicalName;
    std::optional<Articy14Pins> Pins;
    std::optional<Articy14ConnectionEnd> Target;
    std::optional<std::string> Id;
    int Line = 0;
};

struct Articy14Connection {
    std::optional<Articy14ConnectionEnd> Source;
    std::optional<Articy14ConnectionEnd> Target;
    std::optional<std::string> Id;
    int Line = 0;
};

// Folders and the kinds the loader does not read: only their element name is kept.
struct Articy14Folder {};
struct Articy14UserFolder {};
struct Articy14UnreadObject {};

// A content entry; monostate stands for a null entry.
using Articy14ContentItem =
    std::variant<std::monostate, Articy14Folder, Articy14UserFolder, Articy14Project, Articy14Asset, Articy14Entity,
                 Articy14Location, Articy14FlowFragment, Articy14Dialog, Articy14DialogFragment, Articy14Hub,
                 Articy14Jump, Articy14Connection, Articy14UnreadObject>;

struct Articy14Content {
    std::optional<std::vector<Articy14ContentItem>> Items;
    // Beside each entry, the element it was read from.
    std::vector<Articy14ContentElement> ItemsElementName;
};

struct Articy14Export {
    std::optional<Articy14Content> Content;
    std::optional<Articy14Hierarchy> Hierarchy;
    std::optional<std::string> ExportTool;
    std::optional<std::string> ExportToolVersion;
    engine::DateTime ExportTime;
    // The file or source name that messages give; not part of the XML.
    std::string Source;
};

class Articy14Schema {
public:
    // The records of a parsed 1.4 export.
    static Articy14Export Read(const XmlDocument& document);
};

}  // namespace dialogue
