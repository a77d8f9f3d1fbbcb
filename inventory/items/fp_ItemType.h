#pragma once
// The kinds of thing an actor can carry, as data assets. Inventories and pickups dispatch on the
// asset's class: a plain item, a value item, loose units, or a unit bank (an item holding units).

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ScriptableObject.h"

namespace fp {

class fp_ItemType : public engine::ScriptableObject {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_ItemType, engine::ScriptableObject>& c);

    static constexpr const char* kDefaultNamePrefix = "";
    static constexpr const char* kNameSeparator = " ";

    fp_ItemType() = default;
    fp_ItemType(const fp_ItemType&) = default;

    // NamePrefix, the separator and DisplayName, in that order.
    std::string DisplayNameFull() const { return NamePrefix + kNameSeparator + DisplayName; }

    std::string NamePrefix = kDefaultNamePrefix;
    std::string DisplayName;
    std::string Description;
    engine::Ref<engine::Texture2D> Icon;
    // Space of one item; for a unit type, of one unit.
    float Space = 0.0f;
};

class fp_ValueItemType : public fp_ItemType {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_ValueItemType, fp_ItemType>& c);
    float Value = 100.0f;
};

// Loose units (cartridges): held in an inventory's internal bank of this type.
class fp_UnitType : public fp_ItemType {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_UnitType, fp_ItemType>& c);
};

// An item that holds units (a magazine).
class fp_UnitBankType : public fp_ItemType {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_UnitBankType, fp_ItemType>& c);

    engine::Ref<fp_UnitType> UnitType;
    int Capacity = 10;  // -1: unlimited
    bool AcceptsUnits = true;
    bool RemoveWhenDepleted = false;
};

}  // namespace fp
