#include "shell/rules/InventoryTally.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "dialogue/integration/ChangeLevelTrigger.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/FormatException.h"
#include "engine/text/StringFormat.h"
#include "engine/widgetkit/UILabel.h"

namespace game {

using namespace engine;

namespace {
void ResetTallyStatics() {
    InventoryTally::ResetStatics();
    Collectible::ResetStatics();
}
const bool joinedReset = (detail::FrameHooks::AddReset(&ResetTallyStatics), true);
}  // namespace

// ---- Stored form --------------------------------------------------------------------------------

std::string ItemCountsToJson(const ItemCounts& counts) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, count] : counts) object[name] = count;
    // A name that is not valid UTF-8 is written with replacement characters, never thrown on.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<ItemCounts> ItemCountsFromJson(std::string_view text) {
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    ItemCounts counts;
    for (const auto& [name, value] : parsed.items()) {
        if (!value.is_number_integer()) return std::nullopt;
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT_MAX
                                                     : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
        if (!fits) return std::nullopt;
        counts.emplace_back(name, static_cast<int>(value.get<std::int64_t>()));
    }
    return counts;
}

// ---- TallyItem ----------------------------------------------------------------------------------

void TallyItem::Describe(reflection::ClassBuilder<TallyItem, ScriptableObject>& c) { c.field("Prefab", &TallyItem::Prefab); }

// ---- InventoryTally -----------------------------------------------------------------------------

void InventoryTally::Describe(reflection::ClassBuilder<InventoryTally, MonoBehaviour>& c) {
    using C = InventoryTally;
    c.field("ItemA", &C::ItemA);
    c.field("ItemB", &C::ItemB);
    c.field("ItemC", &C::ItemC);
    c.field("ItemD", &C::ItemD);
    c.method("Save", &C::Save);
    c.method("AddItem", &C::AddItem);
    c.method("GetCount", &C::GetCount);
    c.method("UseItem", &C::UseItem);
    c.method("UseItemA", &C::UseItemA);
    c.method("UseItemB", &C::UseItemB);
    c.method("UseItemC", &C::UseItemC);
    c.method("UseItemD", &C::UseItemD);
}

void InventoryTally::AddCountChangedHandler(const CountChangedHandler& handler) { countChanged_ += handler; }
void InventoryTally::RemoveCountChangedHandler(const CountChangedHandler& handler) { countChanged_ -= handler; }
void InventoryTally::AddLoadedHandler(const LoadedHandler& handler) { loaded_ += handler; }
void InventoryTally::RemoveLoadedHandler(const LoadedHandler& handler) { loaded_ -= handler; }
void InventoryTally::ResetStatics() {
    countChanged_ = CountChangedHandler();
    loaded_ = LoadedHandler();
}

void InventoryTally::Load() {
    if (!PlayerPrefs::HasKey(StorageKey)) return;
    const std::string text = PlayerPrefs::GetString(StorageKey);
    if (std::optional<ItemCounts> stored = ItemCountsFromJson(text)) {
        Counts = std::move(*stored);
    } else {
        Counts.clear();
        Debug::LogError("InventoryTally: the stored " + std::string(StorageKey) +
                            " is not a JSON object of integer counts; the tally starts empty.",
                        this);
    }
    if (loaded_) loaded_(this);
}

void InventoryTally::Start() {
    Load();
    Ref<InventoryTally> self(this);
    levelChangingId_ = dialogue::ChangeLevelTrigger::AddLevelChangingHandler([self] {
        if (InventoryTally* tally = self.get()) tally->Save();
    });
    Collectible::AddCollectedHandler(Collectible::CollectedHandler::Method(this, &InventoryTally::AddItem));
}

void InventoryTally::OnDestroy() {
    if (levelChangingId_ < 0) return;  // never started
    dialogue::ChangeLevelTrigger::RemoveLevelChangingHandler(levelChangingId_);
    levelChangingId_ = -1;
    Collectible::RemoveCollectedHandler(Collectible::CollectedHandler::Method(this, &InventoryTally::AddItem));
}

void InventoryTally::Save() { PlayerPrefs::SetString(StorageKey, ItemCountsToJson(Counts)); }

