#pragma once
// A Chat Mapper project in memory: project information, four emphasis styles and the records
// (dialogue/core/database/ChatMapperRecords.h). Read from and written to the project's XML
// (root element ChatMapperProject, no namespace) by the names its members carry.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/database/ChatMapperRecords.h"

namespace dialogue {

class DialogueDatabase;

struct ChatMapperAssets {
    std::vector<ChatMapperActor> Actors;
    std::vector<ChatMapperItem> Items;
    std::vector<ChatMapperLocation> Locations;
    std::vector<ChatMapperConversation> Conversations;
    std::vector<ChatMapperUserVariable> UserVariables;

    friend bool operator==(const ChatMapperAssets&, const ChatMapperAssets&) = default;
};

// Where a project was read from, so that the import can name the place of a fault. Not part of
// the project: never written, and equal whatever it holds.
struct ChatMapperSource {
    std::string File;  // empty for a project made in memory
    int Line = 0;      // of the root element
    std::array<int, 4> EmphasisColorLines{};

    friend bool operator==(const ChatMapperSource&, const ChatMapperSource&) { return true; }
};

class ChatMapperProject {
public:
    static constexpr std::string_view RootElement = "ChatMapperProject";

    std::optional<std::string> Title;
    std::optional<std::string> Version;
    std::optional<std::string> Author;
    std::optional<std::string> EmphasisColor1Label = std::string();
    std::optional<std::string> EmphasisColor1;
    std::optional<std::string> EmphasisStyle1;
    std::optional<std::string> EmphasisColor2Label = std::string();
    std::optional<std::string> EmphasisColor2;
    std::optional<std::string> EmphasisStyle2;
    std::optional<std::string> EmphasisColor3Label = std::string();
    std::optional<std::string> EmphasisColor3;
    std::optional<std::string> EmphasisStyle3;
    std::optional<std::string> EmphasisColor4Label = std::string();
    std::optional<std::string> EmphasisColor4;
    std::optional<std::string> EmphasisStyle4;
    std::optional<std::string> Description;
    std::optional<std::string> ExtraText;  // not read by the import
    // None when the document has no Assets element.
    std::optional<ChatMapperAssets> Assets;
    ChatMapperSource Source;

    // Throws ImportError ("<file>: line <n>: <reason>") for malformed XML, another root element
    // or namespace, and a number or flag of the wrong form.
    static ChatMapperProject Parse(std::string_view xml, std::string fileName);
    static ChatMapperProject Load(const std::filesystem::path& file);

    std::string ToXml() const;
    // Writes atomically; throws ImportError when the file cannot be written.
    void Save(const std::filesystem::path& file) const;

    // ChatMapperImporter::ConvertToDatabase of this project.
    DialogueDatabase* ToDialogueDatabase() const;

    friend bool operator==(const ChatMapperProject&, const ChatMapperProject&) = default;
};

}  // namespace dialogue
