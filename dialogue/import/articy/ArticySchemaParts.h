/*
 * Turns the XML of an export into plain records. ReadExport takes the root's attributes, passes
 * each known content element to the caller's reader and then reads the object tree; Object fills
 * one content record through the smaller readers for texts, pins, references and features. A
 * reader that looks for a named child returns none when the child is missing, so a missing element
 * stays distinct from one that is there but empty. The Names parameter supplies the element and
 * attribute names, the enumeration tables, ContentElements and IsPropertyElement. The tree is both
 * read and released with explicit stacks instead of recursion.
 */
#pragma once
// Sub-records whose shape the export versions share (texts, pins, references, features, the
// object tree), and their reading. Each version instantiates them with its own name table, so
// the versions' records are distinct types that share nothing but this code. A list member is
// none when the export has no item for it, as the class library's serialiser leaves it null.
// Members hold the line of their element where an error may have to name it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyExportReader.h"

namespace dialogue {

// LocalizedString fills this by position, so the order Language, Value, Line matters: the first
// two have the same type, and swapping them would still compile.
template <class Names>
struct ArticyLocalizedStringRecord {
    std::optional<std::string> Language;
    std::optional<std::string> Value;
    int Line = 0;
};

// Strings is none when the text element is there without any string; when the element itself is
// missing, LocalizableText returns no record at all.
template <class Names>
struct ArticyLocalizableTextRecord {
    std::optional<std::vector<ArticyLocalizedStringRecord<Names>>> Strings;
};

// Filled by position in Pins. Expression and Id have the same type, so a change of their order
// here must be made there too.
template <class Names>
struct ArticyPinRecord {
    std::optional<std::string> Expression;
    std::optional<std::string> Id;
    // A pin without this attribute reads as 0, so 0 may mean either the first index or none given.
    std::int32_t Index = 0;
    // 0 input, 1 output; records built in code may hold any value.
    std::int32_t Semantic = 0;
};

template <class Names>
struct ArticyPinsRecord {
    std::optional<std::vector<ArticyPinRecord<Names>>> Items;
};

// Filled by position in ConnectionRef: the object first, then the pin on it. Either may be none
// although the element exists.
template <class Names>
struct ArticyConnectionRefRecord {
    std::optional<std::string> ObjectId;
    std::optional<std::string> PinId;
};

template <class Names>
struct ArticyReferenceRecord {
    std::optional<std::string> ObjectId;
};

template <class Names>
struct ArticyReferenceListRecord {
    std::optional<std::vector<ArticyReferenceRecord<Names>>> Items;
};

template <class Names>
struct ArticyPreviewImageRecord {
    std::optional<std::string> AssetId;
};

// A coordinate missing from a present element is 0; with no element at all, Position returns none.
template <class Names>
struct ArticyPositionRecord {
    float X = 0.0f;
    float Y = 0.0f;
};

// A node of the object tree. Its children are released without recursion, so that a deep tree
// cannot exhaust the stack.
template <class Names>
struct ArticyNodeRecord {
    // None for a leaf when read by Hierarchy, never an empty list. The vector holds the children
    // by value, so a node owns its whole subtree.
    std::optional<std::vector<ArticyNodeRecord>> Children;
    std::optional<std::string> Id;
    std::optional<std::string> Type;
    int Line = 0;  // where the node stands in the export

