/*
 * Keeps a strip of weapon pictures in step with the player's inventory and turns touches on it
 * into weapon requests. Awake gathers and sorts the weapons, Start pairs them by name with
 * pictures in Items, and LayoutItems copies the carried ones into ShownItems and places them.
 * Touches and weapon changes only set TargetPosition and the time limit MoveUntil; Update then
 * does the sliding. Requests go to the player's event hub, and the strip follows when the change
 * has ended.
 */
#include "player/touch/fp_TouchWeaponPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Time.h"
#include "engine/text/StringCompare.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

using engine::Time;
using engine::Vector3;

void fp_TouchWeaponPanel::Describe(engine::reflection::ClassBuilder<fp_TouchWeaponPanel, fp_TouchControl>& c) {
    using C = fp_TouchWeaponPanel;
    c.requireComponent<engine::BoxCollider>();
    c.field("Container", &C::Container);
    c.field("SwipeOnRelease", &C::SwipeOnRelease);
    c.field("SwipeDistance", &C::SwipeDistance);
    c.field("ItemSpacing", &C::ItemSpacing);
    c.field("DragRise", &C::DragRise);
    c.field("ItemRise", &C::ItemRise);
    c.field("TapTime", &C::TapTime);
    c.method("TouchesMoved", &C::TouchesMoved);
    c.method("Stopped_SetWeapon", &C::RefreshCurrentItem);
    c.method("Started_Dead", &C::ClearItems);
}

fp_PlayerEventHandler* fp_TouchWeaponPanel::PlayerHub() const {
    fp_TouchUIManager* manager = Manager.get();
    return manager ? manager->Player.get() : nullptr;
}

// Without a camera each point is zero, so a drag measures no sideways distance.
Vector3 fp_TouchWeaponPanel::WorldPoint(const fp_TouchInfo& touch) const {
    engine::Camera* camera = UICamera.get();
    return camera ? camera->ScreenToWorldPoint(Vector3(touch.Position.x, touch.Position.y, 0.0f)) : Vector3::zero;
}

void fp_TouchWeaponPanel::Awake() {
    fp_TouchControl::Awake();
    fp_PlayerEventHandler* player = PlayerHub();
    if (!player) return;
    Inventory = player->GetComponent<fp_Inventory>();
    fp_FirstPersonCamera* camera = player->gameObject()->GetComponentInChildren<fp_FirstPersonCamera>();
    Weapons.clear();
    if (!camera) return;
    for (fp_ItemIdentifier* identifier : camera->gameObject()->GetComponentsInChildren<fp_ItemIdentifier>())
        Weapons.emplace_back(identifier);
    // This order becomes the order along the strip, because LayoutItems walks the same list. The
    // sort is stable, so weapons that compare equal keep the order in which they were found.
    std::stable_sort(Weapons.begin(), Weapons.end(), [](const auto& a, const auto& b) {
        return engine::StringCompare::Compare(a->gameObject()->name(), b->gameObject()->name(), true) < 0;
    });
}

void fp_TouchWeaponPanel::Start() {
    fp_TouchControl::Start();
    if (!Container) return;
    RestPosition = TargetPosition = Container->localPosition();
    for (const engine::Ref<fp_ItemIdentifier>& identifier : Weapons) {
        if (!identifier || !identifier->Type) continue;
        const std::string& name = identifier->gameObject()->name();
        if (name.empty()) continue;
        engine::Transform* picture = nullptr;
        for (engine::Transform* child : Container->children())
            if (child->name() == name) {
                picture = child;
                break;
            }
        if (!picture) continue;
        if (Items.contains(name)) {
            engine::Debug::LogWarning("fp_TouchWeaponPanel on '" + gameObject()->name() + "': two weapons are named '" +
                                          name + "'; the first keeps the picture.",
                                      this);
            continue;
        }
        Items[name] = Item{name, 0, picture};
        // Hidden until RefreshCurrentItem makes this weapon the current one and shows its picture.
        if (Carried(*identifier)) picture->gameObject()->SetActive(false);
    }
}

void fp_TouchWeaponPanel::OnEnable() {
    if (Started) fp_TouchControl::OnEnable();
}

