/*
 * Fills a DialogueDatabase from an ArticyModel in one run of Convert: the tables are emptied, then
 * actors and items, locations, quests, variables and conversations are made in that order.
 * Conversations come last because their entries look up actors and turn expressions into Lua with
 * the variable index built before. Inside them the hierarchy walk creates entries and registers
 * them by pin id, and connections and jumps become links afterwards by looking up those pins. The
 * maps between the steps hold plain pointers into the database and are emptied at the end. One
 * process-wide flag keeps a second conversion out while one runs.
 */
#include "dialogue/import/articy/ArticyDatabaseConverter.h"

#include <algorithm>
#include <utility>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Regex.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/chatmapper/ChatMapperImporter.h"
#include "dialogue/import/articy/ArticyTexts.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/text/TextCase.h"

namespace dialogue {
namespace {

std::vector<std::pair<int, ArticyDatabaseConverter::ProgressHandler>>& ProgressHandlers() {
    static std::vector<std::pair<int, ArticyDatabaseConverter::ProgressHandler>> handlers;
    return handlers;
}

int& NextHandlerId() {
    static int next = 0;
    return next;
}

// Convert raises this flag while it works. A progress handler that starts another conversion finds
// it set and is turned away.
bool& ConversionRunning() {
    static bool running = false;
    return running;
}

void RaiseProgress(std::string_view message, float fraction) {
    // Working on a copy also means that a handler removed during this round by another one is
    // still called once more, and one added during it first hears the next message.
    const auto handlers = ProgressHandlers();  // a handler may remove itself
    for (const auto& [id, handler] : handlers)
        if (handler) handler(message, fraction);
}

std::string Prefixed(std::string_view message) {
    std::string line(LogPrefix);
    return line.append(" ").append(message);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return engine::TextCase::ToLowerInvariant(a) == engine::TextCase::ToLowerInvariant(b);
}

std::string CleanMarkup(std::string_view text) {
    if (text.find(ArticyTexts::StyleMarker) == std::string_view::npos) return std::string(text);
    static const Regex style(ArticyTexts::StylePattern);
    return style.Replace(text, "");
}

// The default entry sets the field; every other language its variant.
void SetLocalizedField(std::vector<Field>& fields, std::string_view title, const ArticyLocalizedText& texts) {
    for (const auto& [code, text] : texts.Texts) {
        if (code.empty()) {
            Field::SetValue(fields, title, CleanMarkup(text), FieldType::Text);
        } else {
            // Dialogue text in another language sits in a field named by the bare code, so "de"
            // gives a field titled "de". For other fields LocalizedTitle forms the name from the
            // title and the code.
            const std::string variant = title == FieldTitle::DialogueText ? code : Field::LocalizedTitle(title, code);
            Field::SetValue(fields, variant, CleanMarkup(text), FieldType::Localization);
        }
    }
}

// Features override what the record has already: a field whose title exists gets the new value and
// keeps its type, and a new title is appended. When two properties share a title, the later value
// wins. Presets that features may replace therefore have to be set before this call.
void AddFeatureFields(std::vector<Field>& fields, const ArticyFeatures& features) {
    for (const ArticyFeature& feature : features.Items)
        for (const ArticyProperty& property : feature.Properties)
            for (const Field& field : property.Fields) {
                if (field.title.empty()) continue;
                const std::string title = ArticyDatabaseConverter::NormalizeFeatureTitle(field.title);
                if (Field* own = Field::Lookup(fields, title)) {
                    own->value = field.value;
                } else {
                    Field added(field);
                    added.title = title;
                    fields.push_back(std::move(added));
                }
            }
}

// The folder goes first, so a dot in a folder name cannot be mistaken for the extension:
// "v1.2/anna" gives "anna". Just the last dot counts, so "art/anna.v2.png" gives "anna.v2", and
// ".png" gives an empty name.
std::string FileNameWithoutExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const std::size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

// The y kept here is more than layout: OrderLinks sorts an entry's links by the y of their
// destinations.
engine::Rect CanvasRect(const engine::Vector2& position) {
    return engine::Rect(position.x, position.y, 160.0f, 30.0f);
}

}  // namespace

// --- Variable index and expressions ---------------------------------------------------------

std::string ArticyDatabaseConverter::AppendCondition(std::string_view a, std::string_view b) {
    // An empty side means no restriction and drops out. Otherwise both sides get brackets, so that
    // an "or" inside one cannot bind across the "and": "a or b" with "c" gives "(a or b) and (c)".
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    return "(" + std::string(a) + ") and (" + std::string(b) + ")";
}

// The older part runs first. The two are parted by a line break, so a line comment ending the
// first part does not swallow the second.
std::string ArticyDatabaseConverter::AppendScript(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    return std::string(a) + "\n" + std::string(b);
}

// An empty condition restricts nothing, so its negation is the constant false condition and not an
// empty text, which would hold as well.
std::string ArticyDatabaseConverter::Negation(std::string_view condition) {
    if (condition.empty()) return std::string(ArticyTexts::FalseCondition);
    return "not (" + std::string(condition) + ")";
}

// --- Conversation tools -------------------------------------------------------------------

void ArticyDatabaseConverter::SetStartSequence(Conversation& conversation) {
    ChatMapperImporter::SetStartSequence(conversation);
}

bool ArticyDatabaseConverter::HasLinkToOtherConversation(const DialogueEntry& entry) {
    return std::any_of(entry.outgoingLinks.begin(), entry.outgoingLinks.end(), [&](const Link& link) {
        return link.destinationConversationID != entry.conversationID;
    });
}

// Takes each conversation's start entry out of the paths that lead through it. If the start has a
// link to another conversation, links into the start are sent on to that link's destination; if
// not, they are deleted. With 1:0 linking to 2:0, an entry 3:4 that led to 1:0 leads to 2:0
// afterwards. The start entry itself stays in its conversation.
void ArticyDatabaseConverter::BypassStartEntry(DialogueDatabase& database) {
    for (const auto& conversation : database.conversations) {
        if (!conversation) continue;
        DialogueEntry* start = conversation->GetFirstDialogueEntry();
        if (!start) continue;
        const auto away = std::find_if(start->outgoingLinks.begin(), start->outgoingLinks.end(), [&](const Link& link) {
            return link.destinationConversationID != start->conversationID;
        });
        std::optional<Link> onward;
        if (away != start->outgoingLinks.end()) {
            onward = *away;
            start->outgoingLinks.erase(away);
        }
        for (const auto& other : database.conversations) {
            if (!other) continue;
            for (const auto& entry : other->dialogueEntries) {
                if (!entry || entry.get() == start) continue;
                auto intoStart = [&](const Link& link) {
                    return link.destinationConversationID == start->conversationID &&
                           link.destinationDialogueID == start->id;
                };
                if (!onward) {
                    std::erase_if(entry->outgoingLinks, intoStart);
                    continue;
                }
                for (Link& link : entry->outgoingLinks) {
                    if (!intoStart(link)) continue;
                    // The destination alone changes; origin and priority stay. As the
                    // conversations are handled one after another, a redirected link is seen again
                    // if its new target's turn comes later, so chains of starts resolve step by
                    // step.
                    link.destinationConversationID = onward->destinationConversationID;
                    link.destinationDialogueID = onward->destinationDialogueID;
                }
            }
        }
    }
}

// --- Features ------------------------------------------------------------------------------

bool ArticyDatabaseConverter::HasFeatureFlag(const ArticyFeatures* features, std::string_view title, bool valueTest) {
    // A null feature set has no flag. Otherwise the first field with the title decides, and later
    // ones of the same title are not read. Without valueTest its presence is enough, whatever its
    // value; with it, the value must equal TrueWord regardless of case, and a missing value is
    // compared as empty text.
    if (!features) return false;
    for (const ArticyFeature& feature : features->Items)
        for (const ArticyProperty& property : feature.Properties)
            for (const Field& field : property.Fields)
                if (field.title == title) return !valueTest || EqualsIgnoringCase(field.value.value_or(""), TrueWord);
    return false;
}

// The tests run from weakest to strongest, and a later one overrides an earlier one. An entity
// whose setting says 0 and whose features mark it both as player and as quest goes 0, 1, 3 and
// ends as a quest. The first marker works by being there, the other three need a true value. The
// fallback stays when no marker applies.
int ArticyDatabaseConverter::CategoryFromFeatures(const ArticyFeatures& features, int fallback) {
    int category = fallback;
    if (HasFeatureFlag(&features, ArticyTexts::NpcMarkerTitle, false)) category = 0;
    if (HasFeatureFlag(&features, FieldTitle::IsPlayer, true)) category = 1;
    if (HasFeatureFlag(&features, ArticyTexts::ItemMarkerTitle, true)) category = 2;
    if (HasFeatureFlag(&features, ArticyTexts::QuestMarkerTitle, true)) category = 3;
    return category;
}

// Underscores are turned into blanks for the comparison. The blank form is returned when it is one
// of the quest titles or matches the quest entry pattern; a title outside that set comes back with
// its underscores as they were.
std::string ArticyDatabaseConverter::NormalizeFeatureTitle(std::string_view title) {
    std::string blanks(title);
    std::replace(blanks.begin(), blanks.end(), '_', ' ');
    static const Regex entry(ArticyTexts::QuestEntryTitlePattern);
    if (blanks == QuestLog::SuccessDescriptionTitle || blanks == QuestLog::FailureDescriptionTitle ||
        blanks == QuestLog::EntryCountTitle || entry.IsMatch(blanks))
        return blanks;
    return std::string(title);
}

// --- Progress and set-up -------------------------------------------------------------------

int ArticyDatabaseConverter::AddProgressHandler(ProgressHandler handler) {
    // The counter goes up before it is used, so the first id is 1. Ids are not handed out again
    // after a removal or a reset, so an old id cannot remove a newer handler.
    const int id = ++NextHandlerId();
    ProgressHandlers().emplace_back(id, std::move(handler));
    return id;
}

void ArticyDatabaseConverter::RemoveProgressHandler(int id) {
    std::erase_if(ProgressHandlers(), [id](const auto& entry) { return entry.first == id; });
}

void ArticyDatabaseConverter::ResetProgressHandlers() { ProgressHandlers().clear(); }

ArticyDatabaseConverter::ArticyDatabaseConverter() = default;
ArticyDatabaseConverter::~ArticyDatabaseConverter() = default;

void ArticyDatabaseConverter::ConvertModel(const ArticyModel* model, ArticyImportSettings* settings,
                                           const Template& databaseTemplate, DialogueDatabase* database) {
    ArticyDatabaseConverter converter;
    converter.Convert(model, settings, databaseTemplate, database);
}

void ArticyDatabaseConverter::Convert(const ArticyModel* model, ArticyImportSettings* settings,
                                      const Template& databaseTemplate, DialogueDatabase* database) {
    if (!model || !database) return;
    // The test stands before the flag is set and before Done exists, so a rejected call cannot
    // clear the flag of the conversion that is running.
    if (ConversionRunning()) {
        if (DialogueDebug::LogErrors())
            engine::Debug::LogError(Prefixed("An articy:draft conversion is running already; one at a time."));
        return;
    }
    ConversionRunning() = true;
    // The destructor clears the flag on an exception as well. Without it one failed run would shut
    // out later conversions for the rest of the process.
    struct Done {
        ~Done() { ConversionRunning() = false; }
    } done;

    // The order carries data from step to step: entities give the actors that dialogues and
    // fragments refer to, and the item count that the quests go on from; variables give the index
    // that Lua needs for pin expressions.
    Setup(model, settings, databaseTemplate, database);
    ConvertProjectInformation();
    ConvertEntities();
    ConvertLocations();
    ConvertFlowFragmentsToQuests();
    ConvertVariables();
    ConvertConversations();
    // These maps point at entries, actors and conversations that belong to the caller's database,
    // which may change once Convert returns. With them empty, FindActorByArticyId and
    // FindEntryByArticyId fall back to searching the database itself.
    entriesByArticyId_.clear();
    entriesByPinId_.clear();
    jumpEntries_.clear();
    openOutputEntries_.clear();
    actorsByArticyId_.clear();
    conversationsByArticyId_.clear();
    RaiseProgress(ArticyTexts::ProgressDone, 1.0f);
}

void ArticyDatabaseConverter::Setup(const ArticyModel* model, ArticyImportSettings* settings,
                                    const Template& databaseTemplate, DialogueDatabase* database) {
    RaiseProgress(ArticyTexts::ProgressStart, 0.01f);
    model_ = model;
    if (!settings) {
        defaultSettings_ = std::make_unique<ArticyImportSettings>();
        settings = defaultSettings_.get();
    }
    if (!settings->ObjectSettings) settings->ObjectSettings = std::make_shared<ArticyObjectSettings>();
    settings_ = settings;
    database_ = database;
    // The run replaces these five tables as a whole; records the database held before are dropped,
    // and the ids of the new ones start from 1.
    database_->actors = {};
    database_->items = {};
    database_->locations = {};
    database_->variables = {};
    database_->conversations = {};
    conversationCount_ = actorCount_ = itemCount_ = locationCount_ = 0;
    firstTooDeep_.reset();
    variableNames_.clear();
    entriesByArticyId_.clear();
    actorsByArticyId_.clear();
    conversationsByArticyId_.clear();
    template_ = &databaseTemplate;
}

// An object without a setting is left out just like one whose setting says so.
bool ArticyDatabaseConverter::Included(std::string_view id) const {
    const ArticyObjectSetting* setting = settings_->ObjectSettings->GetSetting(id);
    return setting && setting->Include;
}

// Runs before AddFeatureFields in the callers, so a feature of the same title can replace these
// values. The articy id written here is what later lookups by field compare against.
void ArticyDatabaseConverter::AddCommonFields(std::vector<Field>& fields, const ArticyObject& object) const {
    Field::SetValue(fields, ArticyTexts::ArticyIdTitle, object.Id, FieldType::Text);
    Field::SetValue(fields, ArticyTexts::TechnicalNameTitle, object.TechnicalName, FieldType::Text);
    Field::SetValue(fields, FieldTitle::Description, object.Text.DefaultText(), FieldType::Text);
}

// --- Records -------------------------------------------------------------------------------

void ArticyDatabaseConverter::ConvertProjectInformation() {
    database_->version = model_->ProjectExportTime();
    database_->author = model_->ExportToolText();
}

void ArticyDatabaseConverter::ConvertEntities() {
    for (const auto& [id, entity] : model_->Entities) {
        const ArticyObjectSetting* setting = settings_->ObjectSettings->GetSetting(entity.Id);
        if (!setting || !setting->Include) continue;
        const int category = CategoryFromFeatures(entity.Features, setting->Category);
        const std::string name = entity.DisplayName.DefaultText();
        if (category == 0 || category == 1) {
            auto actor = template_->CreateActor(++actorCount_, name, setting->Category == 1);
            AddCommonFields(actor->fields, entity);
            if (!entity.PreviewImage.empty())
                Field::SetValue(actor->fields, FieldTitle::Pictures, "[" + entity.PreviewImage + "]", FieldType::Text);
            AddFeatureFields(actor->fields, entity.Features);
            SetLocalizedField(actor->fields, FieldTitle::Name, entity.DisplayName);
            database_->actors.push_back(std::move(actor));
        } else if (category == 2 || category == 3) {
            auto item = template_->CreateItem(++itemCount_, name);
            AddCommonFields(item->fields, entity);
            // Items and quests share one table and one id count; this field is what tells them
            // apart, true for category 2 and false for 3.
            Field::SetValue(item->fields, FieldTitle::IsItem, category == 2 ? TrueWord : FalseWord, FieldType::Boolean);
            AddFeatureFields(item->fields, entity.Features);
            SetLocalizedField(item->fields, FieldTitle::Name, entity.DisplayName);
            database_->items.push_back(std::move(item));
        } else if (DialogueDebug::LogErrors()) {
            engine::Debug::LogError(Prefixed("articy:draft entity " + entity.Id + " has category " +
                                             std::to_string(category) + ", which is none of 0 to 3; it was skipped."));
        }
    }
    LoadPortraits();
    // The actors are complete now; flow objects look their speakers up by articy id.
    for (const auto& actor : database_->actors)
        if (actor)
            if (std::optional<std::string> id = Field::LookupValue(actor->fields, ArticyTexts::ArticyIdTitle))
                actorsByArticyId_.try_emplace(std::move(*id), actor.get());
}

void ArticyDatabaseConverter::LoadPortraits() {
    for (const auto& actor : database_->actors) {
        if (actor->portrait) continue;
        const std::optional<std::string> picture = actor->GetTextureName();
        if (!picture) continue;
        // Only a bare asset name is looked up: no folders, so the export cannot point elsewhere.
        std::string name = FileNameWithoutExtension(*picture);
        // Cutting at the last dot can leave dots: "..." becomes "..". Such names and the empty one
        // name no asset and are skipped.
        if (name.empty() || name == "." || name == "..") continue;
        actor->portrait = engine::Resources::Load<engine::Texture2D>(name);
    }
}

void ArticyDatabaseConverter::ConvertLocations() {
    for (const auto& [id, location] : model_->Locations) {
        if (!Included(location.Id)) continue;
        auto record = template_->CreateLocation(++locationCount_, location.DisplayName.DefaultText());
        AddCommonFields(record->fields, location);
        AddFeatureFields(record->fields, location.Features);
        SetLocalizedField(record->fields, FieldTitle::Name, location.DisplayName);
        database_->locations.push_back(std::move(record));
    }
}

void ArticyDatabaseConverter::ConvertFlowFragmentsToQuests() {
    // Mode 1 turns flow fragments into quests. In mode 0 WalkHierarchy uses their names as title
    // prefixes instead, and in other modes neither happens.
    if (settings_->FlowFragmentMode != 1) return;
    for (const auto& [id, fragment] : model_->FlowFragments) {
        if (!Included(fragment.Id)) continue;
        // Ids go on from the items made of entities: after five of those the first quest is number
        // 6.
        auto quest = template_->CreateItem(++itemCount_, fragment.DisplayName.DefaultText());
        AddCommonFields(quest->fields, fragment);
        // These are presets, written before the features so that a feature with the same title
        // puts its own value in their place.
        Field::SetValue(quest->fields, QuestLog::SuccessDescriptionTitle, "", FieldType::Text);
        Field::SetValue(quest->fields, QuestLog::FailureDescriptionTitle, "", FieldType::Text);
        Field::SetValue(quest->fields, QuestLog::StateTitle, QuestLog::UnassignedStateText, FieldType::Text);
        Field::SetValue(quest->fields, FieldTitle::IsItem, FalseWord, FieldType::Boolean);
        AddFeatureFields(quest->fields, fragment.Features);
        SetLocalizedField(quest->fields, FieldTitle::Name, fragment.DisplayName);
        database_->items.push_back(std::move(quest));
    }
}

void ArticyDatabaseConverter::ConvertVariables() {
    int count = 0;
    for (const auto& [id, set] : model_->VariableSets) {
        for (const ArticyVariable& variable : set.Variables) {
            const std::string fullName = ArticyModel::FullVariableName(&set, &variable);
            // The name is recorded before the Included test, so the index also covers a variable
            // that is left out of the database. Excluded variables use up no id.
            variableNames_.push_back(fullName);
            if (!Included(fullName)) continue;
            auto record = template_->CreateVariable(++count, fullName, variable.DefaultValue);
            record->SetType(variable.Type == ArticyVariableType::Boolean   ? FieldType::Boolean
                            : variable.Type == ArticyVariableType::Integer ? FieldType::Number
                                                                           : FieldType::Text);
            if (!variable.Description.empty()) {
                if (Field* description = Field::Lookup(record->fields, FieldTitle::Description))
                    description->value = variable.Description;
                else
                    record->fields.emplace_back(FieldTitle::Description, variable.Description, FieldType::Text);
            }
            database_->variables.push_back(std::move(record));
        }
    }
    // Built once the names from the sets are together. Lua reads this index, so expressions that
    // name variables must not be converted before this point.
    variableIndex_ = std::make_unique<ArticyVariableIndex>(variableNames_);
}

// --- Lookups -------------------------------------------------------------------------------

Actor* ArticyDatabaseConverter::FindActorByArticyId(std::string_view id) const {
    // While the map is filled it is the sole source: an id it lacks returns null with no search of
    // the table. The search below serves when the map is empty, as before ConvertEntities and
    // after Convert.
    if (!actorsByArticyId_.empty()) {
        const auto found = actorsByArticyId_.find(std::string(id));
        return found == actorsByArticyId_.end() ? nullptr : found->second;
    }
    for (const auto& actor : database_->actors)
        if (actor && Field::LookupValue(actor->fields, ArticyTexts::ArticyIdTitle) == id) return actor.get();
    return nullptr;
}

Actor* ArticyDatabaseConverter::FindActorByName(std::string_view name) const {
    for (const auto& actor : database_->actors)
        if (actor && actor->Name() == name) return actor.get();
    return nullptr;
}

Conversation* ArticyDatabaseConverter::FindConversationByArticyId(std::string_view id) const {
    for (const auto& conversation : database_->conversations)
        if (conversation && Field::LookupValue(conversation->fields, ArticyTexts::ArticyIdTitle) == id)
            return conversation.get();
    return nullptr;
}

// One articy id can own entries in several conversations, so the map's hits are filtered by
// conversation id. If none fits, the conversation's own entries are searched by their id field,
// which also works when the maps have been emptied. For a condition the main entry comes back, as
// it was registered ahead of its branches.
DialogueEntry* ArticyDatabaseConverter::FindEntryByArticyId(const Conversation* conversation,
                                                            std::string_view id) const {
    if (!conversation) return nullptr;
    for (DialogueEntry* entry : EntriesForArticyId(id))
        if (entry->conversationID == conversation->id) return entry;
    for (const auto& entry : conversation->dialogueEntries)
        if (entry && Field::LookupValue(entry->fields, ArticyTexts::ArticyIdTitle) == id) return entry.get();
    return nullptr;
}

DialogueEntry* ArticyDatabaseConverter::FirstEntryForArticyId(std::string_view id) const {
    const auto found = entriesByArticyId_.find(std::string(id));
    return found == entriesByArticyId_.end() || found->second.empty() ? nullptr : found->second.front();
}

std::vector<DialogueEntry*> ArticyDatabaseConverter::EntriesForArticyId(std::string_view id) const {
    const auto found = entriesByArticyId_.find(std::string(id));
    return found == entriesByArticyId_.end() ? std::vector<DialogueEntry*>() : found->second;
}

const ArticyConnection* ArticyDatabaseConverter::FindConnection(std::string_view id) const {
    return model_ ? model_->Connections.Find(id) : nullptr;
}

// --- Entries and pins ----------------------------------------------------------------------

void ArticyDatabaseConverter::RegisterEntry(DialogueEntry* entry, std::string_view articyId) {
    // The list keeps the order of registration and holds an entry once. It grows past one for a
    // condition, where the main entry and its branches share the id, and for a flow fragment that
    // has an entry of its own and is also the target of jumps.
    auto& entries = entriesByArticyId_[std::string(articyId)];
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
}

int ArticyDatabaseConverter::NextEntryId(const Conversation& conversation) {
    // Ids count up per conversation from 0: emplace succeeds on the first call and the 0 is used
    // as is, after that the stored number is raised. The first call comes from ConvertDialogues
    // for the start entry, which is how the start gets id 0. Numbers of removed entries are not
    // given out again.
    const auto [found, first] = nextEntryIds_.emplace(&conversation, 0);
    if (!first) ++found->second;
    return found->second;
}

std::string ArticyDatabaseConverter::Lua(std::string_view expression) const {
    static const ArticyVariableIndex none({});
    return ConvertExpression(expression, variableIndex_ ? *variableIndex_ : none);
}

DialogueEntry* ArticyDatabaseConverter::CreateEntry(Conversation* conversation, std::string_view title,
                                                    std::string_view articyId) {
    if (!conversation) {
        engine::Debug::Log(Prefixed("articy:draft object " + std::string(articyId) + " '" + std::string(title) +
                                    "' lies outside any dialogue; no entry was made."));
        return nullptr;
    }
    auto entry = template_->CreateDialogueEntry(NextEntryId(*conversation), conversation->id, title);
    Field::SetValue(entry->fields, ArticyTexts::ArticyIdTitle, articyId, FieldType::Text);
    // The conversation takes ownership. The raw pointer stays good when the vector grows, because
    // the entry itself lies on the heap and does not move.
    DialogueEntry* created = entry.get();
    conversation->dialogueEntries.push_back(std::move(entry));
    RegisterEntry(created, articyId);
    return created;
}

void ArticyDatabaseConverter::RegisterPin(const ArticyPin& pin, DialogueEntry& entry) {
    // A pin belongs to one entry, and connections arrive and leave through it. When a jump makes a
    // second entry for a flow fragment, the pins stay with whichever entry registered them first,
    // and the other gets no pin field.
    if (!entriesByPinId_.emplace(pin.Id, &entry).second) return;  // the first entry keeps it
    Field::SetValue(entry.fields,
                    pin.Semantic == ArticyPinSemantic::Output ? ArticyTexts::OutputPinIdTitle
                                                              : ArticyTexts::InputPinIdTitle,
                    pin.Id, FieldType::Text);
}

void ArticyDatabaseConverter::RegisterPins(const std::vector<ArticyPin>& pins, DialogueEntry& entry) {
    for (const ArticyPin& pin : pins) RegisterPin(pin, entry);
}

// Adds to what the entry has and replaces nothing, so a script set before this call runs first.
// Conditions of several input pins must hold together: "a" and "b" give "(a) and (b)". Scripts of
// output pins follow one another on separate lines in pin order.
void ArticyDatabaseConverter::ApplyPinScripts(DialogueEntry& entry, const std::vector<ArticyPin>& pins) {
    for (const ArticyPin& pin : pins) {
        if (pin.Semantic == ArticyPinSemantic::Input)
            entry.condition = AppendCondition(entry.condition, Lua(pin.Expression));
        else if (pin.Semantic == ArticyPinSemantic::Output)
            entry.script = AppendScript(entry.script, Lua(pin.Expression));
        else if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(Prefixed("articy:draft pin " + pin.Id + " has semantic " +
                                               std::to_string(static_cast<int>(pin.Semantic)) +
                                               ", which is neither input nor output; it was ignored."));
    }
}

void ArticyDatabaseConverter::MoveScriptProperty(DialogueEntry& entry) const {
    // Features put this property among the fields, so it has to be looked for after
    // AddFeatureFields. The value is read before the erase, which ends the iterator's life, and
    // the field goes so that the script is not kept twice.
    const auto found = std::find_if(entry.fields.begin(), entry.fields.end(),
                                    [](const Field& field) { return field.title == ArticyTexts::ScriptPropertyTitle; });
    if (found == entry.fields.end()) return;
    // Written in articy's language like every other expression of the export.
    entry.script = AppendScript(entry.script, Lua(found->value.value_or("")));
    entry.fields.erase(found);
}

void ArticyDatabaseConverter::AddLink(DialogueEntry& from, const DialogueEntry& to, int priority) {
    Link link(from.conversationID, from.id, to.conversationID, to.id);
    link.priority = static_cast<ConditionPriority>(priority);
    from.outgoingLinks.push_back(link);
}

Conversation* ArticyDatabaseConverter::CurrentConversation() const {
    return conversationStack_.empty() ? nullptr : conversationStack_.back();
}

// --- Conversations -------------------------------------------------------------------------

void ArticyDatabaseConverter::ConvertConversations() {
    flowFragmentNames_.clear();
    conversationStack_.clear();
    nextEntryIds_.clear();
    entriesByPinId_.clear();
    jumpEntries_.clear();
    openOutputEntries_.clear();

    // Room for every pin and object at once, so that the maps never grow while they are filled.
    std::size_t pins = 0, objects = 0;
    const auto count = [&](const auto& map) {
        objects += map.size();
        for (const auto& [id, object] : map) pins += object.Pins.size();
    };
    count(model_->Dialogues);
    count(model_->DialogueFragments);
    count(model_->FlowFragments);
    count(model_->Hubs);
    count(model_->Jumps);
    count(model_->Conditions);
    count(model_->Instructions);
    entriesByPinId_.reserve(pins);
    entriesByArticyId_.reserve(objects + pins);

    RaiseProgress(ArticyTexts::ProgressDialogues, 0.2f);
    // Conversations must exist before the walk, which finds them by articy id, and the walk must
    // have registered its pins before connections and jumps are turned into links.
    ConvertDialogues();
    RaiseProgress(ArticyTexts::ProgressHierarchy, 0.3f);
    RaiseProgress(ArticyTexts::ProgressFlow, 0.4f);
    if (model_->Hierarchy.Root) WalkHierarchy(*model_->Hierarchy.Root, 0);
    RaiseProgress(ArticyTexts::ProgressLinks, 0.5f);
    ConvertConnections();
    ConvertJumpLinks();
    // Comes after both sources of links, because either can be what keeps an output entry.
    RemoveOpenOutputEntries();

    RaiseProgress(ArticyTexts::ProgressOrdering, 0.7f);
    // Ordering reads the entries' canvas positions and then resets them, so nothing after this
    // point may rely on positions.
    for (const auto& conversation : database_->conversations) OrderLinks(*conversation);
    for (const auto& conversation : database_->conversations) conversation->SplitPipesIntoEntries(true);
    RaiseProgress(ArticyTexts::ProgressVoiceOver, 0.9f);
    ConvertVoiceOver();
}

void ArticyDatabaseConverter::ConvertDialogues() {
    for (const auto& entry : model_->Dialogues) {
        // Not a structured binding: the lambda below captures it, which clang 14 cannot compile.
        const ArticyDialogue& dialogue = entry.second;
        if (!Included(dialogue.Id)) continue;
        const int conversationID = ++conversationCount_;
        std::shared_ptr<Conversation> conversation =
            template_->CreateConversation(conversationID, dialogue.DisplayName.DefaultText());
        Field::SetValue(conversation->fields, ArticyTexts::ArticyIdTitle, dialogue.Id, FieldType::Text);
        Field::SetValue(conversation->fields, FieldTitle::Description, dialogue.Text.DefaultText(), FieldType::Text);
        AddFeatureFields(conversation->fields, dialogue.Features);
        // The first reference is the conversation's actor, the second its conversant. A missing
        // reference, or one that is no converted actor, gives 0.
        auto participant = [&](std::size_t k) {
            const Actor* actor = k < dialogue.References.size() ? FindActorByArticyId(dialogue.References[k]) : nullptr;
            return actor ? actor->id : 0;
        };
        conversation->SetActorID(participant(0));
        conversation->SetConversantID(participant(1));
        database_->conversations.push_back(conversation);
        conversationsByArticyId_.try_emplace(dialogue.Id, conversation.get());

        // The start entry is made first and so has id 0. For pins listed as one input and then one
        // output, the input entry gets 1 and the output entry 2.
        auto start = template_->CreateDialogueEntry(NextEntryId(*conversation), conversationID, StartEntryTitle);
        Field::SetValue(start->fields, ArticyTexts::ArticyIdTitle, dialogue.Id, FieldType::Text);
        DialogueEntry* startEntry = start.get();
        RegisterEntry(startEntry, dialogue.Id);
        // The start holds the conditions of the way in; what the outputs do belongs to them.
        std::vector<ArticyPin> ways;
        for (const ArticyPin& pin : dialogue.Pins)
            if (pin.Semantic != ArticyPinSemantic::Output) ways.push_back(pin);
        ApplyPinScripts(*startEntry, ways);
        // Links that the template may bring along are dropped; the start's links are added below,
        // one for each pin that is not an output.
        startEntry->outgoingLinks.clear();
        Field::SetValue(startEntry->fields, FieldTitle::Sequence, NoActionSequence, FieldType::Text);
        conversation->dialogueEntries.push_back(std::move(start));

        for (const ArticyPin& pin : dialogue.Pins) {
            const bool output = pin.Semantic == ArticyPinSemantic::Output;
            if (output && settings_->CreateDialogueOutputEntries == 0) continue;
            auto entry = template_->CreateDialogueEntry(NextEntryId(*conversation), conversationID,
                                                        output ? ArticyTexts::OutputPinTitle : ArticyTexts::InputPinTitle);
            entry->isGroup = true;
            Field::SetValue(entry->fields, FieldTitle::Sequence, NoActionSequence, FieldType::Text);
            Field::SetValue(entry->fields, ArticyTexts::ArticyIdTitle, pin.Id, FieldType::Text);
            DialogueEntry* pinEntry = entry.get();
            RegisterEntry(pinEntry, pin.Id);
            // Each pin entry takes its own pin: an input's condition, an output's instruction.
            ApplyPinScripts(*pinEntry, {pin});
            pinEntry->outgoingLinks.clear();
            conversation->dialogueEntries.push_back(std::move(entry));
            // An output entry is provisional. It stays in this set until a connection or jump
            // leads to it, and what is left in the set at the end is deleted. Input entries are
            // reached from the start at once.
            if (output)
                openOutputEntries_.insert(pinEntry);
            else
                AddLink(*startEntry, *pinEntry, static_cast<int>(ConditionPriority::Normal));
            RegisterPin(pin, *pinEntry);
        }
    }
}

void ArticyDatabaseConverter::WalkHierarchy(const ArticyHierarchyNode& node, int depth) {
    // Recursion is bounded so that a very deep export cannot exhaust the stack. The first node
    // dropped is remembered with its line, and siblings at permitted depths are still walked.
    if (depth > MaxHierarchyDepth) {
        if (!firstTooDeep_) firstTooDeep_ = DroppedNode{node.Id, node.Line};
        if (DialogueDebug::LogErrors())
            engine::Debug::LogError(Prefixed("The articy:draft hierarchy is deeper than " +
                                             std::to_string(MaxHierarchyDepth) +
                                             " levels; the objects below that were not converted."));
        return;
    }
    // An excluded dialogue takes its whole subtree with it; without this return its fragments
    // would land in the dialogue around it, if there is one. A dialogue node that the model has no
    // record for passes, and its children belong to the enclosing conversation.
    if (node.Type == ArticyNodeType::Dialogue && model_->Dialogues.Contains(node.Id) && !Included(node.Id)) return;

    // Read before the switch may push, so a node's own entry goes to the conversation around it.
    Conversation* conversation = CurrentConversation();
    bool pushedName = false;
    bool pushedConversation = false;
    switch (node.Type) {
        case ArticyNodeType::FlowFragment:
            if (const ArticyFlowFragment* fragment = model_->FlowFragments.Find(node.Id)) {
                flowFragmentNames_.push_back(fragment->DisplayName.DefaultText());
                pushedName = true;
                if (conversation) ConvertFlowFragmentEntry(*conversation, *fragment);
            }
            break;
        case ArticyNodeType::Dialogue:
            if (const auto found = conversationsByArticyId_.find(node.Id); found != conversationsByArticyId_.end()) {
                Conversation* own = found->second;
                conversationStack_.push_back(own);
                pushedConversation = true;
                // In mode 0 the names of the enclosing flow fragments become a path in the title:
                // inside "Act 1" and "Tavern", "Intro" becomes "Act 1/Tavern/Intro".
                if (settings_->FlowFragmentMode == 0 && !flowFragmentNames_.empty()) {
                    std::string title;
                    for (const std::string& name : flowFragmentNames_) title.append(name).append("/");
                    own->SetTitle(title + own->Title().value_or(""));
                }
            }
            break;
        case ArticyNodeType::DialogueFragment:
            if (const auto* fragment = model_->DialogueFragments.Find(node.Id); fragment && conversation)
                ConvertDialogueFragment(*conversation, *fragment);
            break;
        case ArticyNodeType::Hub:
            if (const auto* hub = model_->Hubs.Find(node.Id); hub && conversation) ConvertHub(*conversation, *hub);
            break;
        case ArticyNodeType::Jump:
            if (const auto* jump = model_->Jumps.Find(node.Id); jump && conversation) ConvertJump(*conversation, *jump);
            break;
        case ArticyNodeType::Condition:
            if (const auto* condition = model_->Conditions.Find(node.Id); condition && conversation)
                ConvertCondition(*conversation, *condition);
            break;
        case ArticyNodeType::Instruction:
            if (const auto* instruction = model_->Instructions.Find(node.Id); instruction && conversation)
                ConvertInstruction(*conversation, *instruction);
            break;
        default: break;
    }

    // Children are walked while this node's name and conversation are on the stacks, so they are
    // converted as lying inside it.
    for (const ArticyHierarchyNode& child : node.Children) WalkHierarchy(child, depth + 1);

    // The flags undo exactly what this call pushed; a node without a record pushed nothing, and a
    // pop for it would take away its parent's state.
    if (pushedConversation) conversationStack_.pop_back();
    if (pushedName) flowFragmentNames_.pop_back();
}

void ArticyDatabaseConverter::ConvertDialogueFragment(Conversation& conversation, const ArticyDialogueFragment& fragment) {
    DialogueEntry* entry = CreateEntry(&conversation, fragment.DisplayName.DefaultText(), fragment.Id);
    if (!entry) return;
    entry->canvasRect = CanvasRect(fragment.Position);
    SetLocalizedField(entry->fields, FieldTitle::DialogueText, fragment.Text);
    SetLocalizedField(entry->fields, FieldTitle::MenuText, fragment.MenuText);
    SetLocalizedField(entry->fields, FieldTitle::Title, fragment.DisplayName);
    if (settings_->StageDirectionsAreSequences)
        SetLocalizedField(entry->fields, FieldTitle::Sequence, fragment.StageDirections);
    // The features come before the next two steps, which read the script property and the listener
    // from the entry's fields.
    AddFeatureFields(entry->fields, fragment.Features);
    MoveScriptProperty(*entry);

    const Actor* speaker = FindActorByArticyId(fragment.SpeakerId);
    entry->SetActorID(speaker ? speaker->id : conversation.ActorID());
    const Actor* listener = nullptr;
    if (const Field* named = Field::Lookup(entry->fields, ArticyTexts::ListenerPropertyTitle)) {
        const std::string value = named->value.value_or("");
        // Any mode but 0 keeps articy ids in references.
        listener = settings_->ReferenceMode != 0 ? FindActorByArticyId(value) : FindActorByName(value);
    }
    // Without a known listener the line goes to the other side. With actor 1 and conversant 2,
    // speaker 1 addresses 2, and speaker 2 addresses 1; a third speaker also addresses 1.
    if (listener)
        entry->SetConversantID(listener->id);
    else
        entry->SetConversantID(entry->ActorID() == conversation.ActorID() ? conversation.ConversantID()
                                                                          : conversation.ActorID());
    ApplyPinScripts(*entry, fragment.Pins);
    RegisterPins(fragment.Pins, *entry);
}

void ArticyDatabaseConverter::ConvertFlowFragmentEntry(Conversation& conversation, const ArticyFlowFragment& fragment) {
    DialogueEntry* entry = CreateEntry(&conversation, fragment.DisplayName.DefaultText(), fragment.Id);
    if (!entry) return;
    entry->canvasRect = CanvasRect(fragment.Position);
    SetLocalizedField(entry->fields, FieldTitle::Title, fragment.DisplayName);
    entry->SetTitle(std::string(ArticyTexts::GroupTitlePrefix) + entry->Title().value_or(""));
    AddFeatureFields(entry->fields, fragment.Features);
    MoveScriptProperty(*entry);
    entry->SetActorID(conversation.ActorID());
    entry->SetConversantID(conversation.ConversantID());
    // The script is put together from the setting, the opening, the quoted name and the closing.
    // It must stand before ApplyPinScripts, which appends the output pins' scripts to it.
    if (!settings_->FlowFragmentScript.empty()) {
        // The name goes in as an escaped string literal, whatever characters it holds.
        entry->script = settings_->FlowFragmentScript + std::string(ArticyTexts::FlowFragmentScriptOpening) + "\"" +
                        DialogueLua::EscapeLuaString(fragment.DisplayName.DefaultText()) + "\"" +
                        std::string(ArticyTexts::FlowFragmentScriptClosing);
    }
    entry->isGroup = true;
    ApplyPinScripts(*entry, fragment.Pins);
    RegisterPins(fragment.Pins, *entry);
}

void ArticyDatabaseConverter::ConvertHub(Conversation& conversation, const ArticyHub& hub) {
    DialogueEntry* entry = CreateEntry(&conversation, hub.DisplayName.DefaultText(), hub.Id);
    if (!entry) return;
    entry->canvasRect = CanvasRect(hub.Position);
    AddFeatureFields(entry->fields, hub.Features);
    SetLocalizedField(entry->fields, FieldTitle::Title, hub.DisplayName);
    entry->isGroup = true;
    ApplyPinScripts(*entry, hub.Pins);
    RegisterPins(hub.Pins, *entry);
}

void ArticyDatabaseConverter::ConvertJump(Conversation& conversation, const ArticyJump& jump) {
    DialogueEntry* entry = CreateEntry(&conversation, jump.DisplayName.DefaultText(), jump.Id);
    if (!entry) return;
    AddFeatureFields(entry->fields, jump.Features);
    SetLocalizedField(entry->fields, FieldTitle::Title, jump.DisplayName);
    entry->isGroup = true;
    Field::SetValue(entry->fields, FieldTitle::Sequence, NoActionSequence, FieldType::Text);
    ApplyPinScripts(*entry, jump.Pins);
    RegisterPins(jump.Pins, *entry);
    // The target's pin may not be registered yet when the walk gets here, so the pair is kept and
    // ConvertJumpLinks makes the link later.
    jumpEntries_.emplace_back(&jump, entry);

    // A jump to a flow fragment gets a group entry for that fragment in the jump's own
    // conversation. Its pins are registered too, so a fragment outside of any dialogue, which has
    // no entry of its own, can still be reached by the jump.
    const ArticyFlowFragment* target = model_->FlowFragments.Find(jump.Target.NodeId);
    if (!target || !Included(target->Id)) return;
    DialogueEntry* group = CreateEntry(
        &conversation, std::string(ArticyTexts::GroupTitlePrefix) + target->DisplayName.DefaultText(), target->Id);
    group->canvasRect = engine::Rect(jump.Position.x, jump.Position.y + 32.0f, 160.0f, 30.0f);
    AddFeatureFields(group->fields, target->Features);
    group->isGroup = true;
    Field::SetValue(group->fields, FieldTitle::Sequence, NoActionSequence, FieldType::Text);
    ApplyPinScripts(*group, target->Pins);
    RegisterPins(target->Pins, *group);
}

// A condition becomes a main entry and one branch entry for each output pin. Input pins lead to
// the main entry, which links to the branches; the branches carry the test and own the output
// pins, so a connection leaves from the outcome it was drawn from.
void ArticyDatabaseConverter::ConvertCondition(Conversation& conversation, const ArticyCondition& condition) {
    auto prepare = [&](DialogueEntry& entry) {
        entry.SetActorID(conversation.ConversantID());
        entry.SetConversantID(conversation.ActorID());
        Field::SetValue(entry.fields, FieldTitle::DialogueText, "", FieldType::Text);
        Field::SetValue(entry.fields, FieldTitle::MenuText, "", FieldType::Text);
        Field::SetValue(entry.fields, FieldTitle::Sequence, NoActionSequence, FieldType::Text);
    };
    DialogueEntry* main = CreateEntry(&conversation, condition.Expression, condition.Id);
    if (!main) return;
    prepare(*main);
    for (const ArticyPin& pin : condition.Pins)
        if (pin.Semantic == ArticyPinSemantic::Input) RegisterPin(pin, *main);

    const std::string converted = Lua(condition.Expression);
    for (const ArticyPin& pin : condition.Pins) {
        if (pin.Semantic != ArticyPinSemantic::Output) continue;
        // Index 0 is the output for a true expression, and other indexes take the negation. With
        // the converted expression "c", output 0 gets the condition "c" and output 1 gets "not
        // (c)". An empty expression leaves output 0 open and closes output 1.
        const bool holds = pin.Index == 0;
        DialogueEntry* branch = CreateEntry(
            &conversation, holds ? condition.Expression : condition.Expression + std::string(ArticyTexts::FalseBranchTitleSuffix),
            condition.Id);
        prepare(*branch);
        branch->condition = AppendCondition(branch->condition, holds ? converted : Negation(converted));
        branch->script = AppendScript(branch->script, Lua(pin.Expression));
        AddLink(*main, *branch, static_cast<int>(ConditionPriority::Normal));
        RegisterPin(pin, *branch);
    }
}

void ArticyDatabaseConverter::ConvertInstruction(Conversation& conversation, const ArticyInstruction& instruction) {
    DialogueEntry* entry = CreateEntry(&conversation, instruction.Expression, instruction.Id);
    if (!entry) return;
    entry->SetActorID(conversation.ConversantID());
    entry->SetConversantID(conversation.ActorID());
    Field::SetValue(entry->fields, FieldTitle::DialogueText, "", FieldType::Text);
    Field::SetValue(entry->fields, FieldTitle::MenuText, "", FieldType::Text);
    Field::SetValue(entry->fields, FieldTitle::Sequence, NoActionSequence, FieldType::Text);
    entry->isGroup = true;
    // Whatever condition the template gives is removed, so the instruction is not held back by it.
    entry->condition.clear();
    entry->script = AppendScript(entry->script, Lua(instruction.Expression));
    RegisterPins(instruction.Pins, *entry);
}

void ArticyDatabaseConverter::ConvertConnections() {
    for (const auto& [id, connection] : model_->Connections) {
        // Both ends are looked up by pin. A connection with an end that no entry registered, such
        // as one into an excluded dialogue, is passed over without a message.
        const auto source = entriesByPinId_.find(connection.Source.PinId);
        const auto target = entriesByPinId_.find(connection.Target.PinId);
        if (source == entriesByPinId_.end() || target == entriesByPinId_.end()) continue;
        AddLink(*source->second, *target->second, ArticyModel::PriorityFromColor(connection.Color));
        // The link's target is taken out of the set, since an incoming link is what keeps an
        // output entry; links that leave it do not count.
        openOutputEntries_.erase(target->second);
    }
}

void ArticyDatabaseConverter::ConvertJumpLinks() {
    for (const auto& [jump, entry] : jumpEntries_) {
        const auto target = entriesByPinId_.find(jump->Target.PinId);
        // A jump without a target pin, or with one that has no entry, keeps its own entry and gets
        // no link here.
        if (jump->Target.PinId.empty() || target == entriesByPinId_.end()) continue;
        AddLink(*entry, *target->second, static_cast<int>(ConditionPriority::Normal));
        openOutputEntries_.erase(target->second);
    }
}

// One sweep over everything that may point at the entries that go, however many they are.
void ArticyDatabaseConverter::RemoveOpenOutputEntries() {
    if (openOutputEntries_.empty()) return;
    const auto open = [this](const DialogueEntry* entry) { return openOutputEntries_.contains(entry); };
    // The maps are swept before the entries are destroyed, so no pointer in them is left hanging.
    // Links need no sweep: an entry that a connection or jump leads to was taken out of the set
    // when the link was made.
    for (auto& [id, entries] : entriesByArticyId_) std::erase_if(entries, open);
    std::erase_if(entriesByPinId_, [&](const auto& pin) { return open(pin.second); });
    for (const auto& conversation : database_->conversations)
        if (conversation)
            std::erase_if(conversation->dialogueEntries,
                          [&](const std::unique_ptr<DialogueEntry>& entry) { return open(entry.get()); });
    openOutputEntries_.clear();
}

void ArticyDatabaseConverter::OrderLinks(Conversation& conversation) {
    // The first entry of each id, as the conversation's own look-up finds it.
    std::unordered_map<int, const DialogueEntry*> byId;
    byId.reserve(conversation.dialogueEntries.size());
    for (const auto& entry : conversation.dialogueEntries)
        if (entry) byId.try_emplace(entry->id, entry.get());
    for (const auto& entry : conversation.dialogueEntries) {
        if (!entry) continue;
        // Links within the conversation take its slots in the order of their destinations' y;
        // links into other conversations keep theirs.
        std::vector<std::size_t> slots;
        // Take links to A at y 300, to another conversation, and to B at y 100: the slots are 0
        // and 2, and the result is B, the other conversation, A.
        for (std::size_t i = 0; i < entry->outgoingLinks.size(); ++i)
            if (entry->outgoingLinks[i].destinationConversationID == conversation.id) slots.push_back(i);
        struct Keyed {
            bool missing;
            float y;
            int entryId;
            Link link;
        };
        // The links are copied, since writing back into the slots while still reading from them
        // would lose some.
        std::vector<Keyed> keyed;
        for (std::size_t slot : slots) {
            const Link& link = entry->outgoingLinks[slot];
            const auto found = byId.find(link.destinationDialogueID);
            const DialogueEntry* destination = found == byId.end() ? nullptr : found->second;
            if (!destination && DialogueDebug::LogWarnings())
                engine::Debug::LogWarning(Prefixed(
                    "Entry " + std::to_string(entry->id) + " of conversation '" + conversation.Title().value_or("") +
                    "' links to " + std::to_string(link.destinationConversationID) + ":" +
                    std::to_string(link.destinationDialogueID) + ", which does not exist."));
            keyed.push_back({destination == nullptr, destination ? destination->canvasRect.y : 0.0f,
                             link.destinationDialogueID, link});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            // Links with a destination come before those without, and the latter go by entry id.
            // The stable sort leaves links with equal y in their earlier order.
            if (a.missing != b.missing) return !a.missing;
            return a.missing ? a.entryId < b.entryId : a.y < b.y;
        });
        for (std::size_t k = 0; k < slots.size(); ++k) entry->outgoingLinks[slots[k]] = keyed[k].link;
    }
    // The positions are wiped in a loop of their own, because an entry's y may be needed for the
    // links of other entries handled above.
    for (const auto& entry : conversation.dialogueEntries)
        if (entry) entry->canvasRect = engine::Rect(0.0f, 0.0f, 160.0f, 30.0f);
}