    // The destructor below would suppress the implicit moves, so they are declared here. Declaring
    // them in turn deletes the copies: a node can be moved but not copied, and so can each record
    // that holds one.
    ArticyNodeRecord() = default;
    ArticyNodeRecord(ArticyNodeRecord&&) noexcept = default;
    ArticyNodeRecord& operator=(ArticyNodeRecord&&) noexcept = default;
    // Moves all descendants into one flat list and destroys them one at a time. For a root with
    // children A and B, where A has a child C, the list goes from [A, B] to [A], then [C], then
    // empty. Each node has lost its children by the time its own destructor runs, so the calls
    // nest only a fixed few levels however deep the tree is.
    ~ArticyNodeRecord() {
        if (!Children) return;
        std::vector<ArticyNodeRecord> pending = std::move(*Children);
        Children.reset();
        while (!pending.empty()) {
            // Moved out before pop_back, which destroys the element it was in.
            ArticyNodeRecord last = std::move(pending.back());
            pending.pop_back();
            if (last.Children) {
                // The grandchildren must leave before `last` goes out of scope; otherwise its
                // destructor would start a loop of its own for them, one nested call per level.
                for (ArticyNodeRecord& child : *last.Children) pending.push_back(std::move(child));
                last.Children.reset();
            }
        }
    }
};

// Root is none when the hierarchy element is there but has no node in it.
template <class Names>
struct ArticyHierarchyRecord {
    std::optional<ArticyNodeRecord<Names>> Root;
};

// Feature property values, one record type per element name.
template <class Names>
struct ArticyBooleanPropertyRecord {
    std::optional<std::string> Name;
    std::optional<std::string> Value;
};
template <class Names>
struct ArticyEnumPropertyRecord {
    std::optional<std::string> Name;
    std::optional<std::string> Value;
};
template <class Names>
struct ArticyNumberPropertyRecord {
    std::optional<std::string> Name;
    std::optional<std::string> Value;
};
template <class Names>
struct ArticyStringPropertyRecord {
    std::optional<std::string> Name;
    std::optional<std::string> Value;
};
// Strings comes before Name, the reverse of the records above, and PropertyValue initialises it in
// that order.
template <class Names>
struct ArticyLocalizableTextPropertyRecord {
    std::optional<std::vector<ArticyLocalizedStringRecord<Names>>> Strings;
    std::optional<std::string> Name;
};
template <class Names>
struct ArticyNamedReferenceRecord {
    std::optional<std::string> Name;
    std::optional<std::string> TargetId;
};
// Adds no members. It exists as a type of its own so that a variant can tell it from the plain
// named reference it derives from.
template <class Names>
struct ArticyNamedReferencePropertyRecord : ArticyNamedReferenceRecord<Names> {};
// Items comes from the base. With a base class, positional initialisation would need nested
// braces, so PropertyValue sets the members by name.
template <class Names>
struct ArticyReferencesPropertyRecord : ArticyReferenceListRecord<Names> {
    std::optional<std::string> Name;
};

// A value of a property group; monostate stands for a null entry.
template <class Names>
using ArticyPropertyValue =
    std::variant<std::monostate, ArticyBooleanPropertyRecord<Names>, ArticyEnumPropertyRecord<Names>,
                 ArticyLocalizableTextPropertyRecord<Names>, ArticyNamedReferencePropertyRecord<Names>,
                 ArticyNumberPropertyRecord<Names>, ArticyReferencesPropertyRecord<Names>,
                 ArticyStringPropertyRecord<Names>, ArticyNamedReferenceRecord<Names>>;

// Values of different kinds share this one list, which keeps their order in the group. It is none
// when the group has no property element that the name table knows.
template <class Names>
struct ArticyPropertiesRecord {
    std::optional<std::vector<ArticyPropertyValue<Names>>> Values;
};

// The nesting is features, feature, property group, value; Features reads all four levels in one
// expression.
template <class Names>
struct ArticyFeatureRecord {
    std::optional<std::vector<ArticyPropertiesRecord<Names>>> PropertyGroups;
};

template <class Names>
struct ArticyFeaturesRecord {
    std::optional<std::vector<ArticyFeatureRecord<Names>>> Items;
};

// Reading, with the version's name table.
template <class Names>
class ArticySchemaParts {
public:
    // Reads every child of the given name with `read`, in the order Children returns them. The
    // result is none or a list of at least one record, never an empty list, so callers test the
    // optional and not the size.
    template <class Record, class ReadOne>
    static std::optional<std::vector<Record>> List(const XmlElement& parent, std::string_view name, ReadOne read) {
        std::vector<XmlElement> elements = parent.Children(name);
        if (elements.empty()) return std::nullopt;
        std::vector<Record> records;
        records.reserve(elements.size());
        for (const XmlElement& element : elements) records.push_back(read(element));
        return records;
    }

