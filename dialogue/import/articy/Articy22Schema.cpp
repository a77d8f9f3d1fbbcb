/*
 * Turns a parsed 2.2 export into typed records. Articy22Schema::Read passes ReadItem to
 * Parts::ReadExport as the converter for content entries, and ReadItem picks the record type from
 * the element kind. Kinds without a record of their own become empty marker types, chosen by where
 * the kind stands in the enum.
 */
#include "dialogue/import/articy/Articy22Schema.h"

#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyExportReader.h"

namespace dialogue {
namespace {

using Parts = ArticySchemaParts<Articy22Names>;
using Element = Articy22ContentElement;

Articy22ContentItem ReadItem(const XmlElement& element, Element kind) {
    switch (kind) {
        case Element::Project:
            return Parts::Object<Articy22Project>(element);
        case Element::Asset:
            return Parts::Object<Articy22Asset>(element);
        case Element::Entity:
            return Parts::Object<Articy22Entity>(element);
        case Element::Location:
            return Parts::Object<Articy22Location>(element);
        case Element::FlowFragment:
            return Parts::Object<Articy22FlowFragment>(element);
        case Element::Dialogue:
            return Parts::Object<Articy22Dialogue>(element);
        case Element::DialogueFragment:
            return Parts::Object<Articy22DialogueFragment>(element);
        case Element::Hub:
            return Parts::Object<Articy22Hub>(element);
        case Element::Jump:
            return Parts::Object<Articy22Jump>(element);
        case Element::Connection:
            return Parts::Object<Articy22Connection>(element);
        case Element::Condition:
            return Parts::Object<Articy22Condition>(element);
        case Element::Instruction:
            return Parts::Object<Articy22Instruction>(element);
        case Element::VariableSet:
            return Parts::Object<Articy22VariableSet>(element);
        default:
            break;
    }
    // Reached only by kinds without a case above. The test relies on the enum order:
    // TypedPropertyTemplates is 12, so Flow (4) is a folder, while JourneysUserFolder (17) fails
    // here and passes the next test, whose bound is 20. Comment (35) fails both and ends as
    // unread.
    if (kind <= Element::TypedPropertyTemplates) return Articy22Folder{};
    if (kind <= Element::TypedPropertyTemplatesUserFolder) return Articy22UserFolder{};
    return Articy22UnreadObject{};
}

}  // namespace

Articy22Export Articy22Schema::Read(const XmlDocument& document) {
    return Parts::ReadExport<Articy22Export, Element>(document, ReadItem);
}

}  // namespace dialogue