bool fp_TouchWeaponPanel::Carried(const fp_ItemIdentifier& identifier) {
    fp_Inventory* inventory = Inventory.get();
    return inventory && inventory->HaveItem(identifier.Type.get(), -1);
}

// Gives each carried weapon that has a picture the next slot; one without a picture is skipped and
// leaves no gap in the indices. With pictures of scale 50 and the default spacing, a step is 2 *
// 50 + 135 * 0.5 = 167.5 across and 11 up, so the third picture sits at (335, 22).
void fp_TouchWeaponPanel::LayoutItems() {
    float x = 0.0f, y = 0.0f;
    int i = 0;
    for (const engine::Ref<fp_ItemIdentifier>& identifier : Weapons) {
        if (!identifier || !identifier->Type || !Carried(*identifier)) continue;
        const std::string& name = identifier->gameObject()->name();
        if (!ShownItems.contains(name)) {
            auto found = Items.find(name);
            if (found == Items.end()) continue;
            ShownItems[name] = found->second;
        }
        Item& item = ShownItems[name];
        item.Index = i;
        if (engine::Transform* picture = item.Picture.get()) {
            picture->setLocalPosition(Vector3(x, y, picture->localPosition().z));
            x += 2.0f * picture->localScale().x + ItemSpacing * 0.5f;
        }
        y += ItemRise;
        ++i;
    }
}

// The current name must refer to a shown entry, so both are cleared together. Items keeps its
// pairings, from which the strip can be filled again.
void fp_TouchWeaponPanel::ClearItems() {
    CurrentItem.clear();
    ShownItems.clear();
    for (auto& [name, item] : Items)
        if (item.Picture) item.Picture->gameObject()->SetActive(false);
}

// The pointer leads into the map: it survives the adding of other entries but not ClearItems.
fp_TouchWeaponPanel::Item* fp_TouchWeaponPanel::Current() {
    if (CurrentItem.empty()) return nullptr;
    auto found = ShownItems.find(CurrentItem);
    return found == ShownItems.end() ? nullptr : &found->second;
}

void fp_TouchWeaponPanel::RefreshCurrentItem() {
    fp_PlayerEventHandler* player = PlayerHub();
    if (!player || player->Dead->Active()) return;
    // Zero means unarmed and is not remembered, so after holstering a tap can still ask for the
    // weapon held before.
    if (const std::optional<int> a = player->SetWeapon->ArgumentAs(); a && *a != 0) LastWeaponIndex = *a;
    const std::string name = player->CurrentWeaponName->Get();
    if (auto found = Items.find(name); found != Items.end()) {
        if (!ShownItems.contains(name)) {
            ShownItems[name] = found->second;
            // Runs before Recentre, which needs the new picture's final position.
            LayoutItems();
        }
        CurrentItem = name;
        if (Item* item = Current(); item && item->Picture) item->Picture->gameObject()->SetActive(true);
        Recentre();
    } else if (Item* item = Current(); item && item->Picture) {
        item->Picture->gameObject()->SetActive(false);  // it stays the current item
    }
}

// The container position that brings the current picture to the rest point. With rest at (0, 0)
// and the picture at (167.5, 11) the container goes to (-167.5, -11). Without a current picture it
// is the rest position itself.
Vector3 fp_TouchWeaponPanel::CurrentItemOffset() const {
    auto found = CurrentItem.empty() ? ShownItems.end() : ShownItems.find(CurrentItem);
    if (found == ShownItems.end() || !found->second.Picture) return RestPosition;
    const Vector3 p = found->second.Picture->localPosition();
    return Vector3(RestPosition.x - p.x, RestPosition.y - p.y, RestPosition.z);
}

void fp_TouchWeaponPanel::Recentre() {
    TargetPosition = CurrentItemOffset();
    MoveUntil = Time::time() + 0.5f;
}

void fp_TouchWeaponPanel::Update() {
    engine::Transform* container = Container.get();
    if (!container || Time::time() > MoveUntil) return;
    // Covers a share of the remaining way each frame, so the slide slows towards its end: a frame
    // of 0.02 s covers 0.4 of it, and one of 0.05 s or longer arrives at once.
    container->setLocalPosition(
        Vector3::Lerp(container->localPosition(), TargetPosition, engine::Mathf::Clamp01(Time::deltaTime() * 20.0f)));
}