    static ArticyLocalizedStringRecord<Names> LocalizedString(const XmlElement& element) {
        return {element.Attribute(Names::Language), element.Text(), element.Line()};
    }

    static std::optional<std::vector<ArticyLocalizedStringRecord<Names>>> Strings(const XmlElement& element) {
        // LocalizedString has a single overload, so its name can be passed directly;
        // ReferenceItems needs a lambda because Reference has two.
        return List<ArticyLocalizedStringRecord<Names>>(element, Names::LocalizedString, LocalizedString);
    }

    static std::optional<ArticyLocalizableTextRecord<Names>> LocalizableText(const XmlElement& parent,
                                                                             std::string_view name) {
        const XmlElement element = parent.Child(name);
        // An element that was not found tests false. This check is what separates "no text" from
        // "a text without strings".
        if (!element) return std::nullopt;
        return ArticyLocalizableTextRecord<Names>{Strings(element)};
    }

    static std::optional<ArticyPinsRecord<Names>> Pins(const XmlElement& parent) {
        const XmlElement element = parent.Child(Names::Pins);
        if (!element) return std::nullopt;
        // A pins element without pins gives a record whose Items is none.
        return ArticyPinsRecord<Names>{List<ArticyPinRecord<Names>>(element, Names::Pin, [](const XmlElement& pin) {
            return ArticyPinRecord<Names>{pin.ChildText(Names::Expression), pin.Attribute(Names::Id),
                                          pin.IntAttribute(Names::Index).value_or(0),
                                          ArticyExportReader::EnumMember(pin, Names::Semantic, Names::PinSemantics, 0)};
        })};
    }

    static std::optional<ArticyConnectionRefRecord<Names>> ConnectionRef(const XmlElement& parent,
                                                                         std::string_view name) {
        const XmlElement element = parent.Child(name);
        if (!element) return std::nullopt;
        return ArticyConnectionRefRecord<Names>{ArticyExportReader::Member(element, Names::ObjectId),
                                                ArticyExportReader::Member(element, Names::PinId)};
    }

    // Reads the element it is given; the overload below first looks for a child of the given name
    // and then calls this one.
    static ArticyReferenceRecord<Names> Reference(const XmlElement& element) {
        return {ArticyExportReader::Member(element, Names::ObjectId)};
    }

    static std::optional<ArticyReferenceRecord<Names>> Reference(const XmlElement& parent, std::string_view name) {
        const XmlElement element = parent.Child(name);
        if (!element) return std::nullopt;
        return Reference(element);
    }

    // Shared by ReferenceList, where the items sit in a named child, and PropertyValue, where they
    // sit directly in the property element.
    static std::optional<std::vector<ArticyReferenceRecord<Names>>> ReferenceItems(const XmlElement& element) {
        return List<ArticyReferenceRecord<Names>>(element, Names::Reference,
                                                  [](const XmlElement& e) { return Reference(e); });
    }

    static std::optional<ArticyReferenceListRecord<Names>> ReferenceList(const XmlElement& parent,
                                                                         std::string_view name) {
        const XmlElement element = parent.Child(name);
        if (!element) return std::nullopt;
        return ArticyReferenceListRecord<Names>{ReferenceItems(element)};
    }

    static std::optional<ArticyPreviewImageRecord<Names>> PreviewImage(const XmlElement& parent) {
        const XmlElement element = parent.Child(Names::PreviewImage);
        if (!element) return std::nullopt;
        return ArticyPreviewImageRecord<Names>{ArticyExportReader::Member(element, Names::AssetId)};
    }

