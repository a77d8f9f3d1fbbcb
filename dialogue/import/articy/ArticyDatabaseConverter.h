#pragma once
// Turns the content of an articy:draft export into a dialogue database in fixed passes: project
// information, actors, items and quests from entities, locations, quests from flow fragments,
// variables, then conversations from dialogues (their flow objects become entries, pins become
// Lua conditions and scripts, connections and jumps become links). Each conversion has its own
// converter object; only the progress event is shared, and one conversion runs at a time.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dialogue/import/articy/ArticyModel.h"

namespace dialogue {

class ArticyImportSettings;
class Conversation;
class DialogueDatabase;
class DialogueEntry;
class Actor;
class Template;

// The variable names an expression may refer to, indexed once for every expression of a conversion.
class ArticyVariableIndex {
public:
    explicit ArticyVariableIndex(const std::vector<std::string>& fullNames);
    bool Contains(std::string_view name) const { return names_.contains(std::string(name)); }
    std::size_t LongestName() const noexcept { return longest_; }

private:
    std::unordered_set<std::string> names_;
    std::size_t longest_ = 0;
};

class ArticyDatabaseConverter {
public:
    using ProgressHandler = std::function<void(std::string_view message, float fraction)>;

    // Raised at fixed stages of every conversion; returns an id for RemoveProgressHandler.
    static int AddProgressHandler(ProgressHandler handler);
    static void RemoveProgressHandler(int id);
    static void ResetProgressHandlers();

    // A converter for one conversion, then Convert.
    ArticyDatabaseConverter();
    ~ArticyDatabaseConverter();

    static void ConvertModel(const ArticyModel* model, ArticyImportSettings* settings, const Template& databaseTemplate,
                             DialogueDatabase* database);
    // Nothing for a missing model or database, or while another conversion runs (an error).
    void Convert(const ArticyModel* model, ArticyImportSettings* settings, const Template& databaseTemplate,
                 DialogueDatabase* database);

    // Category from an entity's marker features, rising in priority: an NPC marker (any value)
    // 0, a true is-player field 1, a true item marker 2, a true quest marker 3; else `fallback`.
    static int CategoryFromFeatures(const ArticyFeatures& features, int fallback);
    // The first field of that title anywhere in the features; with `valueTest`, whether its value
    // is the true text ignoring case.
    static bool HasFeatureFlag(const ArticyFeatures* features, std::string_view title, bool valueTest);
    // Quest titles written with underscores are read with blanks.
    static std::string NormalizeFeatureTitle(std::string_view title);

    // An articy expression as Lua for the given variables ("<set>.<variable>"): operators
    // outside string literals rewritten, variables as Variable["<key>"], increments spelt out.
    static std::string ConvertExpression(std::string_view text, const ArticyVariableIndex& variables);
    static std::string ConvertExpression(std::string_view text, const std::vector<std::string>& variableNames) {
        return ConvertExpression(text, ArticyVariableIndex(variableNames));
    }
    // `(a) and (b)`, `not (c)`, scripts joined by a line break.
    static std::string AppendCondition(std::string_view a, std::string_view b);
    static std::string AppendScript(std::string_view a, std::string_view b);
    static std::string Negation(std::string_view condition);

    // An empty start-entry sequence becomes the no-action one (a warning without a start entry).
    static void SetStartSequence(Conversation& conversation);
    static bool HasLinkToOtherConversation(const DialogueEntry& entry);
    // Per conversation: a start entry that leads into another conversation hands that link to the
    // entries that lead to it (its own link goes); without one, links to the start entry go.
    static void BypassStartEntry(DialogueDatabase& database);

    // The hierarchy walk stops at this depth: deeper nodes are not converted (an error is logged).
    static constexpr int MaxHierarchyDepth = 1000;
    // The first node of the last conversion that lay too deep, if any.
    struct DroppedNode {
        std::string id;
        int line = 0;
    };
    const std::optional<DroppedNode>& FirstTooDeep() const noexcept { return firstTooDeep_; }

