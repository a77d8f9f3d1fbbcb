/*
 * Holds the player's weapons in sorted lists and brings one of them at a time into the hand.
 * Weapon numbers start at 1, and 0 means empty hands, so weapon n sits at position n - 1 of the
 * list. A switch runs through the SetWeapon activity: its start condition checks the number, its
 * start lowers the old weapon, and its stop exchanges the objects and schedules a check for an
 * empty magazine. Update turns a running Attack into fire attempts. The lists must be built and
 * the player found before the activity methods run, which Awake sees to.
 */
#include "combat/weapons/fp_WeaponHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/text/TextTools.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/utility/fp_Layer.h"
#include "player/fp_FirstPersonCamera.h"

namespace fp {

void fp_WeaponHandler::Describe(engine::reflection::ClassBuilder<fp_WeaponHandler, engine::MonoBehaviour>& c) {
    using C = fp_WeaponHandler;
    c.field("StartWeapon", &C::StartWeapon);
    c.field("AttackStateOffDelay", &C::AttackStateOffDelay);
    c.field("PostSwitchCheckDelay", &C::PostSwitchCheckDelay);
    c.field("SwitchDuration", &C::SwitchDuration);
    c.field("SwitchReloadBlock", &C::SwitchReloadBlock);
    c.field("SwitchZoomBlock", &C::SwitchZoomBlock);
    c.field("SwitchAttackBlock", &C::SwitchAttackBlock);
    c.field("ReloadAttackBlock", &C::ReloadAttackBlock);
    c.field("ReloadAutomatically", &C::ReloadAutomatically);
    // The methods are registered by these strings, which tie each one to an activity, attempt or
    // value of the player. Renaming a method here means renaming what it answers to.
    c.method("AllowStart_SetWeapon", &C::AllowStart_SetWeapon);
    c.method("Started_SetWeapon", &C::Started_SetWeapon);
    c.method("Stopped_SetWeapon", &C::Stopped_SetWeapon);
    c.method("AllowStart_Reload", &C::AllowStart_Reload);
    c.method("Started_Reload", &C::Started_Reload);
    c.method("Stopped_Attack", &C::Stopped_Attack);
    c.method("Attempt_SetPrevWeapon", &C::Attempt_SetPrevWeapon);
    c.method("Attempt_SetNextWeapon", &C::Attempt_SetNextWeapon);
    c.method("Attempt_SetWeaponByName", &C::Attempt_SetWeaponByName);
    c.method("get_Value_CurrentWeaponIndex", &C::get_Value_CurrentWeaponIndex);
    c.method("get_Value_CurrentWeaponName", &C::get_Value_CurrentWeaponName);
    c.method("get_Value_CurrentWeaponWielded", &C::get_Value_CurrentWeaponWielded);
    c.method("get_Value_CurrentWeaponType", &C::get_Value_CurrentWeaponType);
    c.method("get_Value_CurrentWeaponPose", &C::get_Value_CurrentWeaponPose);
    c.method("WieldStartWeapon", &C::WieldStartWeapon);
}

// Only the settings are copied. Lists, current weapon, player, timers and callbacks belong to the
// original, and the copy builds its own.
fp_WeaponHandler::fp_WeaponHandler(const fp_WeaponHandler& other)
    : engine::MonoBehaviour(other),
      StartWeapon(other.StartWeapon),
      AttackStateOffDelay(other.AttackStateOffDelay),
      PostSwitchCheckDelay(other.PostSwitchCheckDelay),
      SwitchDuration(other.SwitchDuration),
      SwitchReloadBlock(other.SwitchReloadBlock),
      SwitchZoomBlock(other.SwitchZoomBlock),
      SwitchAttackBlock(other.SwitchAttackBlock),
      ReloadAttackBlock(other.ReloadAttackBlock),
      ReloadAutomatically(other.ReloadAutomatically) {}

void fp_WeaponHandler::MakeCallbacks() {
    Callbacks& c = callbacks_.value;
    // One filled callback means all three are made, so a second call changes nothing.
    if (!c.wieldStart.empty()) return;
    // This callback also carries a name, because CancelTimers finds its timer by that name and not
    // by a handle.
    c.wieldStart = fp_Timer::Callback::Method(this, &fp_WeaponHandler::WieldStartWeapon, "WieldStartWeapon");
    c.postSwitch = fp_Timer::Callback::Method(this, &fp_WeaponHandler::PostSwitchCheck);
    c.attackOff = fp_Timer::Callback::Method(this, &fp_WeaponHandler::SwitchOffAttackState);
}

fp_WeaponHandler::WeaponList& fp_WeaponHandler::Weapons() {
    if (!weaponsBuilt_) InitWeaponLists();
    return weapons_;
}

fp_Weapon* fp_WeaponHandler::WeaponBeingSet() {
    fp_PlayerEventHandler* player = player_.get();
    // Null unless a switch is running and was given an argument, so callers must expect null.
    if (!player || !player->SetWeapon->Active() || player->SetWeapon->Argument().isNone()) return nullptr;
    WeaponList& weapons = Weapons();
    if (weapons.empty()) return nullptr;  // nothing to bring, not the first of an empty list
    const int argument = player->SetWeapon->ArgumentAs().value_or(0);
    const int index = std::max(0, argument - 1);
    return index < static_cast<int>(weapons.size()) ? weapons[index].get() : nullptr;
}

fp_WeaponHandler::WeaponList fp_WeaponHandler::GetWeaponList(engine::Transform* parent) {
    WeaponList list;
    if (!parent) return list;
    // A weapon used as the parent would turn up among its own children, so such a setup is
    // reported and gives an empty list.
    if (parent->GetComponent<fp_Weapon>()) {
        engine::Debug::LogError("fp_WeaponHandler on '" + gameObject()->name() + "': the weapon parent '" +
                                parent->name() + "' is itself a weapon; its list stays empty.");
        return list;
    }
    for (fp_Weapon* w : parent->GetComponentsInChildren<fp_Weapon>(true)) list.emplace_back(w);
    if (list.empty()) {
        engine::Debug::LogError("fp_WeaponHandler on '" + gameObject()->name() + "': no weapons below '" +
                                parent->name() + "'.");
        return list;
    }
    // The order fixes the weapon numbers: sorting ignores letter case, and equal names keep the
    // order in which they were found. Renaming a weapon object can therefore change its number and
    // what StartWeapon selects.
    std::stable_sort(list.begin(), list.end(), [](const engine::Ref<fp_Weapon>& a, const engine::Ref<fp_Weapon>& b) {
        return engine::TextTools::AsciiLower(a->gameObject()->name()) < engine::TextTools::AsciiLower(b->gameObject()->name());
    });
    return list;
}

void fp_WeaponHandler::InitWeaponLists() {
    // Set before the search, so a search that finds nothing is not repeated by each later call of
    // Weapons.
    weaponsBuilt_ = true;
    WeaponList cameraList;
    const bool hasCamera = GetComponentInChildren<fp_FirstPersonCamera>() != nullptr;
    if (hasCamera)
        if (engine::Camera* main = engine::Camera::main()) {
            cameraList = GetWeaponList(main->transform());
            // The camera's list goes in first and so becomes the working list at the end.
            if (!cameraList.empty()) WeaponLists.push_back(cameraList);
        }
    std::vector<fp_Weapon*> all = GetComponentsInChildren<fp_Weapon>(false);
    // Equal sizes mean the camera list accounts for the weapons found, and the search by parent is
    // skipped. Otherwise the remaining weapons are grouped by parent, one list for each.
    if (cameraList.empty() || cameraList.size() != all.size()) {
        std::vector<engine::Transform*> parents;
        for (fp_Weapon* w : all) {
            if (hasCamera && std::any_of(cameraList.begin(), cameraList.end(), [w](const auto& c) { return c.get() == w; }))
                continue;
            engine::Transform* parent = w->transform()->parent();
            // Several weapons under one parent must yield one list, not one each.
            if (std::find(parents.begin(), parents.end(), parent) != parents.end()) continue;
            parents.push_back(parent);
        }
        for (engine::Transform* parent : parents) {
            WeaponList list = GetWeaponList(parent);
            DeactivateAll(list);
            WeaponLists.push_back(std::move(list));
        }
        if (WeaponLists.empty()) {
            engine::Debug::LogError("fp_WeaponHandler on '" + gameObject()->name() +
                                    "' found no weapons in the player's hierarchy; it disables itself.");
            setEnabled(false);
            return;
        }
    }
    // This is a copy, so later changes to WeaponLists do not reach the working list.
    weapons_ = WeaponLists[0];
}

// An index outside the lists is ignored and the working list stays.
void fp_WeaponHandler::EnableWeaponList(int index) {
    if (index >= 0 && index < static_cast<int>(WeaponLists.size())) weapons_ = WeaponLists[index];
}

void fp_WeaponHandler::Awake() {
    if (engine::Transform* root = transform()->root()) player_ = root->GetComponentInChildren<fp_PlayerEventHandler>();
    MakeCallbacks();
    if (!weaponsBuilt_) InitWeaponLists();
    if (weapons_.empty()) return;
    // With four weapons a StartWeapon of 9 becomes 4 and -2 becomes 0, which starts with empty
    // hands.
    StartWeapon = std::clamp(StartWeapon, 0, static_cast<int>(weapons_.size()));
}

void fp_WeaponHandler::OnEnable() {
    // Registration needs the player that Awake looked up. Without one, none of the methods
    // described above is hooked up.
    if (fp_PlayerEventHandler* p = player_.get()) p->Register(this);
}

void fp_WeaponHandler::OnDisable() {
    if (fp_PlayerEventHandler* p = player_.get()) p->Unregister(this);
}

void fp_WeaponHandler::Start() {
    InitWeapon();
    Update();
}

void fp_WeaponHandler::InitWeapon() {
    // An index of -1 means that no weapon has been set yet. If something has already set one, the
    // start weapon must not replace it.
    if (currentWeaponIndex_ != -1) return;
    // Empties the hands and deactivates the listed weapons, so the start weapon later comes in
    // through an ordinary switch.
    SetWeapon(0);
    fp_Timer::In(SwitchDuration + 0.1f, callbacks_.value.wieldStart);
}

void fp_WeaponHandler::WieldStartWeapon() {
    fp_PlayerEventHandler* player = player_.get();
    if (!player) return;
    const int count = static_cast<int>(Weapons().size());
    if (StartWeapon < 1 || StartWeapon > count) return;
    // Going through the activity applies the same conditions as any other switch, so the start
    // weapon can be refused.
    if (!player->SetWeapon->TryStart(StartWeapon))
        engine::Debug::LogWarning("fp_WeaponHandler on '" + gameObject()->name() + "': the start weapon '" +
                                  weapons_[StartWeapon - 1]->gameObject()->name() + "' could not be wielded.");
}

void fp_WeaponHandler::SetWeapon(int index) {
    WeaponList& weapons = Weapons();
    if (weapons.empty()) {
        engine::Debug::LogError("fp_WeaponHandler on '" + gameObject()->name() + "' has no weapons to set.");
        return;
    }
    // The size itself is a valid number because counting starts at 1: with three weapons, 0 to 3
    // pass and 4 is an error.
    if (index < 0 || index > static_cast<int>(weapons.size())) {
        engine::Debug::LogError("fp_WeaponHandler on '" + gameObject()->name() + "': no weapon with the index " +
                                std::to_string(index) + ".");
        return;
    }
    // The old weapon gets its states reset before it is deactivated and before currentWeapon_
    // moves on.
    if (fp_Weapon* current = currentWeapon_.get()) current->ResetState();
    DeactivateAll(weapons);
    ActivateWeapon(index);
}

void fp_WeaponHandler::ActivateWeapon(int index) {
    // Index and pointer are updated before the object is activated, because a weapon being enabled
    // compares its name with CurrentWeaponName to decide whether its third-person model may show.
    currentWeaponIndex_ = index;
    currentWeapon_ = nullptr;
    if (index < 1) return;
    currentWeapon_ = weapons_[index - 1].get();
    if (fp_Weapon* w = currentWeapon_.get()) w->SetActive(true);
}

void fp_WeaponHandler::DeactivateAll(const WeaponList& weapons) {
    for (const auto& ref : weapons) {
        fp_Weapon* w = ref.get();
        if (!w) continue;
        w->SetActive(false);
        // The model goes at once here, without the short delay of ShowThirdPersonModel.
        if (engine::GameObject* model = w->ThirdPersonModel.get()) model->SetActive(false);
    }
}

void fp_WeaponHandler::CancelTimers() {
    // InitWeapon keeps no handle for this timer, so the name must match the one given in
    // MakeCallbacks.
    fp_Timer::CancelAllNamed("WieldStartWeapon");
    AttackStateTimer.Cancel();
    ReservedTimer.Cancel();
    PostSwitchTimer.Cancel();
}

void fp_WeaponHandler::SetWeaponLayer(int layer) {
    // Does nothing with empty hands or before the first weapon is set.
    if (currentWeaponIndex_ < 1 || currentWeaponIndex_ > static_cast<int>(Weapons().size())) return;
    if (fp_Weapon* w = currentWeapon_.get()) fp_Layer::SetLayer(w->gameObject(), layer, true);
}

void fp_WeaponHandler::RefreshAllWeapons() {
    for (const auto& ref : Weapons())
        if (fp_Weapon* w = ref.get()) {
            w->Refresh();
            w->RefreshWeaponModel();
        }
}

// Gives the number that SetWeapon expects, or 0 when the weapon is not in the working list. It
// reads the list as it stands and does not build it.
int fp_WeaponHandler::GetWeaponIndex(const fp_Weapon* weapon) const {
    for (std::size_t i = 0; i < weapons_.size(); ++i)
        if (weapons_[i].get() == weapon) return static_cast<int>(i) + 1;
    return 0;
}

// ---- Switching through the activity

bool fp_WeaponHandler::AllowStart_SetWeapon() {
    fp_PlayerEventHandler* player = player_.get();
    const std::optional<int> argument = player->SetWeapon->ArgumentAs();
    // An argument that is not a number refuses the switch.
    if (!argument) return false;
    const int index = *argument;
    // Refuses the weapon already in hand, numbers outside 0 to the list size, and any switch
    // during a reload.
    return index != currentWeaponIndex_ && index >= 0 && index <= static_cast<int>(Weapons().size()) &&
           !player->Reload->Active();
}

void fp_WeaponHandler::Started_SetWeapon() {
    fp_PlayerEventHandler* player = player_.get();
    // A pending start weapon, attack reset or check from an earlier switch must not act on the
    // weapon now coming in.
    CancelTimers();
    fp_Weapon* incoming = WeaponBeingSet();
    // A type-2 weapon coming in leaves reload, zoom and attack running. For any other weapon, or
    // none, each is stopped with the switch time plus its own extra block.
    if (!incoming || incoming->WeaponType != 2) {
        player->Reload->Stop(SwitchDuration + SwitchReloadBlock);
        player->Zoom->Stop(SwitchDuration + SwitchZoomBlock);
        player->Attack->Stop(SwitchDuration + SwitchAttackBlock);
    }
    // The old weapon is only lowered here and stays active; Stopped_SetWeapon exchanges the
    // objects.
    if (fp_Weapon* current = currentWeapon_.get()) current->Wield(false);
    player->SetWeapon->setAutoDuration(SwitchDuration);
}

void fp_WeaponHandler::Stopped_SetWeapon() {
    fp_PlayerEventHandler* player = player_.get();
    // Without a numeric argument the switch ends with empty hands.
    SetWeapon(player->SetWeapon->ArgumentAs().value_or(0));
    // currentWeapon_ is already the new weapon here, so this must follow SetWeapon.
    if (fp_Weapon* current = currentWeapon_.get()) current->Wield(true);
    fp_Timer::In(PostSwitchCheckDelay, callbacks_.value.postSwitch, &PostSwitchTimer);
}

void fp_WeaponHandler::PostSwitchCheck() {
    fp_PlayerEventHandler* player = player_.get();
    if (!player) return;
    player->RefreshActivityStates();
    // Empty hands are left out, so a count of 0 starts a reload only when there is a weapon to
    // load.
    if (currentWeapon_ && player->CurrentWeaponAmmoCount->Get() == 0) player->AutoReload->Try();
}

bool fp_WeaponHandler::AllowStart_Reload() {
    fp_PlayerEventHandler* player = player_.get();
    return currentWeapon_ && !player->Attack->Active() && !player->SetWeapon->Active() && !player->Reload->Active();
}

void fp_WeaponHandler::Started_Reload() {
    fp_PlayerEventHandler* player = player_.get();
    // Attack is stopped for the reload plus a margin: a reload of 2 seconds with a block of 0.5
    // gives 2.5.
    player->Attack->Stop(player->CurrentWeaponReloadDuration->Get() + ReloadAttackBlock);
}

void fp_WeaponHandler::Stopped_Attack() { fp_Timer::In(AttackStateOffDelay, callbacks_.value.attackOff, &AttackStateTimer); }

void fp_WeaponHandler::SwitchOffAttackState() {
    fp_PlayerEventHandler* player = player_.get();
    // The attack may have begun again during the delay, and its state must then stay on.
    if (!player || player->Attack->Active()) return;
    if (fp_Weapon* current = currentWeapon_.get()) current->SetState(player->Attack->EventName(), false, false, false);
}

void fp_WeaponHandler::Update() {
    fp_PlayerEventHandler* player = player_.get();
    if (!player) return;
    // Another player's copy fires here only when remote fire is allowed.
    if (!player->IsLocal->Get() && !player->AllowRemoteFire->Get()) return;
    if (!player->Attack->Active() || player->SetWeapon->Active()) return;
    // A weapon that is lowered or not rendered blocks firing, but empty hands do not: with no
    // current weapon the attempt still goes out.
    if (fp_Weapon* current = currentWeapon_.get(); current && !current->Wielded()) return;
    player->Fire->Try();
}

// Steps down and wraps from 1 to the last weapon, passing over empty hands. With three weapons and
// weapon 1 in hand it tries 3, then 2, and the first switch that is allowed ends the search.
bool fp_WeaponHandler::Attempt_SetPrevWeapon() {
    fp_PlayerEventHandler* player = player_.get();
    const int count = static_cast<int>(Weapons().size());
    int i = currentWeaponIndex_ - 1;
    if (i <= 0) i = count;
    for (int tries = 0; tries < count + 1; ++tries) {
        if (player->SetWeapon->TryStart(i)) return true;
        if (--i <= 0) i = count;
    }
    return false;
}

bool fp_WeaponHandler::Attempt_SetNextWeapon() {
    fp_PlayerEventHandler* player = player_.get();
    const int count = static_cast<int>(Weapons().size());
    int i = currentWeaponIndex_ + 1;
    // Numbers past the end are refused by AllowStart_SetWeapon and merely cost a try. With three
    // weapons and weapon 3 in hand the tries are 4, 5, 1 and 2, so count + 1 tries still reach
    // each other weapon.
    for (int tries = 0; tries < count + 1; ++tries) {
        if (player->SetWeapon->TryStart(i)) return true;
        if (i > count + 1) i = 1;
        else ++i;
    }
    return false;
}

// The name must match exactly, letter case included, although the sorting ignores case. The first
// match decides: if its switch is refused, no later weapon of that name is tried.
bool fp_WeaponHandler::Attempt_SetWeaponByName(std::string name) {
    WeaponList& weapons = Weapons();
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] && weapons[i]->gameObject()->name() == name)
            return player_->SetWeapon->TryStart(static_cast<int>(i) + 1);
    return false;
}

// Empty hands give an empty name, which RefreshWeaponModel then compares with each weapon's own
// name.
std::string fp_WeaponHandler::get_Value_CurrentWeaponName() {
    fp_Weapon* w = currentWeapon_.get();
    return w ? w->gameObject()->name() : std::string();
}
bool fp_WeaponHandler::get_Value_CurrentWeaponWielded() {
    fp_Weapon* w = currentWeapon_.get();
    return w && w->Wielded();
}
// Returns 0 with empty hands, so fp_Weapon's type-2 test does not apply then.
int fp_WeaponHandler::get_Value_CurrentWeaponType() {
    fp_Weapon* w = currentWeapon_.get();
    return w ? w->WeaponType : 0;
}
int fp_WeaponHandler::get_Value_CurrentWeaponPose() {
    fp_Weapon* w = currentWeapon_.get();
    return w ? w->AnimationStyle : 0;
}

}  // namespace fp