    static std::optional<ArticyPositionRecord<Names>> Position(const XmlElement& parent) {
        const XmlElement element = parent.Child(Names::Position);
        if (!element) return std::nullopt;
        // Each coordinate falls back on its own: an element with only X = 12.5 gives (12.5, 0).
        return ArticyPositionRecord<Names>{element.FloatAttribute(Names::X).value_or(0.0f),
                                           element.FloatAttribute(Names::Y).value_or(0.0f)};
    }

    // The import model releases its tree recursively, so deeper trees are refused; the converter
    // walks only the first thousand levels anyway.
    static constexpr int MaxTreeDepth = 10000;

    // The tree is read with a stack of its own; a node deeper than MaxTreeDepth is an error.
    static std::optional<ArticyHierarchyRecord<Names>> Hierarchy(const XmlElement& parent) {
        const XmlElement element = parent.Child(Names::Hierarchy);
        if (!element) return std::nullopt;
        ArticyHierarchyRecord<Names> hierarchy;
        const XmlElement rootElement = element.Child(Names::Node);
        // Returns a record without a Root, not none, so that an empty hierarchy can be told from a
        // missing one.
        if (!rootElement) return hierarchy;
        // The root must exist before its address goes on the stack below.
        hierarchy.Root.emplace();
        struct Pending {
            XmlElement xml;
            ArticyNodeRecord<Names>* node;
            int depth;
        };
        // Each entry pairs an element with the record it has to fill. The root counts as level 1,
        // so a node at level 10000 is still read and one at level 10001 is refused.
        std::vector<Pending> pending{{rootElement, &*hierarchy.Root, 1}};
        while (!pending.empty()) {
            // A copy, not a reference: pop_back destroys the entry, and the pushes below may move
            // the stack's storage.
            const Pending next = pending.back();
            pending.pop_back();
            if (next.depth > MaxTreeDepth)
                next.xml.Fail("the object tree is deeper than " + std::to_string(MaxTreeDepth) + " levels");
            next.node->Id = next.xml.Attribute(Names::Id);
            next.node->Line = next.xml.Line();
            next.node->Type = next.xml.Attribute(Names::Type);
            std::vector<XmlElement> children = next.xml.Children(Names::Node);
            if (children.empty()) continue;
            // Creates all the children at once. The stack holds pointers to them, and since this
            // vector never grows afterwards the pointers stay valid; appending the children one by
            // one could move them and leave the pointers dangling.
            next.node->Children.emplace(children.size());
            // The last child pushed is the first one read, but each fills the slot of its own
            // index, so the children keep the export's order. Of two children, the second is read
            // first and still lands in slot 1.
            for (std::size_t i = 0; i < children.size(); ++i)
                pending.push_back({children[i], &(*next.node->Children)[i], next.depth + 1});
        }
        // The record is moved out, as its nodes cannot be copied. The stack is empty by now, so no
        // pointer into the record is used again.
        return hierarchy;
    }

    // `kind` must have passed Names::IsPropertyElement. The result is never the null entry or the
    // plain ArticyNamedReferenceRecord; the variant allows both, but only other code can put them
    // there.
    static ArticyPropertyValue<Names> PropertyValue(const XmlElement& element, std::string_view kind) {
        using ReaderTools = ArticyExportReader;
        const std::optional<std::string> name = element.Attribute(Names::Name);
        if (kind == Names::BooleanProperty) return ArticyBooleanPropertyRecord<Names>{name, element.Text()};
        if (kind == Names::EnumProperty) return ArticyEnumPropertyRecord<Names>{name, element.Text()};
        if (kind == Names::NumberProperty) return ArticyNumberPropertyRecord<Names>{name, element.Text()};
        if (kind == Names::StringProperty) return ArticyStringPropertyRecord<Names>{name, element.Text()};
        if (kind == Names::LocalizableTextProperty)
            return ArticyLocalizableTextPropertyRecord<Names>{Strings(element), name};
        if (kind == Names::NamedReferenceProperty) {
            ArticyNamedReferencePropertyRecord<Names> reference;
            reference.Name = name;
            reference.TargetId = ReaderTools::Member(element, Names::TargetId);
            // The variant takes the alternative of exactly this type. The base record is an
            // alternative too, but it would need a conversion and so loses.
            return reference;
        }
        // Whatever kind is left is read as a list of references, without a test. A new name
        // accepted by IsPropertyElement therefore needs a branch above, or it ends up here.
        ArticyReferencesPropertyRecord<Names> references;
        references.Items = ReferenceItems(element);
        references.Name = name;
        return references;
    }