int* InventoryTally::CountOf(std::string_view name) {
    const auto it = std::find_if(Counts.begin(), Counts.end(), [name](const auto& entry) { return entry.first == name; });
    return it == Counts.end() ? nullptr : &it->second;
}

void InventoryTally::AddItem(TallyItem* item, int amount) {
    if (!item) return;  // a collectible without its item
    int* count = CountOf(item->name());
    if (!count) count = &Counts.emplace_back(item->name(), 0).second;
    *count += amount;
    const int now = *count;
    if (countChanged_) countChanged_(item, now);
}

int InventoryTally::GetCount(const TallyItem* item) const {
    if (!item) return 0;
    for (const auto& [name, count] : Counts)
        if (name == item->name()) return count;
    return 0;
}

void InventoryTally::UseItem(TallyItem* item) {
    if (!item) return;
    int* count = CountOf(item->name());
    if (!count || *count <= 0) return;
    GameObject* player = GameObject::FindWithTag(rule_names::PlayerTag);
    if (!player) {
        Debug::LogWarning("InventoryTally: no object tagged " + std::string(rule_names::PlayerTag) + " to use " +
                              item->name() + " on; nothing is used.",
                          this);
        return;
    }
    if (GameObject* prefab = item->Prefab.get()) {
        engine::Transform* at = player->transform();
        Object::Instantiate(prefab, at->position(), at->rotation(), at);
    }
    const int now = --*count;
    if (countChanged_) countChanged_(item, now);
}

// ---- Collectible --------------------------------------------------------------------------------

void Collectible::Describe(reflection::ClassBuilder<Collectible, fp::fp_Interactable>& c) {
    using C = Collectible;
    c.field("Item", &C::Item);
    c.field("Amount", &C::Amount);
    c.field("CollectEffect", &C::CollectEffect);
}

void Collectible::AddCollectedHandler(const CollectedHandler& handler) { collected_ += handler; }
void Collectible::RemoveCollectedHandler(const CollectedHandler& handler) { collected_ -= handler; }
void Collectible::ResetStatics() { collected_ = CollectedHandler(); }

bool Collectible::TryInteract(fp::fp_FirstPersonEventHandler*) {
    if (collected_) collected_(Item.get(), Amount);
    Object::Destroy(gameObject());
    if (GameObject* effect = CollectEffect.get()) {
        engine::Transform* at = transform();
        Object::Instantiate(effect, at->position(), at->rotation());
    }
    return true;
}

// ---- ItemCountLabel -----------------------------------------------------------------------------

void ItemCountLabel::Describe(reflection::ClassBuilder<ItemCountLabel, MonoBehaviour>& c) {
    using C = ItemCountLabel;
    c.field("Item", &C::Item);
    c.field("CountFormat", &C::CountFormat);
    c.method("OnTallyLoaded", &C::OnTallyLoaded);
    c.method("OnCountChanged", &C::OnCountChanged);
}

void ItemCountLabel::Awake() {
    InventoryTally::AddCountChangedHandler(InventoryTally::CountChangedHandler::Method(this, &ItemCountLabel::OnCountChanged));
    InventoryTally::AddLoadedHandler(InventoryTally::LoadedHandler::Method(this, &ItemCountLabel::OnTallyLoaded));
}

void ItemCountLabel::OnDestroy() {
    InventoryTally::RemoveCountChangedHandler(InventoryTally::CountChangedHandler::Method(this, &ItemCountLabel::OnCountChanged));
    InventoryTally::RemoveLoadedHandler(InventoryTally::LoadedHandler::Method(this, &ItemCountLabel::OnTallyLoaded));
}

void ItemCountLabel::OnTallyLoaded(InventoryTally* tally) {
    if (tally) Show(tally->GetCount(Item.get()));
}

void ItemCountLabel::OnCountChanged(TallyItem* item, int count) {
    if (item != Item.get()) return;
    Show(count);
}

void ItemCountLabel::Show(int count) {
    UILabel* label = GetComponentInChildren<UILabel>();
    if (!label) return;
    try {
        label->setText(StringFormat::Format(CountFormat, count));
    } catch (const FormatException& error) {
        Debug::LogError("ItemCountLabel on '" + gameObject()->name() + "': CountFormat \"" + CountFormat +
                            "\" is not a composite format: " + error.what(),
                        this);
    }
}

}  // namespace game