    // The full variable names of the last conversion, every variable of the export.
    const std::vector<std::string>& VariableNames() const noexcept { return variableNames_; }

    // Lookups over the database being built.
    Actor* FindActorByArticyId(std::string_view id) const;
    Actor* FindActorByName(std::string_view name) const;
    Conversation* FindConversationByArticyId(std::string_view id) const;
    DialogueEntry* FindEntryByArticyId(const Conversation* conversation, std::string_view id) const;
    DialogueEntry* FirstEntryForArticyId(std::string_view id) const;
    std::vector<DialogueEntry*> EntriesForArticyId(std::string_view id) const;
    const ArticyConnection* FindConnection(std::string_view id) const;

private:

    void Setup(const ArticyModel* model, ArticyImportSettings* settings, const Template& databaseTemplate,
               DialogueDatabase* database);
    void ConvertProjectInformation();
    void ConvertEntities();
    void ConvertLocations();
    void ConvertFlowFragmentsToQuests();
    void ConvertVariables();
    void LoadPortraits();
    void ConvertConversations();
    void ConvertDialogues();
    void WalkHierarchy(const ArticyHierarchyNode& node, int depth);
    void ConvertDialogueFragment(Conversation& conversation, const ArticyDialogueFragment& fragment);
    void ConvertFlowFragmentEntry(Conversation& conversation, const ArticyFlowFragment& fragment);
    void ConvertHub(Conversation& conversation, const ArticyHub& hub);
    void ConvertJump(Conversation& conversation, const ArticyJump& jump);
    void ConvertCondition(Conversation& conversation, const ArticyCondition& condition);
    void ConvertInstruction(Conversation& conversation, const ArticyInstruction& instruction);
    void ConvertConnections();
    void ConvertJumpLinks();
    void RemoveOpenOutputEntries();
    void OrderLinks(Conversation& conversation);
    void ConvertVoiceOver();

    bool Included(std::string_view id) const;
    void AddCommonFields(std::vector<Field>& fields, const ArticyObject& object) const;
    DialogueEntry* CreateEntry(Conversation* conversation, std::string_view title, std::string_view articyId);
    void RegisterEntry(DialogueEntry* entry, std::string_view articyId);
    void RegisterPin(const ArticyPin& pin, DialogueEntry& entry);
    void RegisterPins(const std::vector<ArticyPin>& pins, DialogueEntry& entry);
    void ApplyPinScripts(DialogueEntry& entry, const std::vector<ArticyPin>& pins);
    int NextEntryId(const Conversation& conversation);
    std::string Lua(std::string_view expression) const;
    Conversation* CurrentConversation() const;
    void MoveScriptProperty(DialogueEntry& entry) const;
    void AddLink(DialogueEntry& from, const DialogueEntry& to, int priority);

    const ArticyModel* model_ = nullptr;
    ArticyImportSettings* settings_ = nullptr;
    const Template* template_ = nullptr;
    DialogueDatabase* database_ = nullptr;
    int conversationCount_ = 0;
    int actorCount_ = 0;
    int itemCount_ = 0;
    int locationCount_ = 0;
    std::vector<std::string> flowFragmentNames_;
    std::vector<Conversation*> conversationStack_;
    std::unordered_map<const Conversation*, int> nextEntryIds_;
    std::unordered_map<std::string, std::vector<DialogueEntry*>> entriesByArticyId_;
    std::unordered_map<std::string, DialogueEntry*> entriesByPinId_;
    std::vector<std::pair<const ArticyJump*, DialogueEntry*>> jumpEntries_;
    std::unordered_set<const DialogueEntry*> openOutputEntries_;
    std::unordered_map<std::string, Actor*> actorsByArticyId_;
    std::unordered_map<std::string, Conversation*> conversationsByArticyId_;
    std::vector<std::string> variableNames_;
    std::unique_ptr<ArticyVariableIndex> variableIndex_;
    std::unique_ptr<ArticyImportSettings> defaultSettings_;
    std::optional<DroppedNode> firstTooDeep_;
};

}  // namespace dialogue
