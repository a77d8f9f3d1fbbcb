#pragma once
// The weapon strip of the touch UI: a row of item pictures (the container's children, each named
// like its weapon's object), one per weapon the player carries, on a container that slides with
// the finger. A sideways drag beyond SwipeDistance (or a release, with SwipeOnRelease) asks for
// the previous or next weapon; a quick tap holsters, or wields the last weapon again when
// unarmed. When a weapon change ends, the strip slides the new weapon's picture to its rest
// point; the player's death empties it.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_ItemIdentifier.h"
#include "player/touch/fp_TouchControl.h"

namespace fp {

class fp_PlayerEventHandler;

class fp_TouchWeaponPanel : public fp_TouchControl {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchWeaponPanel, fp_TouchControl>& c);

    struct Item {
        std::string Name;
        int Index = 0;
        engine::Ref<engine::Transform> Picture;
    };

    // The two errors of a drag while armed with no current item.
    static constexpr const char* kDragErrorOpening = "fp_TouchWeaponPanel: a drag on '";
    static constexpr const char* kNoCurrentItem = "' while armed has no current item; the strip stays.";

    engine::Ref<engine::Transform> Container;
    bool SwipeOnRelease = false;
    float SwipeDistance = 100.0f;
    float ItemSpacing = 135.0f;
    float DragRise = 13.0f;
    float ItemRise = 11.0f;
    float TapTime = 0.15f;
    engine::Vector3 RestPosition = engine::Vector3::zero;
    engine::Vector3 TargetPosition = engine::Vector3::zero;
    engine::Ref<fp_Inventory> Inventory;
    engine::Vector3 TouchStartPoint = engine::Vector3::zero;
    float MoveUntil = 0.0f;
    std::map<std::string, Item> Items;
    std::map<std::string, Item> ShownItems;
    // Names a ShownItems entry; empty: none.
    std::string CurrentItem;
    float TapDeadline = 0.0f;
    int LastWeaponIndex = 0;
    std::vector<engine::Ref<fp_ItemIdentifier>> Weapons;

    fp_TouchWeaponPanel() = default;
    fp_TouchWeaponPanel(const fp_TouchWeaponPanel& other) = default;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void TouchesBegan(const fp_TouchInfo& touch) override;
    void TouchesEnded(const fp_TouchInfo& touch) override;
    // A dropped drag slides the strip back to the current item; no weapon is chosen.
    void DropTouch() override;
    virtual void LayoutItems();
    // Answers the start of Dead.
    virtual void ClearItems();
    // Answers the stop of SetWeapon.
    virtual void RefreshCurrentItem();
    virtual void TouchesMoved(const fp_TouchInfo& touch);
    virtual void Recentre();
    virtual void Swipe(const fp_TouchInfo& touch);
    engine::Vector3 CurrentItemOffset() const;
    Item* Current();

private:
    fp_PlayerEventHandler* PlayerHub() const;
    engine::Vector3 WorldPoint(const fp_TouchInfo& touch) const;
    // The weapon of a carried item type, by the identifier's type.
    bool Carried(const fp_ItemIdentifier& identifier);
};

}  // namespace fp
