/*
 * Holds the field lists that new records start from and builds records out of them.
 * WithDefaultFields fills one list per record kind; each Create method clones its list into a
 * fresh record and then writes its arguments over it. A template can also be filled by hand, in
 * which case new records start from just what its lists hold.
 */
#include "dialogue/core/database/Template.h"

namespace dialogue {

Template Template::WithDefaultFields() {
    Template t;
    const auto text = FieldType::Text;
    // Shared by four kinds. Each assignment below copies the list, so a field added to one kind
    // does not reach the others, while a change here reaches actors, items, quests and locations
    // alike.
    const std::vector<Field> common = {Field(FieldTitle::Name, "", text),
                                       Field(FieldTitle::Pictures, EmptyFileList, FieldType::Files),
                                       Field(FieldTitle::Description, "", text)};
    t.actorFields = common;
    t.actorFields.emplace_back(FieldTitle::IsPlayer, FalseWord, FieldType::Boolean);
    t.itemFields = common;
    t.itemFields.emplace_back(FieldTitle::IsItem, TrueWord, FieldType::Boolean);
    t.questFields = common;
    t.questFields.emplace_back(FieldTitle::QuestText1, "", text);
    t.questFields.emplace_back(FieldTitle::QuestText2, "", text);
    t.questFields.emplace_back(FieldTitle::State, UnassignedQuestState, text);
    // Quests and items are both Item records, and their lists differ in this flag: FalseWord here,
    // TrueWord in itemFields.
    t.questFields.emplace_back(FieldTitle::IsItem, FalseWord, FieldType::Boolean);
    t.locationFields = common;
    t.variableFields = {Field(FieldTitle::Name, "", text), Field(FieldTitle::InitialValue, "", text),
                        Field(FieldTitle::Description, "", text)};
    t.conversationFields = {Field(FieldTitle::Title, "", text),
                            Field(FieldTitle::Pictures, EmptyFileList, FieldType::Files),
                            Field(FieldTitle::Description, "", text), Field(FieldTitle::Actor, "0", FieldType::Actor),
                            Field(FieldTitle::Conversant, "0", FieldType::Actor)};
    t.dialogueEntryFields = {Field(FieldTitle::Title, "", text),
                             Field(FieldTitle::Pictures, EmptyFileList, FieldType::Files),
                             Field(FieldTitle::Description, "", text),
                             Field(FieldTitle::Actor, "", FieldType::Actor),
                             Field(FieldTitle::Conversant, "", FieldType::Actor),
                             Field(FieldTitle::MenuText, "", text),
                             Field(FieldTitle::DialogueText, "", text),
                             Field(FieldTitle::EntryNote, "", text),
                             Field(FieldTitle::AudioFiles, EmptyFileList, FieldType::Files),
                             Field(FieldTitle::MediaFile, "", text),
                             Field(FieldTitle::Sequence, "", text)};
    return t;
}

std::vector<Field> Template::CloneFields(const std::vector<Field>& fields) {
    std::vector<Field> clone;
    clone.reserve(fields.size());
    // Each field is rebuilt from its title, value, type and type string, so editing a clone leaves
    // the template as it was. The order is kept, and the list is allocated once.
    for (const Field& field : fields) clone.emplace_back(field.title, field.value, field.type, field.typeString);
    return clone;
}

std::shared_ptr<Actor> Template::CreateActor(int id, std::string_view name, bool isPlayer) const {
    auto actor = std::make_shared<Actor>();
    // The whole list is replaced, so this comes before the setters: the other way round, the clone
    // would wipe out the name and the player flag.
    actor->fields = CloneFields(actorFields);
    actor->id = id;
    actor->SetName(name);
    actor->SetIsPlayer(isPlayer);
    return actor;
}

std::shared_ptr<Item> Template::CreateItem(int id, std::string_view name) const {
    auto item = std::make_shared<Item>();
    item->fields = CloneFields(itemFields);
    item->id = id;
    item->SetName(name);
    return item;
}

std::shared_ptr<Location> Template::CreateLocation(int id, std::string_view name) const {
    auto location = std::make_shared<Location>();
    location->fields = CloneFields(locationFields);
    location->id = id;
    location->SetName(name);
    return location;
}

std::shared_ptr<Variable> Template::CreateVariable(int id, std::string_view name, std::string_view initialValue) const {
    auto variable = std::make_shared<Variable>();
    variable->fields = CloneFields(variableFields);
    variable->id = id;
    variable->SetName(name);
    variable->SetInitialValue(initialValue);
    return variable;
}

std::shared_ptr<Conversation> Template::CreateConversation(int id, std::string_view title) const {
    auto conversation = std::make_shared<Conversation>();
    conversation->fields = CloneFields(conversationFields);
    conversation->id = id;
    conversation->SetTitle(title);
    return conversation;
}

std::unique_ptr<DialogueEntry> Template::CreateDialogueEntry(int id, int conversationID, std::string_view title) const {
    // A unique_ptr where the other factories return shared ones: the caller becomes the sole
    // owner. The conversation ID is merely recorded; the entry is not added to that conversation
    // here.
    auto entry = std::make_unique<DialogueEntry>();
    entry->fields = CloneFields(dialogueEntryFields);
    entry->id = id;
    entry->conversationID = conversationID;
    entry->SetTitle(title);
    return entry;
}

}  // namespace dialogue
