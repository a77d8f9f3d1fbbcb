/*
 * Turns a parsed 1.4 document into records, choosing a record type for each content entry from its
 * element kind. The shared ReadExport drives the work and is given ReadItem to build single
 * entries. Kinds that the import does not use become empty marker records instead of being
 * dropped.
 */
#include "dialogue/import/articy/Articy14Schema.h"

#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyExportReader.h"

namespace dialogue {
namespace {

using Parts = ArticySchemaParts<Articy14Names>;
using Element = Articy14ContentElement;

// These kinds share no suffix that could be tested, so a new folder kind has to be listed by hand.
bool IsFolder(Element kind) {
    return kind == Element::Assets || kind == Element::Entities || kind == Element::Features ||
           kind == Element::Journeys || kind == Element::Locations || kind == Element::Notes ||
           kind == Element::ObjectCustomization || kind == Element::ObjectTemplates ||
           kind == Element::PropertyTemplates || kind == Element::Stories || kind == Element::TypedObjectTemplates ||
           kind == Element::TypedPropertyTemplates;
}

// Uses the enum value as an index, so the name table must keep the enum's order: AssetsUserFolder
// is 2, and entry 2 is "AssetsUserFolder".
bool IsUserFolder(Element kind) {
    return Articy14Names::ContentElements[static_cast<std::size_t>(kind)].ends_with("UserFolder");
}

Articy14ContentItem ReadItem(const XmlElement& element, Element kind) {
    switch (kind) {
        case Element::Project:
            return Parts::Object<Articy14Project>(element);
        case Element::Asset:
            return Parts::Object<Articy14Asset>(element);
        case Element::Entity:
            return Parts::Object<Articy14Entity>(element);
        case Element::Location:
            return Parts::Object<Articy14Location>(element);
        case Element::FlowFragment:
            return Parts::Object<Articy14FlowFragment>(element);
        case Element::Dialog:
            return Parts::Object<Articy14Dialog>(element);
        case Element::DialogFragment:
            return Parts::Object<Articy14DialogFragment>(element);
        case Element::Hub:
            return Parts::Object<Articy14Hub>(element);
        case Element::Jump:
            return Parts::Object<Articy14Jump>(element);
        case Element::Connection:
            return Parts::Object<Articy14Connection>(element);
        // Because of this default, the compiler's usual switch warning stays silent when a kind is
        // added without a case.
        default:
            break;
    }
    // The two folder tests never both hold, so their order is free. Journey passes neither and
    // ends as an Articy14UnreadObject.
    if (IsFolder(kind)) return Articy14Folder{};
    if (IsUserFolder(kind)) return Articy14UserFolder{};
    return Articy14UnreadObject{};
}

}  // namespace

Articy14Export Articy14Schema::Read(const XmlDocument& document) {
    return Parts::ReadExport<Articy14Export, Element>(document, ReadItem);
}

}  // namespace dialogue
