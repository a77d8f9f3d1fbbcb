/*
 * Counts collected items by name, turns those counts into JSON text and back, and keeps every
 * label in step with them. A Collectible raises a static delegate that the tally's AddItem listens
 * to; the tally then raises its own delegates, which the labels listen to, so none of the three
 * needs a pointer to another. The same JSON text serves two stores: the preference store, read at
 * Start and written on a level change, and a dialogue variable, used by saved games. Labels
 * subscribe in Awake and the tally loads in Start, so labels that wake with the scene hear the
 * load. The delegates outlive the objects bound to them, so each subscriber must remove itself in
 * OnDestroy.
 */
#include "shell/rules/InventoryTally.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/integration/ChangeLevelTrigger.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/FormatException.h"
#include "engine/text/StringFormat.h"
#include "engine/text/Utf8.h"
#include "engine/widgetkit/UILabel.h"
#include "shell/rules/SaturatingAdd.h"

namespace game {

using namespace engine;

namespace {
void ResetTallyStatics() {
    InventoryTally::ResetStatics();
    Collectible::ResetStatics();
}
// The comma expression makes the registration an initializer, so it runs during static
// initialization without being called from anywhere.
const bool joinedReset = (detail::FrameHooks::AddReset(&ResetTallyStatics), true);
}  // namespace

// ---- Stored form --------------------------------------------------------------------------------

namespace {

// A name's bytes that are not UTF-8 travel one each as the escape of a lone low surrogate, the
// byte added to U+DC00 (U+DC80 to U+DCFF): no UTF-8 name holds one, so such a name comes back
// exactly and never meets another's spelling, while a tally of UTF-8 names is the plain JSON it
// always was.
constexpr unsigned kByteEscape = 0xDC00;

// The code point at `at` is malformed UTF-8 (DecodeUtf8 then gives U+FFFD for one byte).
bool MalformedAt(std::string_view text, std::size_t& at) {
    // A real U+FFFD in the text takes three bytes, so a length of one tells a bad byte from it.
    // Either way `at` moves past what was decoded, which is what carries AppendName's loop
    // forward.
    const std::size_t from = at;
    return DecodeUtf8(text, at) == U'\uFFFD' && at - from == 1;
}

// UTF-8 text as JSON string content, escaped as the JSON writer escapes it.
void AppendEscaped(std::string& out, std::string_view text) {
    if (text.empty()) return;
    // dump throws on bytes that are not UTF-8, so callers pass well-formed runs only.
    const std::string quoted = nlohmann::json(std::string(text)).dump();
    // The quotes that dump adds are cut off: a"b is dumped as six characters, of which the middle
    // four are kept.
    out.append(quoted, 1, quoted.size() - 2);
}

void AppendName(std::string& out, std::string_view name) {
    out += '"';
    // Start of the well-formed bytes not yet written. They go out in one piece when a bad byte or
    // the end of the name is met, so the bytes a, FF, b give a, the escape udcff, then b.
    std::size_t run = 0;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t from = at;
        if (!MalformedAt(name, at)) continue;
        AppendEscaped(out, name.substr(run, from - run));
        char escape[8];
        // Without the unsigned cast a byte of 80 or above could be negative where char is signed,
        // and the sum would fall below U+DC00. The six characters and the terminator fit the eight
        // bytes.
        std::snprintf(escape, sizeof escape, "\\u%04x", kByteEscape + static_cast<unsigned char>(name[from]));
        out += escape;
        run = at;
    }
    AppendEscaped(out, name.substr(run));
    out += '"';
}

// The value of the four hexadecimal digits of an escape, from `from` on.
std::optional<unsigned> Hex4(std::string_view text, std::size_t from) {
    if (from + 4 > text.size()) return std::nullopt;
    const char* first = text.data() + from;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, first + 4, value, 16);
    // from_chars stops at the first character that is not a hexadecimal digit and still reports
    // success, so 12g4 is caught only by the check on where it ended.
    if (error != std::errc() || end != first + 4) return std::nullopt;
    return value;
}

// JSON string content without byte escapes, decoded by the JSON reader with its own checks.
bool AppendDecoded(std::string& out, std::string_view content) {
    // With exceptions off, a bad text comes back as a discarded value. The reader also refuses
    // lone surrogates, which is why DecodeName must take the byte escapes out first.
    const auto parsed = nlohmann::json::parse("\"" + std::string(content) + "\"", nullptr, false);
    if (parsed.is_discarded() || !parsed.is_string()) return false;
    out += parsed.get_ref<const std::string&>();
    return true;
}

