/*
 * Fades groups of on-screen controls in and out to match what the player is doing. Awake builds
 * one record per configured group through the virtual MakePart, which lets the widget fader
 * substitute records that also hold a widget. From Start on, each Update runs Refresh, which
 * derives the visible state from the player's events and hands each group to SetPartVisible. Each
 * record keeps its own tween handle, so the fades of one group share it from frame to frame.
 */
#include "player/touch/fp_TouchControlFader.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/input/fp_WidgetTweenManager.h"
#include "player/touch/fp_TouchLookPad.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

// Sets the starting alpha directly, without a fade. A target without a renderer or material still
// makes a valid record.
fp_TouchControlFader::FadedPart::FadedPart(engine::GameObject* target, bool visible) : Target(target) {
    engine::Renderer* r = target ? target->GetComponent<engine::Renderer>() : nullptr;
    if (!r || !r->material()) return;
    engine::Color color = r->material()->color();
    color.a = visible ? 1.0f : 0.0f;
    r->material()->setColor(color);
}

// The base constructor has already treated a renderer on the target; the widget found here gets
// the same starting alpha.
fp_TouchWidgetFader::FadedWidgetPart::FadedWidgetPart(engine::GameObject* target, bool visible) : FadedPart(target, visible) {
    if (!target) return;
    Widget = target->GetComponentInChildren<engine::UIWidget>();
    if (engine::UIWidget* widget = Widget.get()) {
        engine::Color color = widget->color();
        color.a = visible ? 1.0f : 0.0f;
        widget->setColor(color);
    }
}

void fp_TouchControlFader::Describe(engine::reflection::ClassBuilder<fp_TouchControlFader, engine::MonoBehaviour>& c) {
    using C = fp_TouchControlFader;
    c.field("FadeDuration", &C::FadeDuration);
    c.field("ArmedPart", &C::ArmedPart);
    c.field("AlwaysPart", &C::AlwaysPart);
    c.field("AmmoPartA", &C::AmmoPartA);
    c.field("AmmoPartB", &C::AmmoPartB);
    c.field("NotClimbingPart", &C::NotClimbingPart);
}

// Only the configuration is copied. Parts holds unique pointers and belongs to one fader, so a
// copy builds its own when it wakes.
fp_TouchControlFader::fp_TouchControlFader(const fp_TouchControlFader& other)
    : engine::MonoBehaviour(other),
      FadeDuration(other.FadeDuration),
      ArmedPart(other.ArmedPart),
      AlwaysPart(other.AlwaysPart),
      AmmoPartA(other.AmmoPartA),
      AmmoPartB(other.AmmoPartB),
      NotClimbingPart(other.NotClimbingPart) {}

void fp_TouchControlFader::Awake() {
    Manager = GetComponent<fp_TouchUIManager>();
    InitParts();
}

std::unique_ptr<fp_TouchControlFader::FadedPart> fp_TouchControlFader::MakePart(engine::GameObject* target, bool visible) {
    return std::make_unique<FadedPart>(target, visible);
}

std::unique_ptr<fp_TouchControlFader::FadedPart> fp_TouchWidgetFader::MakePart(engine::GameObject* target, bool visible) {
    return std::make_unique<FadedWidgetPart>(target, visible);
}

void fp_TouchControlFader::InitParts() {
    // Parts that exist are kept, since rebuilding them would reset the alphas and lose the tween
    // handles.
    if (!Parts.empty()) return;
    const std::pair<engine::GameObject*, bool> groups[] = {
        {ArmedPart.get(), false}, {AlwaysPart.get(), true}, {AmmoPartA.get(), false},
        {AmmoPartB.get(), false}, {NotClimbingPart.get(), true}};
    for (const auto& [target, visible] : groups)
        if (target) Parts.push_back(MakePart(target, visible));
}

fp_TouchControlFader::FadedPart* fp_TouchControlFader::PartOf(const engine::GameObject* target) const {
    if (!target) return nullptr;
    for (const auto& part : Parts)
        if (part->Target.get() == target) return part.get();
    return nullptr;
}

void fp_TouchControlFader::Refresh() {
    fp_TouchUIManager* manager = Manager.get();
    fp_FirstPersonEventHandler* player = manager ? manager->Player.get() : nullptr;
    if (!player || !Started) return;
    fp_Interactable* used = player->Interactable->Get();
    // typeid compares the exact class, so an interactable derived from the suspending one does not
    // count.
    const bool special = used && fp_TouchLookPad::SuspendingInteractable && typeid(*used) == *fp_TouchLookPad::SuspendingInteractable;
    const bool climbing = player->Climb->Active();
    const bool armed = !climbing && (special || player->CurrentWeaponWielded->Get());
    // A weapon index below 1 passes without looking at ammunition. Wielding weapon 2 with a
    // maximum of 0 shows the armed group but hides both ammo groups; climbing hides all three,
    // because armed is then false.
    const bool ammo = !special && armed &&
                      (player->CurrentWeaponIndex->Get() < 1 || player->CurrentWeaponMaxAmmoCount->Get() != 0);
    // During a switch no new fade is requested, so the groups keep their last requested state.
    if (player->SetWeapon->Active()) return;
    SetPartVisible(PartOf(ArmedPart.get()), armed);
    SetPartVisible(PartOf(AlwaysPart.get()), true);
    SetPartVisible(PartOf(AmmoPartA.get()), ammo);
    SetPartVisible(PartOf(AmmoPartB.get()), ammo);
    SetPartVisible(PartOf(NotClimbingPart.get()), !climbing);
}

void fp_TouchControlFader::SetPartVisible(FadedPart* part, bool visible) {
    if (!part || !part->Target) return;
    fp_UITweenManager::AlphaToWithHandle(part->Target.get(), visible ? 1.0f : 0.0f, FadeDuration, &part->Handle);
}

void fp_TouchWidgetFader::SetPartVisible(FadedPart* part, bool visible) {
    // Parts stores base pointers, so the cast recovers the widget record; for any other record it
    // gives null and the call ends.
    auto* widgetPart = dynamic_cast<FadedWidgetPart*>(part);
    if (!widgetPart || !widgetPart->Widget) return;
    fp_WidgetTweenManager::AlphaToWithHandle(widgetPart->Widget.get(), visible ? 1.0f : 0.0f, FadeDuration,
                                             &widgetPart->Handle);
}

}  // namespace fp