    static std::optional<ArticyFeaturesRecord<Names>> Features(const XmlElement& parent) {
        const XmlElement element = parent.Child(Names::Features);
        if (!element) return std::nullopt;
        return ArticyFeaturesRecord<Names>{
            List<ArticyFeatureRecord<Names>>(element, Names::Feature, [](const XmlElement& feature) {
                return ArticyFeatureRecord<Names>{
                    List<ArticyPropertiesRecord<Names>>(feature, Names::Properties, [](const XmlElement& group) {
                        ArticyPropertiesRecord<Names> properties;
                        // Walks all elements instead of using List, because the values have
                        // several names and their common order has to be kept.
                        for (const XmlElement& value : group.Elements()) {
                            const std::string_view kind = value.Name();
                            if (!Names::IsPropertyElement(kind)) continue;
                            // Created at the first known value, so a group with only unknown
                            // elements keeps Values as none, in line with List.
                            if (!properties.Values) properties.Values.emplace();
                            properties.Values->push_back(PropertyValue(value, kind));
                        }
                        return properties;
                    })};
            })};
    }
    // The members a content object record declares, each read by its name in the table: one
    // reader for the object records of every version.
    template <class Record>
    static Record Object(const XmlElement& element) {
        // Each `requires` test is decided at compile time: a member the record lacks costs nothing
        // and its name need not be in the table. The reverse needs care, because a record member
        // whose name is not listed here compiles and keeps its default. Line is the one member
        // every record must have.
        Record r;
        r.Line = element.Line();
        if constexpr (requires { r.Id; }) r.Id = element.Attribute(Names::Id);
        if constexpr (requires { r.DisplayName; }) {
            // DisplayName comes in two shapes, a plain string or a localizable text. The member's
            // declared type picks the reader.
            if constexpr (std::is_same_v<decltype(r.DisplayName), std::optional<std::string>>)
                r.DisplayName = ArticyExportReader::Member(element, Names::DisplayName);
            else
                r.DisplayName = LocalizableText(element, Names::DisplayName);
        }
        if constexpr (requires { r.Text; }) r.Text = LocalizableText(element, Names::Text);
        if constexpr (requires { r.TechnicalName; })
            r.TechnicalName = ArticyExportReader::Member(element, Names::TechnicalName);
        if constexpr (requires { r.Features; }) r.Features = Features(element);
        if constexpr (requires { r.PreviewImage; }) r.PreviewImage = PreviewImage(element);
        if constexpr (requires { r.Pins; }) r.Pins = Pins(element);
        if constexpr (requires { r.References; }) r.References = ReferenceList(element, Names::References);
        if constexpr (requires { r.Position; }) r.Position = Position(element);
        if constexpr (requires { r.Speaker; }) r.Speaker = Reference(element, Names::Speaker);
        if constexpr (requires { r.StageDirections; })
            r.StageDirections = LocalizableText(element, Names::StageDirections);
        if constexpr (requires { r.MenuText; }) r.MenuText = LocalizableText(element, Names::MenuText);
        if constexpr (requires { r.Target; }) r.Target = ConnectionRef(element, Names::Target);
        if constexpr (requires { r.Source; }) r.Source = ConnectionRef(element, Names::Source);
        if constexpr (requires { r.Color; }) r.Color = ArticyExportReader::Member(element, Names::Color);
        if constexpr (requires { r.Expression; }) r.Expression = ArticyExportReader::Member(element, Names::Expression);
        if constexpr (requires { r.Name; }) r.Name = ArticyExportReader::Member(element, Names::Name);
        if constexpr (requires { r.OriginalSource; })
            r.OriginalSource = ArticyExportReader::Member(element, Names::OriginalSource);
        if constexpr (requires { r.AssetFilename; })
            r.AssetFilename = ArticyExportReader::Member(element, Names::AssetFilename);
        if constexpr (requires { r.Variables; }) {
            if (const XmlElement variables = element.Child(Names::Variables)) {
                using Variable = typename std::remove_cvref_t<decltype(*r.Variables->Items)>::value_type;
                // Set before the list is read: an element without variables gives a record whose
                // Items is none.
                r.Variables.emplace();
                r.Variables->Items = List<Variable>(variables, Names::Variable, [](const XmlElement& e) {
                    Variable variable;
                    variable.TechnicalName = e.ChildText(Names::TechnicalName);
                    // Only some variable records need declare a description; for the others this
                    // line is dropped at compile time.
                    if constexpr (requires { variable.Description; })
                        variable.Description = LocalizableText(e, Names::Description);
                    variable.Type = ArticyExportReader::EnumMember(e, Names::Type, Names::VariableTypes, 0);
                    variable.DefaultValue = e.ChildText(Names::DefaultValue);
                    return variable;
                });
            }
        }
        if constexpr (requires { r.Values; }) {
            if (const XmlElement values = element.Child(Names::Values)) {
                using Value = typename std::remove_cvref_t<decltype(*r.Values->Items)>::value_type;
                r.Values.emplace();
                r.Values->Items = List<Value>(values, Names::EnumValue, [](const XmlElement& e) {
                    // Filled by position, so the enum value's record must declare its number first
                    // and its display name second. A missing number reads as 0.
                    return Value{ArticyExportReader::IntMember(e, Names::Value).value_or(0),
                                 ArticyExportReader::Member(e, Names::DisplayName)};
                });
            }
        }
        return r;
    }