void fp_TouchWeaponPanel::TouchesBegan(const fp_TouchInfo& touch) {
    // An id of -1 means that no finger is held; a second finger is ignored until the first is let
    // go.
    if (TouchId() != -1 || !Container || !HitCollider) return;
    if (!IsTouchOver(touch)) return;
    TouchStartPoint = WorldPoint(touch);
    setTouchId(touch.FingerId);
    TapDeadline = Time::time() + TapTime;
}

void fp_TouchWeaponPanel::TouchesMoved(const fp_TouchInfo& touch) {
    fp_PlayerEventHandler* player = PlayerHub();
    if (touch.FingerId != TouchId() || !player || player->CurrentWeaponIndex->Get() == 0) return;
    const float dx = WorldPoint(touch).x - TouchStartPoint.x;
    Item* item = Current();
    if (!item || !item->Picture) {
        engine::Debug::LogError(std::string(kDragErrorOpening) + gameObject()->name() + kNoCurrentItem, this);
        return;
    }
    engine::Transform* c = item->Picture.get();
    const float n = static_cast<float>(ShownItems.size());
    // Drag distance is magnified, more so with more pictures shown. At scale 50, default spacing
    // and three shown, one unit of dx moves the strip 100 + 202.5 = 302.5 across and 13 up. A dx
    // of 0.25 stays within the default SwipeDistance of 100, while 0.5 gives about 151 and swipes.
    TargetPosition = Vector3(RestPosition.x - c->localPosition().x + dx * (2.0f * c->localScale().x + ItemSpacing * 0.5f * n),
                             RestPosition.y - c->localPosition().y + dx * DragRise, RestPosition.z);
    if (Vector3::Distance(TargetPosition, CurrentItemOffset()) > SwipeDistance) Swipe(touch);
    MoveUntil = Time::time() + 0.5f;
}

void fp_TouchWeaponPanel::TouchesEnded(const fp_TouchInfo& touch) {
    // A drag that already swiped has given up its finger, so its later release stops here and
    // neither swipes again nor counts as a tap.
    if (touch.FingerId != TouchId()) return;
    fp_TouchControl::TouchesEnded(touch);
    fp_PlayerEventHandler* player = PlayerHub();
    if (!player) return;
    if (player->CurrentWeaponIndex->Get() >= 1) {
        if (SwipeOnRelease) Swipe(touch);
        else Recentre();
    }
    // Judged by time alone: a release before the deadline asks for 0 when armed, otherwise for the
    // remembered weapon.
    if (Time::time() < TapDeadline) player->SetWeapon->TryStart(player->CurrentWeaponIndex->Get() != 0 ? 0 : LastWeaponIndex);
}

void fp_TouchWeaponPanel::DropTouch() {
    // Makes a repeated call do nothing, which matters because the manager may reach one control
    // through two lists.
    if (TouchId() == -1) return;
    fp_TouchControl::DropTouch();
    Recentre();
}

void fp_TouchWeaponPanel::Swipe(const fp_TouchInfo& touch) {
    // The finger is given up first, so further moves of the same drag cannot ask for another
    // weapon.
    setTouchId(-1);
    fp_PlayerEventHandler* player = PlayerHub();
    Item* item = Current();
    if (ShownItems.size() < 2 || !item || !player) {
        Recentre();
        return;
    }
    const int i = item->Index;
    const Vector3 p = WorldPoint(touch);
    const int shown = static_cast<int>(ShownItems.size());
    // Moving left asks for the next weapon, moving right for the previous one. At either end the
    // strip just slides back: with three shown, index 2 exceeds 3 - 2 and has no next, and index 0
    // has no previous.
    if (TouchStartPoint.x > p.x) {
        if (i > shown - 2) Recentre();
        else player->SetNextWeapon->Try();
    } else {
        if (i < 1) Recentre();
        else player->SetPrevWeapon->Try();
    }
}

}  // namespace fp
