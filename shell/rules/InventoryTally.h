#pragma once
// The game's own tally of collected items, beside the framework's inventory: a count per item
// asset name. Collectibles announce themselves and vanish; the tally adds their amounts (stopping
// at the int range), announces each new count, and keeps the whole tally in the preference store
// (ItemCounts, a compact JSON object in first-insertion order) only when a level exit is about to
// load another scene. A saved game carries the tally as it was when saved, so that continuing it
// starts from that tally, not from one stored later. Using an item spawns its prefab on the
// player and takes one away.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/scene/ScriptableObject.h"
#include "inventory/interactables/fp_Interactable.h"
#include "shell/rules/RuleNames.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

// One kind of item; its asset name is its identity in the tally (two assets of one name share a
// count).
class TallyItem : public engine::ScriptableObject {
public:
    static void Describe(engine::reflection::ClassBuilder<TallyItem, engine::ScriptableObject>& c);

    // Spawned on the player when the item is used.
    engine::Ref<engine::GameObject> Prefab;
};

// Counts per item name, in the order the names first came.
using ItemCounts = std::vector<std::pair<std::string, int>>;

// The stored form: compact JSON, members in the counts' order, names as UTF-8; a byte of a name
// that is not UTF-8 is written as the escape of U+DC00 plus the byte, so every name reads back
// exactly.
std::string ItemCountsToJson(const ItemCounts& counts);
// The counts of a stored text; none when it is not a JSON object whose values are all integers
// that fit an int. A name given twice keeps its first place and its last count.
std::optional<ItemCounts> ItemCountsFromJson(std::string_view text);

class InventoryTally : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<InventoryTally, engine::MonoBehaviour>& c);

    using CountChangedHandler = engine::Delegate<void(TallyItem*, int)>;
    using LoadedHandler = engine::Delegate<void(InventoryTally*)>;

    static constexpr std::string_view StorageKey = PreferenceKeys::ItemCounts;

    engine::Ref<TallyItem> ItemA, ItemB, ItemC, ItemD;
    ItemCounts Counts;

    // After every change of one count, with the item and its new count.
    static void AddCountChangedHandler(const CountChangedHandler& handler);
    static void RemoveCountChangedHandler(const CountChangedHandler& handler);
    // After a stored tally was read at start.
    static void AddLoadedHandler(const LoadedHandler& handler);
    static void RemoveLoadedHandler(const LoadedHandler& handler);
    static int HandlerCount() noexcept { return countChanged_.count() + loaded_.count(); }
    static void ResetStatics();

    // Reads the stored tally, then listens for level changes and collectibles. A stored text that
    // cannot be read is kept aside under ItemCounts.unreadable (or the next free name), reported
    // once, and the tally starts empty.
    void Start() override;
    // Takes part in saved games while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Writes the tally under StorageKey; the only time it is stored.
    void Save();
    // The save service's record and apply: the tally goes into the saved game (the dialogue
    // variable TallyVariable) and comes back from it, raising Loaded. A save without it leaves
    // the tally as the preference store gave it.
    void OnRecordPersistentData();
    void OnApplyPersistentData();
    void AddItem(TallyItem* item, int amount);
    int GetCount(const TallyItem* item) const;
    // Spawns the item's prefab on the object tagged Player and takes one away. Nothing happens
    // at a count of 0 or below, nor without a player (nothing is spent then).
    void UseItem(TallyItem* item);
    void UseItemA() { UseItem(ItemA.get()); }
    void UseItemB() { UseItem(ItemB.get()); }
    void UseItemC() { UseItem(ItemC.get()); }
    void UseItemD() { UseItem(ItemD.get()); }

private:
    int* CountOf(std::string_view name);
    void Load();
    void KeepAside(const std::string& text);

    static inline CountChangedHandler countChanged_;
    static inline LoadedHandler loaded_;
    int levelChangingId_ = -1;
};

// A thing in the world that goes into the tally when the player interacts with it (or walks into
// it, as a trigger interactable); it is then removed and leaves its effect behind.
class Collectible : public fp::fp_Interactable {
public:
    static void Describe(engine::reflection::ClassBuilder<Collectible, fp::fp_Interactable>& c);

    using CollectedHandler = engine::Delegate<void(TallyItem*, int)>;

    engine::Ref<TallyItem> Item;
    int Amount = 1;
    engine::Ref<engine::GameObject> CollectEffect;

    static void AddCollectedHandler(const CollectedHandler& handler);
    static void RemoveCollectedHandler(const CollectedHandler& handler);
    static int CollectedHandlerCount() noexcept { return collected_.count(); }
    static void ResetStatics();

    bool TryInteract(fp::fp_FirstPersonEventHandler* player) override;

private:
    static inline CollectedHandler collected_;
};

// One item's count on the first widget-kit label of its object or children, as CountFormat
// gives it (one argument, the count as an integer).
class ItemCountLabel : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ItemCountLabel, engine::MonoBehaviour>& c);

    engine::Ref<TallyItem> Item;
    std::string CountFormat{rule_names::CountFormat};

    void Awake() override;
    void OnDestroy() override;
    void OnTallyLoaded(InventoryTally* tally);
    void OnCountChanged(TallyItem* item, int count);

private:
    void Show(int count);
};

}  // namespace game
