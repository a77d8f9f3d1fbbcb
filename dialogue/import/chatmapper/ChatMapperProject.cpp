/*
 * Moves a Chat Mapper project between its XML text and memory. Each record kind has a read and a
 * write function that name the same elements and attributes, and a change to one of them needs the
 * same change in the other. Parsing fills the root's text attributes from a table, then descends
 * from the assets to conversations, entries and links; writing walks the same table and the same
 * tree. An absent number or flag is read as 0 or false, so after a round trip it stands there
 * explicitly.
 */
#include "dialogue/import/chatmapper/ChatMapperProject.h"

#include <array>

#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/chatmapper/ChatMapperImporter.h"

namespace dialogue {
namespace {

// The items of every wrapper element of that name, in document order.
template <class T, class ReadItem>
void ReadArray(const XmlElement& parent, std::string_view wrapper, std::string_view item, std::vector<T>& into,
               ReadItem read) {
    // Two Fields elements with 2 and 3 items end in one vector of 5, which WriteArray later puts
    // under a single wrapper. Without a wrapper the vector stays empty, just as with an empty one.
    for (const XmlElement& list : parent.Children(wrapper))
        for (const XmlElement& element : list.Children(item)) into.push_back(read(element));
}

template <class T, class WriteItem>
void WriteArray(XmlElement& parent, std::string_view wrapper, std::string_view item, const std::vector<T>& items,
                WriteItem write) {
    // Appended before the loop, so an empty vector still leaves an empty wrapper element in the
    // document.
    XmlElement list = parent.AppendChild(wrapper);
    for (const T& value : items) {
        // The handle refers to a node that is already in the document; what write puts on it needs
        // no storing back.
        XmlElement element = list.AppendChild(item);
        write(element, value);
    }
}

// Hint and Type are attributes, Title and Value child elements. The type is kept as text and not
// checked here.
ChatMapperField ReadField(const XmlElement& element) {
    ChatMapperField field;
    field.Hint = element.Attribute("Hint");
    field.Type = element.Attribute("Type");
    field.Title = element.ChildText("Title");
    field.Value = element.ChildText("Value");
    return field;
}

void WriteField(XmlElement& element, const ChatMapperField& field) {
    element.SetAttribute("Hint", field.Hint);
    element.SetAttribute("Type", field.Type);
    element.AppendTextChild("Title", field.Title);
    element.AppendTextChild("Value", field.Value);
}

std::vector<ChatMapperField> ReadFields(const XmlElement& element) {
    std::vector<ChatMapperField> fields;
    ReadArray(element, "Fields", "Field", fields, ReadField);
    return fields;
}

void WriteFields(XmlElement& element, const std::vector<ChatMapperField>& fields) {
    WriteArray(element, "Fields", "Field", fields, WriteField);
}

// Actors, items and locations: an id and fields.
template <class T>
T ReadRecord(const XmlElement& element) {
    T record;
    // The fallback covers only an absent attribute; one that is not a number throws ImportError,
    // as Parse promises.
    record.ID = element.IntAttribute("ID").value_or(0);
    record.Fields = ReadFields(element);
    return record;
}

template <class T>
void WriteRecord(XmlElement& element, const T& record) {
    element.SetAttribute("ID", record.ID);
    WriteFields(element, record.Fields);
}

// The ids are copied unchecked. Whether the destination entry exists is looked at by the import,
// which warns about it, so a project with a broken link still loads.
ChatMapperLink ReadLink(const XmlElement& element) {
    ChatMapperLink link;
    link.ConversationID = element.IntAttribute("ConversationID").value_or(0);
    link.OriginConvoID = element.IntAttribute("OriginConvoID").value_or(0);
    link.DestinationConvoID = element.IntAttribute("DestinationConvoID").value_or(0);
    link.OriginDialogID = element.IntAttribute("OriginDialogID").value_or(0);
    link.DestinationDialogID = element.IntAttribute("DestinationDialogID").value_or(0);
    link.IsConnector = element.BoolAttribute("IsConnector").value_or(false);
    return link;
}

void WriteLink(XmlElement& element, const ChatMapperLink& link) {
    element.SetAttribute("ConversationID", link.ConversationID);
    element.SetAttribute("OriginConvoID", link.OriginConvoID);
    element.SetAttribute("DestinationConvoID", link.DestinationConvoID);
    element.SetAttribute("OriginDialogID", link.OriginDialogID);
    element.SetAttribute("DestinationDialogID", link.DestinationDialogID);
    element.SetAttribute("IsConnector", link.IsConnector);
}

ChatMapperDialogEntry ReadEntry(const XmlElement& element) {
    ChatMapperDialogEntry entry;
    entry.ID = element.IntAttribute("ID").value_or(0);
    entry.IsRoot = element.BoolAttribute("IsRoot").value_or(false);
    entry.IsGroup = element.BoolAttribute("IsGroup").value_or(false);
    entry.NodeColor = element.Attribute("NodeColor");
    entry.DelaySimStatus = element.BoolAttribute("DelaySimStatus").value_or(false);
    // ReadEntry and WriteEntry must share this spelling: changed in one of them alone, the value
    // would be lost on a round trip.
    entry.FalseCondtionAction = element.Attribute("FalseCondtionAction");
    // Kept as text, so a value the import does not know still survives reading and writing.
    entry.ConditionPriority = element.Attribute("ConditionPriority");
    entry.Fields = ReadFields(element);
    ReadArray(element, "OutgoingLinks", "Link", entry.OutgoingLinks, ReadLink);
    entry.ConditionsText = element.ChildText("ConditionsText");
    entry.ScriptText = element.ChildText("ScriptText");
    return entry;
}

// Reading finds the children by name, but their order here fixes the written text, which the
// fuzzer compares between two writes.
void WriteEntry(XmlElement& element, const ChatMapperDialogEntry& entry) {
    element.SetAttribute("ID", entry.ID);
    element.SetAttribute("IsRoot", entry.IsRoot);
    element.SetAttribute("IsGroup", entry.IsGroup);
    element.SetAttribute("NodeColor", entry.NodeColor);
    element.SetAttribute("DelaySimStatus", entry.DelaySimStatus);
    element.SetAttribute("FalseCondtionAction", entry.FalseCondtionAction);
    element.SetAttribute("ConditionPriority", entry.ConditionPriority);
    WriteFields(element, entry.Fields);
    WriteArray(element, "OutgoingLinks", "Link", entry.OutgoingLinks, WriteLink);
    element.AppendTextChild("ConditionsText", entry.ConditionsText);
    element.AppendTextChild("ScriptText", entry.ScriptText);
}

ChatMapperConversation ReadConversation(const XmlElement& element) {
    ChatMapperConversation conversation;
    conversation.ID = element.IntAttribute("ID").value_or(0);
    conversation.NodeColor = element.Attribute("NodeColor");
    conversation.LockedMode = element.BoolAttribute("LockedMode").value_or(false);
    conversation.Fields = ReadFields(element);
    ReadArray(element, "DialogEntries", "DialogEntry", conversation.DialogEntries, ReadEntry);
    return conversation;
}

void WriteConversation(XmlElement& element, const ChatMapperConversation& conversation) {
    element.SetAttribute("ID", conversation.ID);
    element.SetAttribute("NodeColor", conversation.NodeColor);
    element.SetAttribute("LockedMode", conversation.LockedMode);
    WriteFields(element, conversation.Fields);
    WriteArray(element, "DialogEntries", "DialogEntry", conversation.DialogEntries, WriteEntry);
}

// Unlike the other records, a user variable has no ID attribute; it consists of its fields alone.
ChatMapperUserVariable ReadUserVariable(const XmlElement& element) {
    ChatMapperUserVariable variable;
    variable.Fields = ReadFields(element);
    return variable;
}

void WriteUserVariable(XmlElement& element, const ChatMapperUserVariable& variable) {
    WriteFields(element, variable.Fields);
}

// ReadRecord needs its type spelled out, since ReadArray cannot deduce which instance of a
// function template is meant.
ChatMapperAssets ReadAssets(const XmlElement& element) {
    ChatMapperAssets assets;
    ReadArray(element, "Actors", "Actor", assets.Actors, ReadRecord<ChatMapperActor>);
    ReadArray(element, "Items", "Item", assets.Items, ReadRecord<ChatMapperItem>);
    ReadArray(element, "Locations", "Location", assets.Locations, ReadRecord<ChatMapperLocation>);
    ReadArray(element, "Conversations", "Conversation", assets.Conversations, ReadConversation);
    ReadArray(element, "UserVariables", "UserVariable", assets.UserVariables, ReadUserVariable);
    return assets;
}

void WriteAssets(XmlElement& element, const ChatMapperAssets& assets) {
    WriteArray(element, "Actors", "Actor", assets.Actors, WriteRecord<ChatMapperActor>);
    WriteArray(element, "Items", "Item", assets.Items, WriteRecord<ChatMapperItem>);
    WriteArray(element, "Locations", "Location", assets.Locations, WriteRecord<ChatMapperLocation>);
    WriteArray(element, "Conversations", "Conversation", assets.Conversations, WriteConversation);
    WriteArray(element, "UserVariables", "UserVariable", assets.UserVariables, WriteUserVariable);
}

// The project's text attributes in declaration order, with their XML names.
using TextMember = std::optional<std::string> ChatMapperProject::*;
// Parse and ToXml both loop over this table, so a new text attribute needs a member, a row and a
// higher count. With fewer rows than the count, the rest would be null member pointers that both
// loops would follow.
constexpr std::array<std::pair<std::string_view, TextMember>, 15> kAttributes = {{
    {"Title", &ChatMapperProject::Title},
    {"Version", &ChatMapperProject::Version},
    {"Author", &ChatMapperProject::Author},
    {"EmphasisColor1Label", &ChatMapperProject::EmphasisColor1Label},
    {"EmphasisColor1", &ChatMapperProject::EmphasisColor1},
    {"EmphasisStyle1", &ChatMapperProject::EmphasisStyle1},
    {"EmphasisColor2Label", &ChatMapperProject::EmphasisColor2Label},
    {"EmphasisColor2", &ChatMapperProject::EmphasisColor2},
    {"EmphasisStyle2", &ChatMapperProject::EmphasisStyle2},
    {"EmphasisColor3Label", &ChatMapperProject::EmphasisColor3Label},
    {"EmphasisColor3", &ChatMapperProject::EmphasisColor3},
    {"EmphasisStyle3", &ChatMapperProject::EmphasisStyle3},
    {"EmphasisColor4Label", &ChatMapperProject::EmphasisColor4Label},
    {"EmphasisColor4", &ChatMapperProject::EmphasisColor4},
    {"EmphasisStyle4", &ChatMapperProject::EmphasisStyle4},
}};

}  // namespace

ChatMapperProject ChatMapperProject::Parse(std::string_view xml, std::string fileName) {
    const XmlDocument document = XmlDocument::Parse(xml, std::move(fileName), RootElement);
    const XmlElement root = document.Root();
    ChatMapperProject project;
    // An absent attribute leaves the member's default: an emphasis label stays an empty string,
    // while a title stays without a value.
    for (const auto& [name, member] : kAttributes)
        if (std::optional<std::string> value = root.Attribute(name)) project.*member = std::move(value);
    // The name is taken back from the document because the parameter was moved into it above.
    project.Source.File = document.file();
    project.Source.Line = root.Line();
    // The index starts at 0 and the XML names at 1: k = 3 asks for EmphasisColor4. The import uses
    // these lines to report a colour it cannot read.
    for (std::size_t k = 0; k < project.Source.EmphasisColorLines.size(); ++k)
        project.Source.EmphasisColorLines[k] = root.AttributeLine("EmphasisColor" + std::to_string(k + 1));
    project.Description = root.ChildText("Description");
    project.ExtraText = root.ChildText("ExtraText");
    // An Assets element without content still sets the optional, with five empty lists. That
    // differs from no element at all, which the import refuses.
    if (const XmlElement assets = root.Child("Assets")) project.Assets = ReadAssets(assets);
    return project;
}

ChatMapperProject ChatMapperProject::Load(const std::filesystem::path& file) {
    return Parse(XmlDocument::ReadFile(file), file.string());
}

std::string ChatMapperProject::ToXml() const {
    XmlDocument document = XmlDocument::Create(RootElement);
    XmlElement root = document.Root();
    for (const auto& [name, member] : kAttributes) root.SetAttribute(name, this->*member);
    root.AppendTextChild("Description", Description);
    root.AppendTextChild("ExtraText", ExtraText);
    // Written only when present, so that a project without assets does not come back with empty
    // ones.
    if (Assets) {
        XmlElement assets = root.AppendChild("Assets");
        WriteAssets(assets, *Assets);
    }
    return document.ToString();
}

// The whole text is built before the file is touched; a failure in ToXml leaves the old file as it
// was.
void ChatMapperProject::Save(const std::filesystem::path& file) const {
    XmlDocument::WriteFileAtomically(file, ToXml());
}

// Null when the import refuses the project, for example one without assets.
DialogueDatabase* ChatMapperProject::ToDialogueDatabase() const { return ChatMapperImporter::ConvertToDatabase(*this); }

}  // namespace dialogue
