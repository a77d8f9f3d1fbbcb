/*
 * Builds a dialogue database from a parsed Chat Mapper project. ConvertToDatabase first checks
 * what can make the import fail, then converts the record lists, and finishes each conversation
 * with a start sequence, audio commands and complete link ids. Only when all conversations are in
 * place does it swap the participants of linked start entries and warn of broken references, since
 * both need to look across conversations. Failures return null, and each message is written only
 * if its log level is on.
 */
#include "dialogue/import/chatmapper/ChatMapperImporter.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/ImportTexts.h"
#include "engine/log/Debug.h"
#include "engine/scene/ScriptableObject.h"

namespace dialogue {
namespace {

std::string Prefixed(std::string_view message) {
    std::string line(LogPrefix);
    line.append(" ").append(message);
    return line;
}

// A missing text and an empty one both read as ''.
std::string Quoted(const std::optional<std::string>& text) { return "'" + text.value_or("") + "'"; }

// "<file>: line <n>: <message>" for a project read from a file; the message alone otherwise.
std::string At(const ChatMapperSource& source, int line, const std::string& message) {
    if (source.File.empty()) return message;
    // The error object is made only for its formatted text; nothing is thrown.
    return ImportError(source.File, line, message).what();
}

std::string ConversationName(const Conversation& conversation) {
    return std::to_string(conversation.id) + " " + Quoted(conversation.Title());
}

// Entry ids twice in a conversation, and links to entries that are not there: imported as they
// are (a link reaches the first entry of its id), with one warning each.
void WarnOfBrokenReferences(const ChatMapperProject& project, const DialogueDatabase& database) {
    // The checks below only produce warnings and change nothing, so they are skipped when warnings
    // are off.
    if (!DialogueDebug::LogWarnings()) return;
    const std::string title = "Chat Mapper project " + Quoted(project.Title);
    // Entry ids by conversation id. It is filled completely before any link is tested, because a
    // link may lead to a conversation later in the list.
    std::unordered_map<int, std::unordered_set<int>> entries;
    for (const auto& conversation : database.conversations) {
        if (!conversation) continue;
        std::unordered_set<int>& ids = entries[conversation->id];
        for (const auto& entry : conversation->dialogueEntries)
            if (entry && !ids.insert(entry->id).second)
                engine::Debug::LogWarning(Prefixed(At(project.Source, project.Source.Line,
                                                      title + ": conversation " + ConversationName(*conversation) +
                                                          " has more than one entry with id " +
                                                          std::to_string(entry->id) +
                                                          "; links to that id reach the first.")));
    }
    for (const auto& conversation : database.conversations) {
        if (!conversation) continue;
        for (const auto& entry : conversation->dialogueEntries) {
            if (!entry) continue;
            for (const Link& link : entry->outgoingLinks) {
                const auto target = entries.find(link.destinationConversationID);
                // A link is sound only if both its conversation and the entry in it exist; either
                // one missing leads to the same warning.
                if (target != entries.end() && target->second.contains(link.destinationDialogueID)) continue;
                engine::Debug::LogWarning(Prefixed(At(
                    project.Source, project.Source.Line,
                    title + ": entry " + std::to_string(entry->id) + " of conversation " +
                        ConversationName(*conversation) + " links to entry " +
                        std::to_string(link.destinationDialogueID) + " of conversation " +
                        std::to_string(link.destinationConversationID) + ", which does not exist; the link was kept.")));
            }
        }
    }
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // Must come first: std::equal reads as many characters of the text as the prefix has.
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // Folds only A to Z, independent of the locale; other characters must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// The clip of a bracketed file list's first name: below the resource folder, without extension.
std::string FirstClipName(std::string_view files) {
    // Drops the opening bracket. The text must not be empty, or substr would throw;
    // AddAudioFileSequences has already skipped empty lists.
    std::string_view first = files.substr(1);
    first = first.substr(0, first.find_first_of(";]"));
    // The extension is the last segment's: a dotted folder name stays whole.
    const std::size_t segment = first.find_last_of("/\\");
    // For "[Voice\Act.1\hello.wav;b.wav]" the first name is "Voice\Act.1\hello.wav". Its last
    // separator is at 11, so the search starts at 12 and finds the dot at 17, not the one in
    // "Act.1"; the result is "Voice/Act.1/hello".
    const std::size_t dot = first.find('.', segment == std::string_view::npos ? 0 : segment + 1);
    std::string name(first.substr(0, dot));
    // Done before the prefix test, so that a path written with backslashes is compared in the same
    // form as one with slashes.
    std::replace(name.begin(), name.end(), '\\', '/');
    if (StartsWithIgnoringCase(name, ImportTexts::ResourceFolderPrefix))
        name.erase(0, ImportTexts::ResourceFolderPrefix.size());
    return name;
}

// Makes one record for each imported one, in the same order. Record must have a constructor that
// takes a pointer to the imported type.
template <class Record, class Imported>
std::vector<std::shared_ptr<Record>> ConvertAll(const std::vector<Imported>& imported) {
    std::vector<std::shared_ptr<Record>> records;
    records.reserve(imported.size());
    for (const Imported& record : imported) records.push_back(std::make_shared<Record>(&record));
    return records;
}

// A conversation id of 0 in a link stands for "this conversation": in conversation 7, a link with
// origin 0 and destination 0 gets 7 for both, while a destination of 9 is kept.
// SwapLinkedStartParticipants compares the two ids and WarnOfBrokenReferences looks up the
// destination, so both must run after this.
void FillLinkConversations(Conversation& conversation) {
    for (const auto& entry : conversation.dialogueEntries)
        if (entry)
            for (Link& link : entry->outgoingLinks)
                if (link.destinationConversationID == 0) link.destinationConversationID = conversation.id;
    for (const auto& entry : conversation.dialogueEntries)
        if (entry)
            for (Link& link : entry->outgoingLinks)
                if (link.originConversationID == 0) link.originConversationID = conversation.id;
}

}  // namespace

// Returns null if the project has no assets, a colour cannot be read or the database cannot be
// created. The first two are checked before the database exists, so those paths have nothing to
// release.
DialogueDatabase* ChatMapperImporter::ConvertToDatabase(const ChatMapperProject& project) {
    if (!project.Assets) {
        if (DialogueDebug::LogErrors())
            engine::Debug::LogError(Prefixed(At(project.Source, project.Source.Line,
                                                "Chat Mapper project " + Quoted(project.Title) +
                                                    " has no Assets element; no database was made.")));
        return nullptr;
    }

    // The emphasis settings first, so that a bad colour leaves no half-made database behind.
    const std::array<std::pair<const std::optional<std::string>*, const std::optional<std::string>*>, 4> styles = {{
        {&project.EmphasisColor1, &project.EmphasisStyle1},
        {&project.EmphasisColor2, &project.EmphasisStyle2},
        {&project.EmphasisColor3, &project.EmphasisStyle3},
        {&project.EmphasisColor4, &project.EmphasisStyle4},
    }};
    // Slots without a colour stay null, so readers of emphasisSettings must test each one.
    std::array<std::shared_ptr<EmphasisSetting>, 4> emphasis;
    for (std::size_t k = 0; k < styles.size(); ++k) {
        // A style without a colour is no emphasis: its slot stays empty.
        if (!styles[k].first->has_value() || (*styles[k].first)->empty()) continue;
        try {
            // The setting's constructor reads the colour. Any standard exception from it counts as
            // a bad colour and ends the whole import; k is 0 to 3, while the message names
            // EmphasisColor1 to EmphasisColor4.
            emphasis[k] = std::make_shared<EmphasisSetting>(*styles[k].first, *styles[k].second);
        } catch (const std::exception& error) {
            if (DialogueDebug::LogErrors())
                engine::Debug::LogError(Prefixed(At(project.Source, project.Source.EmphasisColorLines[k],
                                                    "Chat Mapper project " + Quoted(project.Title) + ": EmphasisColor" +
                                                        std::to_string(k + 1) + " " + Quoted(*styles[k].first) +
                                                        " is not a web colour (" + error.what() +
                                                        "); no database was made.")));
            return nullptr;
        }
    }

    DialogueDatabase* database = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
    if (!database) {
        if (DialogueDebug::LogErrors())
            engine::Debug::LogError(
                Prefixed("Could not create a dialogue database for Chat Mapper project " + Quoted(project.Title) + "."));
        return nullptr;
    }

    const ChatMapperAssets& assets = *project.Assets;
    database->version = project.Version;
    database->author = project.Author;
    database->description = project.Description;
    database->emphasisSettings = emphasis;
    database->actors = ConvertAll<Actor>(assets.Actors);
    database->items = ConvertAll<Item>(assets.Items);
    database->locations = ConvertAll<Location>(assets.Locations);
    database->variables = ConvertAll<Variable>(assets.UserVariables);
    // A variable's id is its position in the list, starting at 0, and replaces whatever id the
    // conversion gave it.
    for (std::size_t i = 0; i < database->variables.size(); ++i)
        database->variables[i]->id = static_cast<std::int32_t>(i);

    database->conversations.reserve(assets.Conversations.size());
    for (const ChatMapperConversation& imported : assets.Conversations) {
        auto conversation = std::make_shared<Conversation>(&imported, true);
        // Must come before the audio step, which skips entries that have no sequence. A start
        // entry with an audio file but no sequence first gets the no-action sequence here, and
        // then its audio command in front of that.
        SetStartSequence(*conversation);
        AddAudioFileSequences(*conversation);
        FillLinkConversations(*conversation);
        database->conversations.push_back(std::move(conversation));
    }

    // Needs all conversations in the list and their link ids filled in. Passing false leaves the
    // entries' canvas rectangles as they are.
    SwapLinkedStartParticipants(*database, false);
    WarnOfBrokenReferences(project, *database);

    if (DialogueDebug::LogInfo())
        engine::Debug::Log(Prefixed(
            "Imported Chat Mapper project " + Quoted(project.Title) + ": " + std::to_string(database->actors.size()) +
            " actors, " + std::to_string(database->conversations.size()) + " conversations, " +
            std::to_string(database->items.size()) + " items, " + std::to_string(database->variables.size()) +
            " variables, " + std::to_string(database->locations.size()) + " locations."));
    return database;
}

// Gives the start entry a sequence that does nothing if it has none or an empty one; a sequence
// from the project is kept.
void ChatMapperImporter::SetStartSequence(Conversation& conversation) {
    DialogueEntry* start = conversation.GetFirstDialogueEntry();
    if (!start) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(Prefixed("Conversation " + Quoted(conversation.Title()) +
                                               " has no start entry; no start sequence was set."));
        return;
    }
    const std::optional<std::string> sequence = start->Sequence();
    if (!sequence || sequence->empty()) start->SetSequence(NoActionSequence);
}

// Puts a command for the first listed clip in front of an entry's sequence. Only the first name of
// the list is used, and entries without files are passed over silently.
void ChatMapperImporter::AddAudioFileSequences(Conversation& conversation) {
    for (const auto& entry : conversation.dialogueEntries) {
        if (!entry) continue;
        const std::optional<std::string> files = entry->AudioFiles();
        if (!files || files->empty() || *files == EmptyFileList) continue;
        const std::string name = FirstClipName(*files);
        // The name goes into sequence text, where these characters would start other commands.
        if (name.empty() || name.find_first_of(ImportTexts::SequenceSpecialCharacters) != std::string::npos) {
            if (DialogueDebug::LogWarnings())
                engine::Debug::LogWarning(Prefixed("Audio file " + Quoted(name) + " of entry " +
                                                   std::to_string(entry->id) + " in conversation " +
                                                   Quoted(conversation.Title()) +
                                                   " names no clip a sequence can play; no audio command was added."));
            // Only the audio command is left out; the entry and its sequence stay as they were.
            continue;
        }
        std::string command(ImportTexts::AudioCommandOpening);
        command.append(name).append(ImportTexts::AudioCommandClosing);
        const std::optional<std::string> sequence = entry->Sequence();
        // An entry without a sequence gets no command, whereas an empty sequence does. The search
        // for the command keeps a second run, or a sequence that already plays the clip, from
        // getting it twice.
        if (!sequence || sequence->find(command) != std::string::npos) continue;
        entry->SetSequence(command + std::string(ImportTexts::AudioSequenceJoin) + *sequence);
    }
}

// Exchanges actor and conversant on the start entry of each conversation that another conversation
// links to. Running it twice on the same database would swap them back, so it belongs to a single
// pass of the import.
void ChatMapperImporter::SwapLinkedStartParticipants(DialogueDatabase& database, bool resetCanvas) {
    // Each conversation is listed once however many links lead to its start. Two links to
    // conversation 5 would otherwise swap its participants twice and so change nothing.
    std::vector<int> entered;
    for (const auto& conversation : database.conversations) {
        if (!conversation) continue;
        for (const auto& entry : conversation->dialogueEntries) {
            if (!entry) continue;
            // Applies to every entry, whether or not it has links.
            if (resetCanvas) entry->canvasRect = engine::Rect(0.0f, 0.0f, 160.0f, 30.0f);
            for (const Link& link : entry->outgoingLinks) {
                // A loop back to a conversation's own start says nothing about who speaks there.
                if (link.destinationDialogueID != 0 || link.originConversationID == link.destinationConversationID)
                    continue;
                if (std::find(entered.begin(), entered.end(), link.destinationConversationID) == entered.end())
                    entered.push_back(link.destinationConversationID);
            }
        }
    }
    for (int id : entered) {
        const Conversation* conversation = database.GetConversationByID(id);
        DialogueEntry* start = conversation ? conversation->GetFirstDialogueEntry() : nullptr;
        // Passes over links to conversations that do not exist, and conversations without a start
        // entry.
        if (!start) continue;
        // Kept aside because the next line overwrites it.
        const int actor = start->ActorID();
        start->SetActorID(start->ConversantID());
        start->SetConversantID(actor);
    }
}

}  // namespace dialogue
