/*
 * Turns a parsed 2.4 export into typed records, with ReadItem passed to Parts::ReadExport as the
 * converter for content entries. ReadItem chooses the record type by element kind and falls back
 * to empty marker types for folders and unread kinds. The fallback compares enum positions, so it
 * depends on the order of Articy24ContentElement.
 */
#include "dialogue/import/articy/Articy24Schema.h"

#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyExportReader.h"

namespace dialogue {
namespace {

using Parts = ArticySchemaParts<Articy24Names>;
using Element = Articy24ContentElement;

Articy24ContentItem ReadItem(const XmlElement& element, Element kind) {
    switch (kind) {
        case Element::Project:
            return Parts::Object<Articy24Project>(element);
        case Element::Asset:
            return Parts::Object<Articy24Asset>(element);
        case Element::Entity:
            return Parts::Object<Articy24Entity>(element);
        case Element::Location:
            return Parts::Object<Articy24Location>(element);
        case Element::FlowFragment:
            return Parts::Object<Articy24FlowFragment>(element);
        case Element::Dialogue:
            return Parts::Object<Articy24Dialogue>(element);
        case Element::DialogueFragment:
            return Parts::Object<Articy24DialogueFragment>(element);
        case Element::Hub:
            return Parts::Object<Articy24Hub>(element);
        case Element::Jump:
            return Parts::Object<Articy24Jump>(element);
        case Element::Connection:
            return Parts::Object<Articy24Connection>(element);
        case Element::Condition:
            return Parts::Object<Articy24Condition>(element);
        case Element::Instruction:
            return Parts::Object<Articy24Instruction>(element);
        case Element::VariableSet:
            return Parts::Object<Articy24VariableSet>(element);
        // This kind and the next three do not become model objects. Their records only feed the
        // look-ups of names that the loader builds, and without these cases references and
        // enumeration values would fall back to ids and numbers.
        case Element::Zone:
            return Parts::Object<Articy24Zone>(element);
        case Element::Spot:
            return Parts::Object<Articy24Spot>(element);
        case Element::Journey:
            return Parts::Object<Articy24Journey>(element);
        case Element::EnumerationPropertyDefinition:
            return Parts::Object<Articy24EnumerationPropertyDefinition>(element);
        default:
            break;
    }
    // The folder bound is ObjectCustomization (12), the last plain folder in the 2.4 order. So
    // Flow (0) gives a folder, FeaturesUserFolder (18) a user folder by the next test, and Comment
    // (49) passes neither and is unread.
    if (kind <= Element::ObjectCustomization) return Articy24Folder{};
    if (kind <= Element::TypedPropertyTemplatesUserFolder) return Articy24UserFolder{};
    return Articy24UnreadObject{};
}

}  // namespace

Articy24Export Articy24Schema::Read(const XmlDocument& document) {
    return Parts::ReadExport<Articy24Export, Element>(document, ReadItem);
}

}  // namespace dialogue