// The content of a JSON string (between its quotes) as the name it spells, byte escapes included.
std::optional<std::string> DecodeName(std::string_view content) {
    std::string name;
    // Start of the content not yet decoded. Ordinary text and escapes gather here and go to the
    // JSON reader together, so a surrogate pair is never split between two calls.
    std::size_t segment = 0;
    bool afterHigh = false;  // the escape before was a high surrogate: a low one completes it
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\\') {
            afterHigh = false;
            continue;
        }
        // Both characters of a short escape are skipped, so the second backslash of an escaped
        // backslash is not taken for the start of a new escape. A backslash that ends the content
        // falls through to Hex4, which refuses it.
        if (i + 1 < content.size() && content[i + 1] != 'u') {
            afterHigh = false;
            ++i;
            continue;
        }
        const std::optional<unsigned> unit = Hex4(content, i + 2);
        if (!unit) return std::nullopt;
        // The escape dc80 alone is the byte 80, but after d83d it is the second half of U+1F480
        // and must stay in the segment. Surrogates outside the byte range also stay there, and the
        // JSON reader judges them.
        if (!afterHigh && *unit >= kByteEscape + 0x80 && *unit <= kByteEscape + 0xFF) {
            if (!AppendDecoded(name, content.substr(segment, i - segment))) return std::nullopt;
            name += static_cast<char>(*unit - kByteEscape);
            segment = i + 6;
        }
        afterHigh = *unit >= 0xD800 && *unit <= 0xDBFF;
        // Five here and one from the loop step past the six characters of the escape.
        i += 5;
    }
    if (!AppendDecoded(name, content.substr(segment))) return std::nullopt;
    return name;
}

// Where the string whose content starts at `from` closes, or npos.
std::size_t StringEnd(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote does not close the
        // string.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i;
    }
    return std::string_view::npos;
}

}  // namespace

std::string ItemCountsToJson(const ItemCounts& counts) {
    std::string json = "{";
    for (const auto& [name, count] : counts) {
        // The text starts as a single brace, so a length above one means a member is already
        // written. An empty tally gives {}.
        if (json.size() > 1) json += ',';
        AppendName(json, name);
        json += ':';
        json += std::to_string(count);
    }
    return json + "}";
}

std::optional<ItemCounts> ItemCountsFromJson(std::string_view text) {
    // Every string is decoded on its own and stands in the text as its number, so the JSON reader
    // checks the structure and the counts whatever bytes the names spell.
    std::vector<std::string> names;
    std::string skeleton;
    skeleton.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') {
            skeleton += text[i];
            continue;
        }
        const std::size_t end = StringEnd(text, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        std::optional<std::string> name = DecodeName(text.substr(i + 1, end - i - 1));
        if (!name) return std::nullopt;
        // {"a":2,"b":5} becomes {"0":2,"1":5}. Each number is used once, so the reader merges no
        // members, and names that are equal once decoded meet in the loop below, even when spelled
        // with different escapes.
        skeleton += '"' + std::to_string(names.size()) + '"';
        names.push_back(std::move(*name));
        // Leaves i on the closing quote, so the loop goes on with the character after it.
        i = end;
    }
    // The ordered variant keeps members as written; the default one would sort the keys as text,
    // putting "10" before "2" and losing the first-insertion order.
    const auto parsed = nlohmann::ordered_json::parse(skeleton, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    ItemCounts counts;
    for (const auto& [key, value] : parsed.items()) {
        // Refuses fractions, booleans, strings, null and nested values alike; 2.0 is refused too,
        // because the reader holds it as a float.
        if (!value.is_number_integer()) return std::nullopt;
        // The reader holds non-negative integers as unsigned 64-bit values. Reading a huge one as
        // signed could wrap it into the int range, so each kind is compared in its own type.
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT_MAX
                                                     : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
        if (!fits) return std::nullopt;
        // Every string was replaced by its index, so a key here is always digits that name an
        // entry of names.
        const std::string& name = names[std::stoul(key)];
        const int count = static_cast<int>(value.get<std::int64_t>());
        // A name given twice keeps its first place and its last count, as a JSON object reads.
        const auto same = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == name; });
        if (same != counts.end())
            same->second = count;
        else
            counts.emplace_back(name, count);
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
    // Registered under the save service's message names, because those messages find their methods
    // by name.
    c.method(dialogue::PersistentDataManager::RecordMessage, &C::OnRecordPersistentData);
    c.method(dialogue::PersistentDataManager::ApplyMessage, &C::OnApplyPersistentData);
}

