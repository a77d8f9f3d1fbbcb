/*
 * Builds a conversation from an imported record, copies it with its entries, finds entries by id
 * or title, and turns an entry whose dialogue text holds '|' into a chain of linked entries.
 * Import runs in a fixed order: id and fields, then the entries, then the splitting, which needs
 * the whole list to pick unused ids. Lookups by id share entryIndex_ and indexedCount_, a cache
 * that even const calls update. The conversation owns its entries through the list, and the
 * pointers handed out refer to those same objects.
 */
#include "dialogue/core/database/Conversation.h"

#include <algorithm>
#include <limits>

#include "dialogue/core/database/ChatMapperRecords.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/log/Debug.h"
#include "engine/text/TextTools.h"

namespace dialogue {
namespace {

// Owned parts: the entry being split is changed while they are used.
std::vector<std::string> Split(std::string_view text, char separator) {
    const std::vector<std::string_view> parts = engine::TextTools::Split(text, separator);
    return {parts.begin(), parts.end()};
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A prefix test, so longer titles that begin with the sequence title count as well.
bool IsSequenceTitle(std::string_view title) {
    return title.substr(0, FieldTitle::Sequence.size()) == FieldTitle::Sequence;
}

// Fields whose text is split over the chain like the dialogue text: translations and sequences.
bool SplitsWithLines(const Field& field) {
    return field.type == FieldType::Localization || IsSequenceTitle(field.title);
}

std::string FileList(std::string_view name) {
    std::string list = "[";
    list.append(name).append("]");
    return list;
}

}  // namespace

// A run-time copy of a database plays as the asset does: the override settings go with it.
Conversation::Conversation(const Conversation& source)
    : Asset(source),
      overrideSettings(source.overrideSettings),
      nodeColor(source.nodeColor),
      dialogueEntries(CopyEntries(source.dialogueEntries)) {}

Conversation& Conversation::operator=(const Conversation& source) {
    // The full copy is made before anything here changes, so a copy that throws leaves this
    // conversation as it was. The temporary then goes to the move assignment.
    if (this != &source) *this = Conversation(source);
    return *this;
}

Conversation::Conversation(const ChatMapperConversation* imported, bool putEndSequenceOnLastSplit) {
    Assign(imported, putEndSequenceOnLastSplit);
}

void Conversation::Assign(const ChatMapperConversation* imported, bool putEndSequenceOnLastSplit) {
    if (!imported) return;
    // Must come before the entries are added, because AddImportedEntry stamps each of them with
    // this conversation's id.
    Asset::Assign(imported->ID, &imported->Fields);
    nodeColor = imported->NodeColor.value_or("");
    for (const ChatMapperDialogEntry& entry : imported->DialogEntries) AddImportedEntry(entry);
    SplitPipesIntoEntries(putEndSequenceOnLastSplit);
}

void Conversation::AddImportedEntry(const ChatMapperDialogEntry& imported) {
    auto entry = std::make_unique<DialogueEntry>(&imported);
    entry->conversationID = id;
    dialogueEntries.push_back(std::move(entry));
}

std::vector<std::unique_ptr<DialogueEntry>> Conversation::CopyEntries(
    const std::vector<std::unique_ptr<DialogueEntry>>& entries) {
    std::vector<std::unique_ptr<DialogueEntry>> copies;
    copies.reserve(entries.size());
    // Empty slots are copied as empty slots, so every entry keeps its position.
    for (const auto& entry : entries) copies.push_back(entry ? std::make_unique<DialogueEntry>(*entry) : nullptr);
    return copies;
}

bool Conversation::IsStartEntry(const DialogueEntry& entry) {
    const std::optional<std::string> title = entry.Title();
    return title && *title == StartEntryTitle;
}

DialogueEntry* Conversation::GetFirstDialogueEntry() const {
    for (const auto& entry : dialogueEntries)
        if (entry && IsStartEntry(*entry)) return entry.get();
    return nullptr;
}

// The index holds list positions, not pointers. After entries were removed or reordered a position
// may be past the end, empty or taken by another entry, so the id is compared again before the hit
// counts.
DialogueEntry* Conversation::IndexedEntry(int entryId) const {
    const auto found = entryIndex_.find(entryId);
    if (found == entryIndex_.end() || found->second >= dialogueEntries.size()) return nullptr;
    DialogueEntry* entry = dialogueEntries[found->second].get();
    return entry && entry->id == entryId ? entry : nullptr;
}

// Since emplace keeps an existing key, a full rebuild maps a duplicate id to its first entry in
// the list. Empty slots get no key but do count in indexedCount_, which records how far the list
// has been scanned.
void Conversation::IndexEntries(std::size_t from) const {
    if (from == 0) entryIndex_.clear();
    for (std::size_t i = from; i < dialogueEntries.size(); ++i)
        if (const DialogueEntry* entry = dialogueEntries[i].get()) entryIndex_.emplace(entry->id, i);
    indexedCount_ = dialogueEntries.size();
}

// The list is public and may change at any time: an index hit is checked against the list, entries
// added at the end are indexed when first missed, and anything else rebuilds the index.
DialogueEntry* Conversation::GetDialogueEntry(int entryId) const {
    if (DialogueEntry* entry = IndexedEntry(entryId)) return entry;
    // With 5 slots indexed and 2 entries appended, only slots 5 and 6 are scanned here.
    if (indexedCount_ < dialogueEntries.size()) {
        IndexEntries(indexedCount_);
        if (DialogueEntry* entry = IndexedEntry(entryId)) return entry;
    }
    // An id that is nowhere in the list also ends up here, so each such lookup costs a pass over
    // all entries.
    IndexEntries(0);
    return IndexedEntry(entryId);
}

DialogueEntry* Conversation::GetDialogueEntry(std::string_view title) const {
    for (const auto& entry : dialogueEntries) {
        if (!entry) continue;
        const std::optional<std::string> entryTitle = entry->Title();
        if (entryTitle && *entryTitle == title) return entry.get();
    }
    return nullptr;
}

// Starts from 0, so an empty list gives 0 and the first entry made by splitting gets id 1.
int Conversation::HighestEntryID() const {
    int highest = 0;
    for (const auto& entry : dialogueEntries)
        if (entry) highest = std::max(highest, entry->id);
    return highest;
}

Link Conversation::LinkEntries(const DialogueEntry& from, const DialogueEntry& to, ConditionPriority priority) {
    Link link(from.conversationID, from.id, to.conversationID, to.id);
    // Only a link into another conversation is a connector; links within a split chain are not.
    link.isConnector = from.conversationID != to.conversationID;
    link.priority = priority;
    return link;
}

void Conversation::SplitPipesIntoEntries(bool putEndSequenceOnLastSplit) {
    // Entries the splitting appends are not visited again.
    const std::size_t count = dialogueEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list holds pointers to the entries, so this one stays valid when appended entries
        // make the list reallocate.
        DialogueEntry* entry = dialogueEntries[i].get();
        if (!entry) continue;
        const std::optional<std::string> text = entry->DefaultDialogueText();
        if (text && Contains(*text, "|")) SplitEntryAtPipes(*entry, putEndSequenceOnLastSplit);
    }
}

// The entry must have a dialogue text. With "A|B|C" and 7 as the highest id, the first entry keeps
// A, new entries 8 and 9 get B and C, the links run first to 8 to 9, and 9 takes over the links
// the first entry had.
void Conversation::SplitEntryAtPipes(DialogueEntry& first, bool putEndSequenceOnLastSplit) {
    const std::vector<std::string> lines = Split(*first.DefaultDialogueText(), '|');
    // New entries take ids above the highest; ids past the 32-bit range are refused, unsplit.
    if (static_cast<long long>(HighestEntryID()) + static_cast<long long>(lines.size()) - 1 >
        std::numeric_limits<std::int32_t>::max()) {
        engine::Debug::LogError(std::string(LogPrefix) + " Entry " + std::to_string(first.id) + " of conversation " +
                                std::to_string(id) + " is not split: no entry ids are left above the highest.");
        return;
    }
    first.SetDefaultDialogueText(lines[0]);

    const std::vector<std::string> menuParts = Split(first.DefaultMenuText().value_or(""), '|');
    if (Field* menu = first.MenuTextField()) menu->value = menuParts[0];

    const std::string audio = first.AudioFiles().value_or("");
    // Drops the first and last character, the brackets: "[a;b]" gives the parts "a" and "b". A
    // text of one character or none gives a single empty part.
    const std::vector<std::string> audioParts = audio.size() > 1
                                                    ? Split(std::string_view(audio).substr(1, audio.size() - 2), ';')
                                                    : std::vector<std::string>{""};
    first.SetAudioFiles(FileList(audioParts[0]));

    // Read before the links are moved away; the links inside the chain take the priority of the
    // first former link.
    const ConditionPriority linkPriority =
        first.outgoingLinks.empty() ? ConditionPriority::Normal : first.outgoingLinks.front().priority;
    std::vector<Link> formerLinks = std::move(first.outgoingLinks);
    first.outgoingLinks.clear();

    std::vector<DialogueEntry*> chain{&first};
    for (int k = 1; k < static_cast<int>(lines.size()); ++k) {
        DialogueEntry& next = AddSplitEntry(first, lines[static_cast<std::size_t>(k)], k, menuParts, audioParts);
        DialogueEntry& previous = *chain.back();
        previous.outgoingLinks = {LinkEntries(previous, next, linkPriority)};
        chain.push_back(&next);
    }
    chain.back()->outgoingLinks = std::move(formerLinks);

    // The first entry's own fields are cut only now, because AddSplitEntry reads the later parts
    // from them while the chain is built.
    for (Field& field : first.fields) {
        if (field.title.empty()) continue;
        const std::string value = field.value.value_or("");
        // Pipes take precedence: a sequence containing '|' is divided by its pipes, and only one
        // without them can be spread by the end keyword.
        if (SplitsWithLines(field) && Contains(value, "|")) {
            field.value = Split(value, '|')[0];
        } else if (IsSequenceTitle(field.title) && putEndSequenceOnLastSplit && Contains(value, EndKeyword)) {
            SpreadSequenceOverSplits(chain, field);
        }
    }
}

DialogueEntry& Conversation::AddSplitEntry(const DialogueEntry& first, const std::string& line, int k,
                                           const std::vector<std::string>& menuParts,
                                           const std::vector<std::string>& audioParts) {
    auto entry = std::make_unique<DialogueEntry>();
    // The highest id is searched anew for each entry, so the previous one must already be in the
    // list for the ids to stay distinct.
    entry->id = HighestEntryID() + 1;
    entry->conversationID = first.conversationID;
    entry->isRoot = first.isRoot;
    entry->isGroup = first.isGroup;
    entry->nodeColor = first.nodeColor;
    entry->delaySimStatus = first.delaySimStatus;
    entry->falseConditionAction = first.falseConditionAction;
    // In any other case the condition stays on the first entry alone and the new entry keeps its
    // default.
    if (LinkTools::IsPassthroughOnFalse(first)) entry->condition = first.condition;

    const std::size_t part = static_cast<std::size_t>(k);
    for (const Field& field : first.fields) {
        if (field.title.empty()) continue;
        Field copy(field.title, field.value, field.type);
        if (SplitsWithLines(field) && field.value && Contains(*field.value, "|")) {
            const std::vector<std::string> parts = Split(*field.value, '|');
            if (part < parts.size()) copy.value = parts[part];
        }
        entry->fields.push_back(std::move(copy));
    }
    // Text, menu and audio are set after the field copy, so that they replace what came over from
    // the first entry.
    entry->SetDefaultDialogueText(line);
    // Each further entry is shifted on the canvas: from a first entry at (100, 50), k = 2 lands at
    // (140, 70).
    entry->canvasRect = engine::Rect(first.canvasRect.x + 20.0f * static_cast<float>(k),
                                     first.canvasRect.y + 10.0f * static_cast<float>(k), first.canvasRect.width,
                                     first.canvasRect.height);
    // Lines beyond the last menu part get an empty menu text: with "Yes|No" and three lines, the
    // third has none. Audio parts work the same way.
    if (Field* menu = entry->MenuTextField()) menu->value = part < menuParts.size() ? menuParts[part] : std::string();
    entry->SetAudioFiles(FileList(part < audioParts.size() ? audioParts[part] : std::string()));

    dialogueEntries.push_back(std::move(entry));
    return *dialogueEntries.back();
}

// Commands mentioning the end keyword go to the last entry, the others to the first, followed by
// the default sequence; entries in between get the default alone. If only C in "A;B;C" mentions
// it, a chain of three receives A and B plus the default, the default, and C.
void Conversation::SpreadSequenceOverSplits(const std::vector<DialogueEntry*>& chain, const Field& sequenceField) {
    // Copied out first, because the loop below overwrites the value of the first entry's field,
    // which sequenceField refers to.
    const std::vector<std::string> commands = Split(sequenceField.value.value_or(""), ';');
    std::string withoutEnd;
    std::string withEnd;
    for (const std::string& command : commands) {
        std::string& target = Contains(command, EndKeyword) ? withEnd : withoutEnd;
        // Every command ends with a separator, so the default sequence can be appended directly.
        target.append(engine::TextTools::Trim(command)).append(SequenceCommandSeparator);
    }
    withoutEnd.append(DefaultSequenceText);
    const std::string title = sequenceField.title;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        Field* field = Field::Lookup(chain[i]->fields, title);
        if (!field) continue;
        if (i == 0) {
            field->value = withoutEnd;
        } else if (i + 1 == chain.size()) {
            field->value = withEnd;
        } else {
            field->value = std::string(DefaultSequenceText);
        }
    }
}

}  // namespace dialogue
