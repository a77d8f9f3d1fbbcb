/*
 * Runs a menu of item panels whose only open or closed state is the active flag of the menu root's
 * object. Update turns key presses into OpenMenu and CloseMenu and checks that state first, so
 * each Freeze it causes is matched by one Unfreeze. Opening shows the first panel through
 * ShowPanel, which activates one panel name, hides the others and writes the owned or not owned
 * text that OwnsItem decides.
 */
#include "dialogue/integration/firstperson/ItemPanelMenu.h"

#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/firstperson/FreezePlayer.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_UnitBankInstance.h"

namespace dialogue {

void ItemPanelMenu::Describe(engine::reflection::ClassBuilder<ItemPanelMenu, engine::MonoBehaviour>& c) {
    c.field("freezePlayer", &ItemPanelMenu::freezePlayer);
    c.field("inventory", &ItemPanelMenu::inventory);
    c.field("toggleKey", &ItemPanelMenu::toggleKey);
    c.field("panels", &ItemPanelMenu::panels);
    c.method("ShowPanel", &ItemPanelMenu::ShowPanel);
}

void ItemPanelMenu::Awake() {
    const std::string self = gameObject()->name();
    bool valid = true;
    // Every check runs, so one start names every missing part.
    if (!freezePlayer) {
        engine::Debug::LogError(std::string(menu_texts::kNoFreezePlayerError) + self, this);
        valid = false;
    }
    if (!inventory) {
        engine::Debug::LogError(std::string(menu_texts::kNoInventoryError) + self, this);
        valid = false;
    }
    // The argument includes inactive children, so a root stored inactive in the scene is found
    // too.
    menuRoot = GetComponentInChildren<GUIRoot>(true);
    if (!menuRoot) {
        engine::Debug::LogError(std::string(menu_texts::kNoMenuRootError) + self, this);
        valid = false;
    } else {
        // Hidden from the start, so IsMenuOpen begins as false and the first key press opens the
        // menu.
        menuRoot->gameObject()->SetActive(false);
    }
    if (panels.empty()) {
        engine::Debug::LogError(std::string(menu_texts::kNoPanelsError) + self, this);
        valid = false;
    }
    // A disabled component gets no Update, so the keys do nothing when a part is missing.
    if (!valid) setEnabled(false);
}

void ItemPanelMenu::Update() {
    // This key only opens; Escape closes. Both checks run in one Update, so toggleKey must not be
    // Escape, or one press would open the menu and close it again.
    if (engine::Input::GetKeyDown(toggleKey) && !IsMenuOpen()) OpenMenu();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && IsMenuOpen()) CloseMenu();
}

bool ItemPanelMenu::IsMenuOpen() const { return menuRoot && menuRoot->gameObject()->activeSelf(); }

void ItemPanelMenu::OpenMenu() {
    if (freezePlayer) freezePlayer->Freeze();
    if (menuRoot) menuRoot->gameObject()->SetActive(true);
    if (!panels.empty() && panels.front()) ShowPanel(panels.front()->gameObject()->name());
}

void ItemPanelMenu::CloseMenu() {
    if (menuRoot) menuRoot->gameObject()->SetActive(false);
    if (freezePlayer) freezePlayer->Unfreeze();
}

bool ItemPanelMenu::OwnsItem(const std::string& item) const {
    if (!inventory) return false;
    bool owned = false;
    // Item and bank records only: loose units are counts, never an owned thing.
    for (const auto& instance : inventory->ItemInstances) {
        if (!instance || !instance->Type) continue;
        engine::Debug::Log(instance->Type->name() + " " + item);
        // One match is enough, but the loop goes on, so the log lists each typed item instance.
        owned |= instance->Type->name() == item;
    }
    for (const auto& bank : inventory->UnitBankInstances)
        if (bank && bank->Type) owned |= bank->Type->name() == item;
    return owned;
}

// Panels are matched by exact object name: an unknown name hides them all. Ownership is looked up
// at each call, so the text shows the inventory as it was when the panel was shown.
void ItemPanelMenu::ShowPanel(const std::string& panelName) {
    for (const auto& panel : panels) {
        if (!panel) continue;
        engine::GameObject* object = panel->gameObject();
        const bool active = object->name() == panelName;
        object->SetActive(active);
        if (!active) continue;
        std::string item = panelName;
        const std::string marker(menu_texts::kItemPanelMarker);
        // Strips the marker from the panel name to get the item name. The empty test prevents an
        // endless loop, as an empty marker would be found again at the same place. The search
        // resumes at the cut, not at the start: with a marker "ab", "aabb" becomes "ab" and stays
        // so.
        for (std::size_t at = item.find(marker); !marker.empty() && at != std::string::npos; at = item.find(marker, at))
            item.erase(at, marker.size());
        const bool owned = OwnsItem(item);
        for (GUILabel* label : object->GetComponentsInChildren<GUILabel>(true)) {
            // Only labels with the status name are rewritten; the panel's other texts are kept.
            if (label->gameObject()->name() != menu_texts::kItemStatusName) continue;
            label->text = std::string(menu_texts::kItemStatusPrefix) +
                          std::string(owned ? menu_texts::kItemOwnedWord : menu_texts::kItemNotOwnedWord);
        }
    }
}

}  // namespace dialogue