void InventoryTally::AddCountChangedHandler(const CountChangedHandler& handler) { countChanged_ += handler; }
void InventoryTally::RemoveCountChangedHandler(const CountChangedHandler& handler) { countChanged_ -= handler; }
void InventoryTally::AddLoadedHandler(const LoadedHandler& handler) { loaded_ += handler; }
void InventoryTally::RemoveLoadedHandler(const LoadedHandler& handler) { loaded_ -= handler; }
void InventoryTally::ResetStatics() {
    // Assigning an empty delegate drops all handlers at once, including those of objects still
    // alive.
    countChanged_ = CountChangedHandler();
    loaded_ = LoadedHandler();
}

void InventoryTally::Load() {
    // With nothing stored, Counts stays as it is and the loaded handlers are not called.
    if (!PlayerPrefs::HasKey(StorageKey)) return;
    const std::string text = PlayerPrefs::GetString(StorageKey);
    if (std::optional<ItemCounts> stored = ItemCountsFromJson(text)) {
        Counts = std::move(*stored);
    } else {
        // An unreadable text still ends in the loaded call below, so labels are told of the empty
        // tally.
        Counts.clear();
        KeepAside(text);
    }
    if (loaded_) loaded_(this);
}

void InventoryTally::KeepAside(const std::string& text) {
    // Moved out of the way of the next level change's save, under the first name not taken, so
    // an earlier one kept aside stays; the next start finds nothing and says nothing.
    std::string aside;
    // The empty check forces the first name to be built. That one has the bare suffix; if it is
    // taken, the next ones end in -2, -3 and so on.
    for (int n = 1; aside.empty() || PlayerPrefs::HasKey(aside); ++n)
        aside = std::string(StorageKey) + std::string(PreferenceKeys::UnreadableSuffix) + (n == 1 ? "" : "-" + std::to_string(n));
    // The copy is written before the original key is deleted, so at every step the text is stored
    // under at least one key.
    PlayerPrefs::SetString(aside, text);
    PlayerPrefs::DeleteKey(StorageKey);
    Debug::LogError("InventoryTally: the stored " + std::string(StorageKey) +
                        " is not a JSON object of integer counts; it is kept as " + aside + " and the tally starts empty.",
                    this);
}

void InventoryTally::Start() {
    // Loading comes before listening because Load replaces Counts as a whole; an item added
    // earlier would be lost.
    Load();
    // The handler holds a Ref instead of a bare this, so a call after the tally is gone finds null
    // and does nothing.
    Ref<InventoryTally> self(this);
    levelChangingId_ = dialogue::ChangeLevelTrigger::AddLevelChangingHandler([self] {
        if (InventoryTally* tally = self.get()) tally->Save();
    });
    Collectible::AddCollectedHandler(Collectible::CollectedHandler::Method(this, &InventoryTally::AddItem));
}

void InventoryTally::OnEnable() { dialogue::PersistentDataManager::RegisterPersistentData(gameObject()); }

// Only the part in saved games ends here. The handlers added in Start stay until OnDestroy, so a
// disabled tally goes on counting and storing.
void InventoryTally::OnDisable() { dialogue::PersistentDataManager::UnregisterPersistentData(gameObject()); }

void InventoryTally::OnDestroy() {
    if (levelChangingId_ < 0) return;  // never started
    dialogue::ChangeLevelTrigger::RemoveLevelChangingHandler(levelChangingId_);
    levelChangingId_ = -1;
    // A newly built delegate with the same object and method stands for the one added in Start, so
    // the two must name the same pair.
    Collectible::RemoveCollectedHandler(Collectible::CollectedHandler::Method(this, &InventoryTally::AddItem));
}

void InventoryTally::Save() { PlayerPrefs::SetString(StorageKey, ItemCountsToJson(Counts)); }

void InventoryTally::OnRecordPersistentData() {
    dialogue::DialogueLua::SetVariable(rule_names::TallyVariable, ItemCountsToJson(Counts));
}

