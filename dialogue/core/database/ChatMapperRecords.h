#pragma once
// The records of an imported Chat Mapper project that the database records are built from.
// The project reader fills them from the project's XML (members carry the XML names, the
// misspelt FalseCondtionAction included); the record constructors only read them. Absent texts
// are none; lists start empty.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dialogue {

struct ChatMapperField {
    std::optional<std::string> Hint;  // not read
    std::optional<std::string> Type;
    std::optional<std::string> Title;
    std::optional<std::string> Value;

    friend bool operator==(const ChatMapperField&, const ChatMapperField&) = default;
};

struct ChatMapperActor {
    std::int32_t ID = 0;
    std::vector<ChatMapperField> Fields;

    friend bool operator==(const ChatMapperActor&, const ChatMapperActor&) = default;
};

struct ChatMapperItem {
    std::int32_t ID = 0;
    std::vector<ChatMapperField> Fields;

    friend bool operator==(const ChatMapperItem&, const ChatMapperItem&) = default;
};

struct ChatMapperLocation {
    std::int32_t ID = 0;
    std::vector<ChatMapperField> Fields;

    friend bool operator==(const ChatMapperLocation&, const ChatMapperLocation&) = default;
};

struct ChatMapperUserVariable {
    std::vector<ChatMapperField> Fields;

    friend bool operator==(const ChatMapperUserVariable&, const ChatMapperUserVariable&) = default;
};

struct ChatMapperLink {
    std::int32_t ConversationID = 0;
    std::int32_t OriginConvoID = 0;
    std::int32_t DestinationConvoID = 0;
    std::int32_t OriginDialogID = 0;
    std::int32_t DestinationDialogID = 0;
    bool IsConnector = false;

    friend bool operator==(const ChatMapperLink&, const ChatMapperLink&) = default;
};

struct ChatMapperDialogEntry {
    std::int32_t ID = 0;
    bool IsRoot = false;
    bool IsGroup = false;
    std::optional<std::string> NodeColor;
    bool DelaySimStatus = false;
    std::optional<std::string> FalseCondtionAction;
    std::optional<std::string> ConditionPriority;
    std::vector<ChatMapperField> Fields;
    std::vector<ChatMapperLink> OutgoingLinks;
    std::optional<std::string> ConditionsText;
    std::optional<std::string> ScriptText;

    friend bool operator==(const ChatMapperDialogEntry&, const ChatMapperDialogEntry&) = default;
};

struct ChatMapperConversation {
    std::int32_t ID = 0;
    std::optional<std::string> NodeColor;
    bool LockedMode = false;  // not read
    std::vector<ChatMapperField> Fields;
    std::vector<ChatMapperDialogEntry> DialogEntries;

    friend bool operator==(const ChatMapperConversation&, const ChatMapperConversation&) = default;
};

}  // namespace dialogue
