#pragma once
// An item or a quest: the item flag field tells them apart (true for items, false for quests).

#include "dialogue/core/database/Asset.h"

namespace dialogue {

struct ChatMapperItem;

class Item : public Asset {
public:
    Item() = default;
    Item(const Item& source) = default;
    Item& operator=(const Item&) = default;
    explicit Item(const ChatMapperItem* imported);
    void Assign(const ChatMapperItem* imported);

    bool IsItem() const { return LookupBool(FieldTitle::IsItem); }
    void SetIsItem(bool value) { Field::SetValue(fields, FieldTitle::IsItem, value); }
    std::optional<std::string> Group() const { return LookupValue(FieldTitle::Group); }
    void SetGroup(OptionalText group) { Field::SetValueText(fields, FieldTitle::Group, group); }
};

}  // namespace dialogue