void InventoryTally::OnApplyPersistentData() {
    const dialogue::Lua::Result saved = dialogue::DialogueLua::GetVariable(rule_names::TallyVariable);
    if (!saved.IsString()) return;  // a save made before saves carried the tally
    // Parsed into a local first, so a text that fails leaves Counts untouched. Load differs: there
    // a bad text empties the tally.
    std::optional<ItemCounts> counts = ItemCountsFromJson(saved.AsString());
    if (!counts) {
        Debug::LogError("InventoryTally: the saved game's " + std::string(rule_names::TallyVariable) +
                            " is not a JSON object of integer counts; the tally stays as it was.",
                        this);
        return;
    }
    // The saved counts replace the current ones and are not merged with them, so items collected
    // since the save do not carry over.
    Counts = std::move(*counts);
    if (loaded_) loaded_(this);
}

// The pointer leads into the Counts vector and holds only until an entry is added or the vector is
// replaced. Null means the name was never counted.
int* InventoryTally::CountOf(std::string_view name) {
    const auto it = std::find_if(Counts.begin(), Counts.end(), [name](const auto& entry) { return entry.first == name; });
    return it == Counts.end() ? nullptr : &it->second;
}

void InventoryTally::AddItem(TallyItem* item, int amount) {
    if (!item) return;  // a collectible without its item
    int* count = CountOf(item->name());
    // A new name is appended at zero, which keeps the first-insertion order that the stored form
    // relies on.
    if (!count) count = &Counts.emplace_back(item->name(), 0).second;
    *count = AddSaturating(*count, amount);
    // Copied out before the handlers run, since a handler that adds another item could move the
    // vector's storage and leave count dangling.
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
    // A count can be below zero, because AddItem takes negative amounts too, so the test is not
    // for zero alone.
    if (!count || *count <= 0) return;
    GameObject* player = GameObject::FindWithTag(rule_names::PlayerTag);
    if (!player) {
        Debug::LogWarning("InventoryTally: no object tagged " + std::string(rule_names::PlayerTag) + " to use " +
                              item->name() + " on; nothing is used.",
                          this);
        return;
    }
    // An item without a prefab is still used up: nothing is spawned, but the count goes down.
    if (GameObject* prefab = item->Prefab.get()) {
        engine::Transform* at = player->transform();
        // The player's transform is also passed as the parent, so the spawned object moves with
        // the player.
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
    // Announced before the object is destroyed, while Item and Amount can still be read. With no
    // listener the collectible vanishes all the same and nothing is counted.
    if (collected_) collected_(Item.get(), Amount);
    // Destruction must not take effect at once, as the object's transform is read below to place
    // the effect.
    Object::Destroy(gameObject());
    if (GameObject* effect = CollectEffect.get()) {
        engine::Transform* at = transform();
        // No parent is passed, so the effect does not go away with the collectible.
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
    // Awake is used so that the label is already listening when a tally waking in the same scene
    // loads in Start.
    InventoryTally::AddCountChangedHandler(InventoryTally::CountChangedHandler::Method(this, &ItemCountLabel::OnCountChanged));
    InventoryTally::AddLoadedHandler(InventoryTally::LoadedHandler::Method(this, &ItemCountLabel::OnTallyLoaded));
}

void ItemCountLabel::OnDestroy() {
    InventoryTally::RemoveCountChangedHandler(InventoryTally::CountChangedHandler::Method(this, &ItemCountLabel::OnCountChanged));
    InventoryTally::RemoveLoadedHandler(InventoryTally::LoadedHandler::Method(this, &ItemCountLabel::OnTallyLoaded));
}

void ItemCountLabel::OnTallyLoaded(InventoryTally* tally) {
    // A label without an Item shows 0, which is what GetCount gives for null.
    if (tally) Show(tally->GetCount(Item.get()));
}

void ItemCountLabel::OnCountChanged(TallyItem* item, int count) {
    // Every label hears of every item's change, so those of other items are dropped here.
    if (item != Item.get()) return;
    Show(count);
}

void ItemCountLabel::Show(int count) {
    UILabel* label = GetComponentInChildren<UILabel>();
    if (!label) return;
    // CountFormat is a described field and can hold any text. A bad one throws before setText is
    // reached, so the label keeps its old text and the error names the object.
    try {
        label->setText(StringFormat::Format(CountFormat, count));
    } catch (const FormatException& error) {
        Debug::LogError("ItemCountLabel on '" + gameObject()->name() + "': CountFormat \"" + CountFormat +
                            "\" is not a composite format: " + error.what(),
                        this);
    }
}

}  // namespace game