void ArticyDatabaseConverter::ConvertVoiceOver() {
    const std::string& property = settings_->VoiceOverProperty;
    if (property.empty()) return;
    for (const auto& conversation : database_->conversations) {
        for (const auto& entry : conversation->dialogueEntries) {
            if (!entry) continue;
            const auto found = std::find_if(entry->fields.begin(), entry->fields.end(),
                                            [&](const Field& field) { return field.title == property; });
            if (found == entry->fields.end()) continue;
            const std::string assetId = found->value.value_or("");
            if (const ArticyAsset* asset = model_->Assets.Find(assetId)) {
                // The field is replaced by one with the voice-over title: an asset file
                // "audio/line01.wav" gives the value "line01". The erase ends the iterator's life,
                // which is why the id was copied out before.
                entry->fields.erase(found);
                entry->fields.emplace_back(ArticyTexts::VoiceOverTitle, FileNameWithoutExtension(asset->FileName),
                                           FieldType::Text);
            } else if (DialogueDebug::LogWarnings()) {
                engine::Debug::LogWarning(Prefixed("Voice-over asset '" + assetId + "' of entry " +
                                                   std::to_string(entry->conversationID) + ":" +
                                                   std::to_string(entry->id) + " ('" +
                                                   entry->DialogueText().value_or("") +
                                                   "') is not in the export; the field was kept."));
            }
        }
    }
}

}  // namespace dialogue
