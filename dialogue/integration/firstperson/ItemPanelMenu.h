#pragma once
// A toggled screen of item panels built from legacy GUI controls: F10 opens it and freezes the
// player, Escape closes it. Each panel's object name, less the marker text, names the item it
// describes; showing a panel writes into its status labels whether the player owns the item.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {
class fp_Inventory;
}

namespace dialogue {

class FreezePlayer;
class GUIRoot;

class ItemPanelMenu : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ItemPanelMenu, engine::MonoBehaviour>& c);

    engine::Ref<FreezePlayer> freezePlayer;
    engine::Ref<fp::fp_Inventory> inventory;
    engine::KeyCode toggleKey = engine::KeyCode::F10;
    std::vector<engine::Ref<engine::Component>> panels;
    engine::Ref<GUIRoot> menuRoot;

    void Awake() override;
    void Update() override;
    bool IsMenuOpen() const;
    void OpenMenu();
    void CloseMenu();
    void ShowPanel(const std::string& panelName);

private:
    bool OwnsItem(const std::string& item) const;
};

}  // namespace dialogue
