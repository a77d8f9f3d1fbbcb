#pragma once
// Keeps the player's pistol ammunition in the saved game: on the save service's record message
// it writes the rounds in the clip and in reserve into two dialogue variables, and on the apply
// message it puts them back into the player's inventory.

#include <optional>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {
class fp_UnitBankInstance;
class fp_PlayerInventory;
class fp_Weapon;
}  // namespace fp

namespace demo {

struct Ammunition {
    int clip = 0;
    int reserve = 0;
};

class AmmunitionRecord : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ClipVariable = "PistolClip";
    static constexpr std::string_view ReserveVariable = "PistolReserve";

    static void Describe(engine::reflection::ClassBuilder<AmmunitionRecord, engine::MonoBehaviour>& c);

    void OnEnable() override;
    void OnDisable() override;
    void OnRecordPersistentData();
    void OnApplyPersistentData();

    // What the HUD shows for the wielded pistol; none while the player has no pistol.
    std::optional<Ammunition> Current() const;
    // Apply messages heard, whether or not the save held ammunition.
    int applies() const { return applies_; }

private:
    fp::fp_PlayerInventory* Inventory() const;
    fp::fp_Weapon* Pistol() const;
    int applies_ = 0;
};

}  // namespace demo