    // The root's members and the content entries by their element names (`Element` counts them
    // in the order of Names::ContentElements); elements of other names are skipped.
    template <class Export, class Element, class ReadItem>
    static Export ReadExport(const XmlDocument& document, ReadItem readItem) {
        // Built once for each instantiation, on the first call. The keys are views into
        // Names::ContentElements, which must therefore live as long as the program.
        static const std::unordered_map<std::string_view, Element> byName = [] {
            std::unordered_map<std::string_view, Element> names;
            // Position i becomes enumerator i, so the third name in the table maps to the Element
            // of value 2. Reordering either the table or the enumeration alone would give records
            // the wrong kind.
            for (std::size_t i = 0; i < Names::ContentElements.size(); ++i)
                names.emplace(Names::ContentElements[i], static_cast<Element>(i));
            return names;
        }();
        const XmlElement root = document.Root();
        Export exported;
        exported.Source = document.file();
        exported.ExportTool = root.Attribute(Names::ExportTool);
        exported.ExportToolVersion = root.Attribute(Names::ExportToolVersion);
        exported.ExportTime = ArticyExportReader::DateTimeAttribute(root, Names::ExportTime);
        if (const XmlElement content = root.Child(Names::Content)) {
            auto& records = exported.Content.emplace();
            for (const XmlElement& element : content.Elements()) {
                const auto kind = byName.find(element.Name());
                if (kind == byName.end()) continue;
                // Items stays none when the content has no element of a known name.
                if (!records.Items) records.Items.emplace();
                records.Items->push_back(readItem(element, kind->second));
                // ItemsElementName runs parallel to Items: entry i names the kind of item i. Both
                // must grow together, which is why skipped elements leave the loop before either
                // push.
                records.ItemsElementName.push_back(kind->second);
            }
        }
        // Read from the root, not from the content element, so an export without content still
        // gets its tree.
        exported.Hierarchy = Hierarchy(root);
        return exported;
    }
};

}  // namespace dialogue
