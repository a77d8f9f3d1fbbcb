#pragma once
// A conversation record: fields, its dialogue entries (owned, in creation order), an override of
// the display settings and an editor canvas's view state. Its start entry is found by title.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dialogue/core/database/Asset.h"
#include "dialogue/core/database/ConversationOverrideDisplaySettings.h"
#include "dialogue/core/database/DialogueEntry.h"
#include "dialogue/core/database/LinkTools.h"
#include "engine/math/Vector2.h"

namespace dialogue {

struct ChatMapperConversation;

class Conversation : public Asset {
public:
    ConversationOverrideDisplaySettings overrideSettings;
    std::string nodeColor;
    std::vector<std::unique_ptr<DialogueEntry>> dialogueEntries;
    engine::Vector2 canvasScrollPosition{0.0f, 0.0f};
    float canvasZoom = 1.0f;

    Conversation() = default;
    // Id, fields, override settings, node colour and copies of the entries; the editor's view
    // state is left at its defaults.
    Conversation(const Conversation& source);
    Conversation& operator=(const Conversation& source);
    Conversation(Conversation&&) noexcept = default;
    Conversation& operator=(Conversation&&) noexcept = default;
    Conversation(const ChatMapperConversation* imported, bool putEndSequenceOnLastSplit);
    // Id, fields, node colour and the imported entries, then multi-line entries are split.
    void Assign(const ChatMapperConversation* imported, bool putEndSequenceOnLastSplit);
    void AddImportedEntry(const ChatMapperDialogEntry& imported);

    static std::vector<std::unique_ptr<DialogueEntry>> CopyEntries(
        const std::vector<std::unique_ptr<DialogueEntry>>& entries);

    // The plain title; a conversation's title is never localized.
    std::optional<std::string> Title() const { return LookupValue(FieldTitle::Title); }
    void SetTitle(OptionalText title) { Field::SetValueText(fields, FieldTitle::Title, title); }
    std::optional<std::string> Description() const { return LookupValue(FieldTitle::Description); }
    void SetDescription(OptionalText text) { Field::SetValueText(fields, FieldTitle::Description, text); }
    int ActorID() const { return LookupInt(FieldTitle::Actor); }
    void SetActorID(int id) { Field::SetValue(fields, FieldTitle::Actor, std::to_string(id), FieldType::Actor); }
    int ConversantID() const { return LookupInt(FieldTitle::Conversant); }
    void SetConversantID(int id) {
        Field::SetValue(fields, FieldTitle::Conversant, std::to_string(id), FieldType::Actor);
    }

    static bool IsStartEntry(const DialogueEntry& entry);
    // The first entry whose (localized) title is StartEntryTitle.
    DialogueEntry* GetFirstDialogueEntry() const;
    DialogueEntry* GetDialogueEntry(int id) const;
    // By the entry's localized title.
    DialogueEntry* GetDialogueEntry(std::string_view title) const;
    // The largest entry id, at least 0.
    int HighestEntryID() const;

    // Splits every entry whose default dialogue text holds '|' into a chain of entries, one line
    // each, distributing menu texts, audio files, localized texts and sequences over the chain.
    void SplitPipesIntoEntries(bool putEndSequenceOnLastSplit);
    static Link LinkEntries(const DialogueEntry& from, const DialogueEntry& to, ConditionPriority priority);

private:
    DialogueEntry* IndexedEntry(int entryId) const;
    void IndexEntries(std::size_t from) const;

    // Entry positions by id (the first of an id), so a link finds its entry at once.
    mutable std::unordered_map<int, std::size_t> entryIndex_;
    mutable std::size_t indexedCount_ = 0;

    void SplitEntryAtPipes(DialogueEntry& first, bool putEndSequenceOnLastSplit);
    DialogueEntry& AddSplitEntry(const DialogueEntry& first, const std::string& line, int k,
                                 const std::vector<std::string>& menuParts, const std::vector<std::string>& audioParts);
    static void SpreadSequenceOverSplits(const std::vector<DialogueEntry*>& chain, const Field& sequenceField);
};

}  // namespace dialogue
